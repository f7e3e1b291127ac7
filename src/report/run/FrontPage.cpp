// The front page of a volume: the report's title, the subject's name and life dates, a
// picture, the subtitle, the volume's number and title, and at its foot the date it was made,
// the program's name and the lines of "volume.txt".
#include "core/Strings.h"
#include "platform/Picture.h"
#include "platform/TextFile.h"
#include "report/language/CatalanElision.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/text/PersonNames.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace rw {

namespace {

using P = Phrase::Tag;

// The year of one of the subject's events ("1850"), or nothing.
QString EventYear(const ReportRunState& state, qint32 event)
{
    const ReportModel& model = state.model;
    if (event < 1 || event > model.ReportEvents.count())
        return QString();
    const ReportEvent& ev = model.ReportEvents[event];
    return ExtractDate(ev.EventDateCode.toString(), ev.DateText.toString(),
                       ev.AltCalendarText.toString(), 5, state.text->dates, state.text->phrases());
}

// "1850 - ?", "1950 - ", "? - 1900" or nothing: a missing death date is "?" only when the
// person was born over 110 years ago.
QString LifeDates(const ReportRunState& state, const ReportIndi& subject)
{
    QString birth = EventYear(state, subject.BirthEvent);
    QString death = EventYear(state, subject.DeathEvent);
    if (birth.isEmpty() && death.isEmpty())
        return QString();
    if (birth.isEmpty())
        birth = QStringLiteral("?");
    if (death.isEmpty() && birth.toInt() < QDate::currentDate().year() - 110)
        death = QStringLiteral("?");
    return birth + QStringLiteral(" - ") + death;
}

// Today as a date code, its month written as a word.
QString TodayCode()
{
    const QDate today = QDate::currentDate();
    const auto digits = [](int value, int width) {
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    };
    return u'N' + digits(today.day(), 2) + digits(today.month() + 50, 2) + digits(today.year(), 4) +
           QStringLiteral("00N0000000000");
}

// The file the front page shows: the subject's primary picture, or the picture the options
// name; the missing-picture image when that file is not there. Empty: no picture.
QString FrontPictureFile(const ReportRunState& state, const ReportIndi& subject)
{
    const ReportOptions& o = state.options;
    QString file;
    if (o.FrontPicSubject == 1) {
        const qint32 m = subject.FirstMedia + subject.PortraitNo - 1;
        if (subject.PortraitNo > 0 && m >= 1 && m <= state.model.ReportMediaItems.count())
            file = state.model.ReportMediaItems[m].MediaFile.toString();
    } else {
        file = o.FrontPicFile;
    }
    int w = 0, h = 0;
    if (!file.isEmpty() && QFileInfo(file).isFile() && Picture::probeSize(file, w, h))
        return file;
    const QString missing = state.out->hooks().NoPicFile;
    return !missing.isEmpty() && Picture::probeSize(missing, w, h) ? missing : QString();
}

// The picture fitted into a box 160 wide and 220 high, never enlarged.
void FitFrontPicture(int w, int h, float& width, float& height)
{
    double scale = 1;
    if (w > 160)
        scale = double(w) / 160;
    if (h > 220)
        scale = std::max(scale, double(h) / 220);
    width = float(RoundHalfEven(w / scale));
    height = width * float(h) / float(w);
}

class FrontPage {
public:
    FrontPage(ReportRunState& state, qint32 volume, const QString& volumeTitle,
              qint32 volumesInReport)
        : state_(state), out_(*state.out), layout_(*state.layout), volume_(volume),
          volumeTitle_(volumeTitle), volumes_(volumesInReport)
    {
    }

    void write();

private:
    void blank() { out_.AttActionPrintOut(QString()); }
    void size(float points) { out_.AttSetFontSize(points); }
    float pageHeight() { return out_.AttGetScaleHeight(); }
    float textWidth() const;
    bool hasPicture() const;
    void showPicture();
    void writeTitle(const QString& name);
    void writeSubjectLine(const QString& line, const QString& plainName, const QString& dates);
    void writeSubtitle();
    void writeVolume();
    void writeFoot(bool raised);
    void writeCustomFoot();
    void writePartnerLogo();

    ReportRunState& state_;
    AttPrimitives& out_;
    PageLayout& layout_;
    qint32 volume_;
    QString volumeTitle_;
    qint32 volumes_;
    float pictureHeight_ = 0;
};

float FrontPage::textWidth() const
{
    const TextState& s = out_.state();
    return float(out_.AttGetScaleWidth()) - s.PageLeftMargin - s.PageRightMargin;
}

bool FrontPage::hasPicture() const
{
    const ReportOptions& o = state_.options;
    const qint32 subject = state_.text->ReportSubject();
    return o.FrontPicSpecified == 1 || (o.FrontPicSubject == 1 && subject > 0 &&
                                        state_.model.ReportIndis[subject].PortraitNo != 0);
}

// Centred, its top a line above the pen; the pen moves up six lines, so that the title and
// the name stand above it, and comes down past it after them.
void FrontPage::showPicture()
{
    const qint32 subject = state_.text->ReportSubject();
    const QString file = FrontPictureFile(state_, state_.model.ReportIndis[subject]);
    int w = 0, h = 0;
    if (!file.isEmpty() && Picture::probeSize(file, w, h) && w > 0 && h > 0) {
        float width = 0, height = 0;
        FitFrontPicture(w, h, width, height);
        if (state_.request.format != ReportFormat::Pdf) { // printer twips, one screen pixel each
            width *= 1440.0f / 96;
            height = width * float(h) / float(w);
        }
        const float x = (textWidth() - width) / 2 + out_.state().PageLeftMargin;
        const float top = out_.AttGetCurrentY() - out_.AttGetTextHeight(QStringLiteral("K"));
        out_.PrintPicture(file, x, top, width, height);
        pictureHeight_ = height;
    }
    out_.AttSetCurrentY(out_.AttGetCurrentY() - 6 * out_.AttGetTextHeight(QStringLiteral("K")));
}

void FrontPage::writeTitle(const QString& name)
{
    layout_.PrintCentre(ReportTitle(state_, name));
    blank();
    if (state_.options.IncludeSubtitle != 1)
        blank();
}

// The subject line in 26 points, split in two at a blank near its middle (the font shrinking
// until the longer half fits) when the name is wider than the page, then the life dates.
void FrontPage::writeSubjectLine(const QString& line, const QString& plainName,
                                 const QString& dates)
{
    size(26);
    const float limit = textWidth();
    const auto printDates = [&](bool shrink) {
        if (dates.isEmpty())
            return;
        if (!shrink || out_.AttGetFontSize() > 22)
            size(22);
        layout_.PrintCentre(dates);
    };
    qsizetype split = -1;
    if (out_.AttGetTextWidth(state_.phrases.DataUCase(plainName)) > limit) {
        const qsizetype length = line.size();
        const qsizetype middle = qsizetype(std::lround(double(length) / 2));
        split = line.indexOf(u' ', middle);
        if (split < 0 || split > 0.8 * double(length)) {
            const qsizetype before = line.lastIndexOf(u' ', length / 2);
            if (before >= 0 && (split < 0 || length - split < before))
                split = before;
        }
    }
    if (split <= 0) {
        layout_.PrintCentre(line);
        printDates(false);
        blank();
        return;
    }
    const QString first = line.left(split);
    const QString second = line.mid(split + 1);
    const QString& longer =
        out_.AttGetTextWidth(second) > out_.AttGetTextWidth(first) ? second : first;
    for (float points = 26; points > 2 && out_.AttGetTextWidth(longer) > std::round(limit);) {
        points -= 2;
        size(points);
    }
    layout_.PrintCentre(first);
    layout_.PrintCentre(second);
    printDates(true);
}

void FrontPage::writeSubtitle()
{
    const ReportOptions& o = state_.options;
    if (o.IncludeSubtitle != 1)
        return;
    size(18);
    blank();
    blank();
    blank();
    out_.AttSetFontBold(false);
    layout_.PrintCentre(o.SubtitleLine1);
    blank();
    layout_.PrintCentre(o.SubtitleLine2);
    blank();
    layout_.PrintCentre(o.SubtitleLine3);
}

void FrontPage::writeVolume()
{
    if (volumes_ <= 1)
        return;
    size(22);
    if (pictureHeight_ == 0) {
        blank();
        blank();
        blank();
    }
    blank();
    blank();
    out_.AttSetFontBold(true);
    layout_.PrintCentre(state_.text->phrase(P::VOLUME) + u' ' + QString::number(volume_));
    size(18);
    blank();
    layout_.PrintCentre(volumeTitle_.trimmed());
}

// The date of writing and the program's name; raised above the room of a logo and the lines of
// "volume.txt" when they follow.
void FrontPage::writeFoot(bool raised)
{
    const float line = out_.AttGetTextHeight(QStringLiteral("G"));
    const float bottom = state_.pageState.PageBottomMargin;
    out_.AttSetCurrentY(raised ? pageHeight() - bottom - 4.5f * line - 45
                               : pageHeight() - bottom - 3 * line);
    if (state_.request.format == ReportFormat::Text) // no foot there: a blank line before it
        blank();
    // The date phrase brings its preposition ("on 19 December 2026"), which the phrase
    // "Created on" already ends with: it is written once.
    const QString created = state_.text->phrase(P::CREATED_ON);
    // The day of writing is no date of the family's: the year-only format leaves it whole, and
    // it has no recorded text to be reported as recorded.
    DatePhrasingOptions dates = state_.text->dates;
    if (dates.dateFormat == 2)
        dates.dateFormat = 0;
    dates.datesAsRecorded = false;
    QString date = ExtractDate(TodayCode(), QString(), QString(), 3, dates, state_.text->phrases());
    // A language with no word before a day (Finnish) leaves the date's own blank in front.
    while (date.startsWith(u' '))
        date.remove(0, 1);
    const QString lead = date.section(u' ', 0, 0);
    if (!lead.isEmpty() && created.section(u' ', -1) == lead)
        date = date.section(u' ', 1);
    layout_.PrintCentre(created + u' ' + date);
    layout_.PrintCentre(QStringLiteral("\"Rootpress\""));
}

// "TEXT:" lines centred; "LOGO:" pictures centred, 44 units high; other lines are ignored.
void FrontPage::writeCustomFoot()
{
    const QStringList lines = ReadTextFileLines(state_.request.volumeFootFile, false).lines;
    for (const QString& text : lines) {
        if (text.startsWith(QLatin1String("TEXT:"))) {
            layout_.PrintCentre(text.mid(5));
        } else if (text.startsWith(QLatin1String("LOGO:"))) {
            const QString file = text.mid(5);
            int w = 0, h = 0;
            if (!QFileInfo(file).isFile() || !Picture::probeSize(file, w, h) || h <= 0)
                continue; // a logo that is missing or no picture is left out
            const float width = float(w) * 44 / float(h);
            const float x =
                out_.state().PageLeftMargin + float(qint64(RoundHalfEven(textWidth() - width)) / 2);
            out_.PrintPicture(
                file, x, out_.AttGetCurrentY() - out_.AttGetTextHeight(QStringLiteral("Gj")) + 4,
                width, 44);
            out_.AttSetCurrentY(out_.AttGetCurrentY() + 48);
        }
    }
}

// A report made for the host program carries its partner's logo at the foot, 44 units square,
// where the program folder holds it; without it the foot has none.
void FrontPage::writePartnerLogo()
{
    const QString& file = state_.request.partnerLogoFile;
    int w = 0, h = 0;
    if (file.isEmpty() || !Picture::probeSize(file, w, h) || w <= 0 || h <= 0)
        return;
    const TextState& s = out_.state();
    const float x =
        (float(out_.AttGetScaleWidth()) - 45) / 2 + s.PageLeftMargin - s.PageRightMargin;
    out_.PrintPicture(file, x, pageHeight() - state_.pageState.PageBottomMargin - 45, 44, 44);
}

void FrontPage::write()
{
    const ReportOptions& o = state_.options;
    const qint32 subject = state_.text->ReportSubject();
    const bool customFoot = !state_.request.volumeFootFile.isEmpty() &&
                            QFileInfo(state_.request.volumeFootFile).isFile();
    // The host program's report has its partner's logo in the room a custom foot would take.
    const bool hostMode = state_.run.flags().hostMode;
    layout_.AddPDFBookmarkSect(0, volume_ == 1 && volumes_ <= 1
                                      ? state_.headingOf(FrontPageSection)
                                      : state_.phrases.RTPSUCase(state_.text->phrase(P::VOLUME)) +
                                            u' ' + QString::number(volume_));

    // The subject line: the front-page row's PLACE ("NONE": none), by default the name; its
    // "<dates>" become the subject's life dates on a line of their own.
    QString line = QStringLiteral("<subject>");
    if (!state_.sections.rows.empty() && !state_.sections.rows[0].PLACE.trimmed().isEmpty())
        line = state_.sections.rows[0].PLACE.trimmed().toUpper() == u"NONE"
                   ? QString()
                   : state_.sections.rows[0].PLACE.trimmed();
    QString dates;
    if (line.contains(QLatin1String("<dates>"))) {
        line.remove(QStringLiteral("<dates>"));
        line = line.trimmed();
        if (subject > 0)
            dates = LifeDates(state_, state_.model.ReportIndis[subject]);
    }

    const float usable = pageHeight() - state_.pageState.PageBottomMargin;
    float top = usable * (o.IncludeSubtitle == 1 || hostMode || customFoot ? 0.3f : 0.4f);
    size(22);
    if (!dates.isEmpty())
        top -= 26;
    out_.AttSetCurrentY(top);
    pictureHeight_ = 0;
    if (subject > 0 && hasPicture())
        showPicture();

    out_.AttSetFontBold(true);
    QString name, plainName;
    if (subject > 0) {
        state_.text->names.HTMLNameLinks = 1;
        state_.text->names.PDFNameLinks = 1;
        plainName = FullName(*state_.text, true, subject);
        name = FullName(*state_.text, true, subject);
    }
    writeTitle(plainName);
    if (!line.isEmpty() || !dates.isEmpty()) {
        // The name in capitals; a line too wide for the page is split without its link.
        const QString upper = state_.phrases.DataUCase(plainName);
        const bool fits = out_.AttGetTextWidth(upper) <= textWidth();
        line.replace(QStringLiteral("<subject>"),
                     fits ? QString(name).replace(plainName, upper) : upper);
        line.replace(QStringLiteral("<lastname>"),
                     subject > 0 ? state_.model.ReportIndis[subject].Surname.toString()
                                 : QString());
        writeSubjectLine(line, plainName, dates);
    }
    out_.AttSetCurrentY(out_.AttGetCurrentY() + pictureHeight_);
    writeSubtitle();
    writeVolume();
    out_.AttSetFontBold(false);
    if (o.SectionsOnRightPages == 1)
        layout_.DoNewpage(); // the foot goes on the back of the front page
    if (layout_.hooks().setMainFontSize)
        layout_.hooks().setMainFontSize();
    writeFoot(hostMode || customFoot);
    if (hostMode)
        writePartnerLogo();
    else if (customFoot)
        writeCustomFoot();
}

} // namespace

QString ReportTitle(const ReportRunState& state, const QString& subjectName)
{
    // The report's title, or the front-page row's own ("NONE": a blank).
    QString title = state.phrases.text(P::ROOTMERE_REPORT);
    for (const SectionEntry& row : state.sections.rows)
        if (row.isStandard() && row.DEFAULT == FrontPageSection && !row.NAME.trimmed().isEmpty())
            title = state.phrases.RTPSUCase(row.NAME.trimmed()) == u"NONE" ? QStringLiteral(" ")
                                                                           : row.NAME.trimmed();
    // Catalan and French: "de" before the name, "d'" where it elides.
    QString contraction;
    if (const OfElision rule = state.text->phrases().rules().ofElision(); rule != OfElision::None)
        contraction = ElidesBefore(rule, subjectName) ? QStringLiteral("d'") : QStringLiteral("de");
    title.replace(QStringLiteral("{\u00ACde/d'}"), contraction);
    return title;
}

void DoVolumePage(ReportRunState& state, qint32 volume, const QString& volumeTitle,
                  qint32 volumesInReport)
{
    const bool wasFrontMatter = state.pageState.FrontMatterActive;
    state.pageState.FrontMatterActive = true;
    FrontPage(state, volume, volumeTitle, volumesInReport).write();
    state.pageState.FrontMatterActive = wasFrontMatter;
}

} // namespace rw
