// Custom sections: the user's own text files, with their directives and mark-up.
#include "output/html/HtmlTarget.h"
#include "platform/TextFile.h"
#include "report/citations/FontEmbeds.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/IndexPictures.h"
#include "report/layout/SectionHeadings.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <utility>

namespace rw {

namespace {

constexpr QChar BulletChar{0x2022};

// The state of one custom text as its directives set it.
struct CustomText {
    bool subtitleLeft = true;
    bool subtitleUnderline = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool bullet = false;
    float leftOffset = 0;
    float rightOffset = 0;
    float firstIndent = 0;
    float lastRightIndent = 0;
    // Pictures: their width (PICWIDTH), whether the next paragraph runs beside them (PICWRAP)
    // and whether they stand centred on a line of their own (PICCENTER).
    float pictureWidth = 180;
    bool pictureWrap = true;
    bool pictureCentre = false;
    bool frame = false;
};

// "<l>"... "<-l>" and "<h>"... "<-h>": the inner text split into its display text (between a
// leading double quote and the pair of a double quote and an equals sign) and its target.
struct LinkParts {
    QString display;
    QString target;
    bool hasDisplay = false;
};

LinkParts SplitLink(const QString& inner)
{
    if (inner.startsWith(u'"')) {
        const qsizetype pair = inner.indexOf(QStringLiteral("\"="), 1);
        if (pair > 0)
            return {inner.mid(1, pair - 1), inner.mid(pair + 2), true};
    }
    return {QString(), inner, false};
}

// A web address as a link needs it: "http:://" and "mailto:://" mended, "http://" put before
// an address without either.
QString MendedAddress(QString address)
{
    address = address.trimmed();
    if (address.startsWith(QStringLiteral("http:://")))
        address.replace(0, 8, QStringLiteral("http://"));
    else if (address.startsWith(QStringLiteral("mailto:://")))
        address.replace(0, 10, QStringLiteral("mailto://"));
    if (!address.startsWith(QStringLiteral("http://")) &&
        !address.startsWith(QStringLiteral("mailto://")) &&
        !address.startsWith(QStringLiteral("https://")))
        address.prepend(QStringLiteral("http://"));
    return address;
}

std::optional<float> Number(const QString& value)
{
    bool ok = false;
    const double n = value.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return float(std::nearbyint(n));
}

class CustomWriter {
public:
    CustomWriter(const UserTextPage& page, qint32 sectionSubject)
        : page_(page), out_(page.out), layout_(page.layout), text_(page.text),
          pictures_(page.layout, page.pictures),
          column_(out_.AttGetTextWidth(QStringLiteral("9999. "))), sectionSubject_(sectionSubject)
    {
    }

    void write(const QStringList& lines)
    {
        const bool bold = out_.AttGetFontBold();
        const bool italic = out_.AttGetFontItalic();
        const bool underline = out_.AttGetFontUnderline();
        out_.AttSetFontBold(false);
        out_.AttSetFontItalic(false);
        out_.AttSetFontUnderline(false);
        PageState& page = layout_.page();
        const bool tokens = std::exchange(page.StyleTokensInText, true);
        for (const QString& line : lines) {
            if (!going())
                break;
            if (!directive(line))
                textLine(line);
        }
        page.StyleTokensInText = tokens;
        if (!going())
            return;
        if (t_.frame)
            endFrame();
        layout_.hooks().setMainFontSize();
        out_.AttSetFontBold(bold);
        out_.AttSetFontItalic(italic);
        out_.AttSetFontUnderline(underline);
    }

private:
    bool going() const { return !page_.going || page_.going(); }

    void applyFont()
    {
        out_.AttSetFontBold(t_.bold);
        out_.AttSetFontItalic(t_.italic);
        out_.AttSetFontUnderline(t_.underline);
    }

    // True when the line was a directive that is not printed.
    bool directive(const QString& line)
    {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            return false;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1);
        const bool on = value != u"FALSE";
        if (key == u"SUBTITLE") {
            if (value == u"LEFT")
                t_.subtitleLeft = true;
            else if (value == u"CENTRE" || value == u"CENTER")
                t_.subtitleLeft = false;
            else if (value == u"UNDERLINE")
                t_.subtitleUnderline = true;
            else if (value == u"NOUNDERLINE")
                t_.subtitleUnderline = false;
            else
                subtitle(value);
        } else if (key == u"FONTBOLD") {
            t_.bold = on;
            applyFont();
        } else if (key == u"FONTITALIC") {
            t_.italic = on;
            applyFont();
        } else if (key == u"FONTUNDERLINE") {
            t_.underline = on;
            applyFont();
        } else if (key == u"FONTINCREASE" || key == u"FONTDECREASE") {
            bool whole = false;
            const int n = value.toInt(&whole);
            if (whole)
                out_.AttSetFontSize(out_.AttGetFontSize() + (key == u"FONTINCREASE" ? n : -n));
        } else if (key == u"FONTRESET") {
            layout_.hooks().setMainFontSize();
        } else if (key == u"NEWPAGE") {
            layout_.DoNewpage();
        } else if (key == u"LEFTOFFSET" || key == u"RIGHTOFFSET" || key == u"INDFIRST" ||
                   key == u"PICWIDTH") {
            const std::optional<float> n = Number(value);
            if (!n)
                return false; // printed as text
            if (key == u"LEFTOFFSET")
                t_.leftOffset = *n;
            else if (key == u"RIGHTOFFSET")
                t_.rightOffset = *n;
            else if (key == u"INDFIRST")
                t_.firstIndent = *n;
            else
                t_.pictureWidth = *n;
        } else if (key == u"PICWRAP") {
            t_.pictureWrap = on;
        } else if (key == u"PICCENTER" || key == u"PICCENTRE") {
            t_.pictureCentre = on;
        } else if (key == u"PIC") {
            picture(value);
        } else if (key == u"FRAME") {
            if (value == u"START" && !t_.frame)
                beginFrame();
            else if (value == u"END" && t_.frame)
                endFrame();
        } else if (key == u"BULLET") {
            t_.bullet = on;
        } else if (key == u"RIGHT") {
            out_.AttSetCurrentX(float(out_.AttGetScaleWidth()) - out_.state().PageRightMargin -
                                t_.lastRightIndent - out_.AttGetTextWidth(value));
            out_.AttActionPrintOut(value);
        } else {
            return false;
        }
        return true;
    }

    void subtitle(const QString& text)
    {
        out_.AttSetFontBold(true);
        out_.AttSetFontItalic(false);
        out_.AttSetFontUnderline(t_.subtitleUnderline);
        if (t_.subtitleLeft)
            layout_.PrintWrap(0, 0, text, 0);
        else
            layout_.PrintCentre(text);
        applyFont();
    }

    void textLine(QString text)
    {
        float left = t_.leftOffset * column_;
        float right = t_.rightOffset * column_;
        if (t_.frame) { // the text stands clear of the box's sides
            left += 0.1f * column_;
            right += 0.16f * column_;
        }
        t_.lastRightIndent = right;
        float first = 0;
        if (t_.bullet) {
            if (!out_.target().beginBulletItem(left)) { // or the target draws it
                const QString mark = QString(BulletChar) + u' ';
                out_.AttSetCurrentX(out_.state().PageLeftMargin + left);
                out_.AttActionPrintOutNoLF(mark);
                left += out_.AttGetTextWidth(mark);
            }
        } else if (t_.firstIndent > 0) {
            first = t_.firstIndent * column_;
        }
        replaceName(text, QStringLiteral("<SUBJECT>"), text_.ReportSubject());
        if (sectionSubject_ > 0)
            replaceName(text, QStringLiteral("<SECTION_SUBJECT>"), sectionSubject_);
        text = CheckFontEmbeds(text);
        text = WebLinks(PersonLinks(text));
        layout_.PrintWrap(first, left, text, right);
        besidePictureDone();
    }

    // Every tag in the text replaced by the person's name, plain and unlinked.
    void replaceName(QString& text, const QString& tag, qint32 person)
    {
        if (!text.contains(tag))
            return;
        text_.names.HTMLNameLinks = 1;
        text_.names.PDFNameLinks = 1;
        text.replace(tag, FullName(text_, false, person));
    }

    // Each "<open>inner<close>" of the text replaced by what make gives for its inner text; an
    // opening mark never closed ends the search and stays as written.
    template <typename Make>
    static QString ReplaceMarked(QString text, QStringView open, QStringView close, Make make)
    {
        for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at)) {
            const qsizetype end = text.indexOf(close, at + open.size());
            if (end < 0)
                break;
            const QString made = make(text.mid(at + open.size(), end - at - open.size()));
            text.replace(at, end + close.size() - at, made);
            at += made.size();
        }
        return text;
    }

    // "<l>ID<-l>" names the person with that identifier, "<l>"text"=ID<-l>" by the text, each
    // linked to the person's entry and followed by its cross-reference where the report has
    // one. An identifier may stand between at-signs; one that names no person stays as
    // written.
    QString PersonLinks(const QString& text)
    {
        return ReplaceMarked(text, u"<l>", u"<-l>", [&](const QString& inner) {
            const LinkParts link = SplitLink(inner);
            QString id = link.target.trimmed();
            if (id.size() > 1 && id.startsWith(u'@') && id.endsWith(u'@'))
                id = id.mid(1, id.size() - 2);
            const qint32 person = personOf(id);
            if (person == 0)
                return link.hasDisplay ? link.display : id;
            SentenceContext& ctx = text_;
            const QString reference = CrossRef(ctx, page_.model.ReportIndis[person].EntryNumber);
            const QString name = FullName(ctx, false, person);
            if (!link.hasDisplay)
                return name + reference;
            // The display text takes the name's place inside its link.
            ctx.names.HTMLNameLinks = 1;
            ctx.names.PDFNameLinks = 1;
            const QString plain = FullName(ctx, false, person);
            QString shown = name;
            const qsizetype at = plain.isEmpty() ? -1 : shown.indexOf(plain);
            if (at < 0)
                return link.display + reference;
            return shown.replace(at, plain.size(), link.display) + reference;
        });
    }

    // "<h>address<-h>" and "<h>"text"=address<-h>": a web link, in the style tokens that every
    // target turns into its own link.
    static QString WebLinks(const QString& text)
    {
        return ReplaceMarked(text, u"<h>", u"<-h>", [](const QString& inner) {
            const LinkParts link = SplitLink(inner);
            const QString shown = link.hasDisplay ? link.display : inner;
            return QStringLiteral("«H»") + MendedAddress(link.target) + QStringLiteral("«/H»«h»") +
                   shown + QStringLiteral("«/h»");
        });
    }

    qint32 personOf(const QString& id)
    {
        const ReportModel& model = page_.model;
        if (personOfId_.isEmpty())
            for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
                personOfId_.insert(model.ReportIndis[p].IndiId.toString(), p);
        return personOfId_.value(id, 0);
    }

    // PIC: the picture at the pen, alone on its lines or with the next paragraph beside it; the
    // picture for a missing one stands in for a file that does not exist.
    void picture(const QString& value)
    {
        besidePictureDone();
        const OutputCapabilities can = out_.capabilities();
        if (can.plainText)
            return;
        const QString file = QFileInfo::exists(value) ? value : out_.hooks().NoPicFile;
        IndexPictureSettings settings;
        settings.customCentre = t_.pictureCentre;
        settings.customWidth = t_.pictureWidth;
        settings.numberColumnWidth = column_;
        if (!pictures_.IndexPicturePrepare(file, IndexPictureKind::Custom, settings))
            return;
        const bool alone = !t_.pictureWrap || t_.pictureCentre;
        if (HtmlTarget* site = out_.target().siteTarget()) {
            if (alone)
                site->placePictureAlone(file, pictures_.PreparedPicWidth,
                                        pictures_.PreparedPicHeight, t_.pictureCentre);
            else
                site->placeBesideText(file, pictures_.PreparedPicWidth, pictures_.PreparedPicHeight,
                                      false, QStringLiteral("a_"));
            return;
        }
        if (can.pages) {
            const float room = out_.AttGetScaleHeight() - layout_.page().PageBottomMargin -
                               3 * out_.AttGetTextHeight(QStringLiteral("K"));
            if (out_.AttGetCurrentY() + pictures_.PreparedPicHeight > room) {
                layout_.DoNewpage();
                if (!pictures_.IndexPicturePrepare(file, IndexPictureKind::Custom, settings))
                    return;
            }
        }
        TextState& s = out_.state();
        s.IndexPicWrapOn = !alone;
        pictures_.IndexPictureInsert(file, IndexPictureKind::Custom, settings);
        besidePicture_ = !alone;
        if (alone)
            besidePictureDone();
    }

    // After the paragraph beside a picture, or a picture alone: the pen below the picture, the
    // column its full width again.
    void besidePictureDone()
    {
        TextState& s = out_.state();
        if (!besidePicture_ && s.PictureWrapWidth == 0 && s.PictureBottomY == 0) {
            s.IndexPicWrapOn = false;
            return;
        }
        besidePicture_ = false;
        s.IndexPicWrapOn = false;
        if (s.PictureBottomY > out_.AttGetCurrentY())
            out_.AttSetCurrentY(s.PictureBottomY);
        s.endPictureWrap();
    }

    // FRAME:START and FRAME:END: a box round the text between, on the printer and PDF drawn
    // page by page, on the site and in Word by the target.
    void beginFrame()
    {
        besidePictureDone();
        t_.frame = true;
        layout_.OpenFrame(t_.leftOffset * column_, t_.rightOffset * column_);
        out_.target().beginFrame();
    }

    void endFrame()
    {
        besidePictureDone();
        t_.frame = false;
        layout_.CloseFrame();
        out_.target().endFrame();
    }

    const UserTextPage& page_;
    AttPrimitives& out_;
    PageLayout& layout_;
    SentenceContext& text_;
    IndexPictures pictures_;
    float column_;
    qint32 sectionSubject_ = 0; // whom "<SECTION_SUBJECT>" names; 0: the tag stays
    CustomText t_;
    bool besidePicture_ = false;
    QHash<QString, qint32> personOfId_;
};

} // namespace

QString CustomSectionTitle(ReportRunState& state, qsizetype index)
{
    const SectionEntry& row = state.sections.rows[size_t(index)];
    const qint32 pos = row.SECT / 10;
    const auto numbered = [&](Phrase::Tag tag, qint32 count, qint32& seq) {
        QString title = state.text->phrase(tag);
        if (count != 1)
            title += u' ' + QString::number(++seq);
        return title + QStringLiteral(" - \"") + row.TITLE + u'"';
    };
    if (pos == 10 && state.sections.AutoPrefaces == 1)
        return numbered(Phrase::PREFACE_SECT, state.prefApp.PrefaceCount, state.PrefaceSeq);
    if (pos == 210 && state.sections.AutoAppendices == 1)
        return numbered(Phrase::APPENDIX_SECT, state.prefApp.AppendixCount, state.AppendixSeq);
    return row.TITLE;
}

namespace {

// The user's text file of a path with its mark-up; false when there is none to read.
bool WriteUserText(const UserTextPage& page, const QString& path, qint32 sectionSubject = 0)
{
    const TextFileLines lines = ReadTextFileLines(path, false);
    if (!lines.read)
        return false;
    CustomWriter(page, sectionSubject).write(lines.lines);
    return true;
}

} // namespace

UserTextPage UserTextPageOf(ReportRunState& state)
{
    return UserTextPage{
        *state.out, *state.layout, *state.text, state.model, state.pictureStore.get(), [&state] {
            return state.active();
        }};
}

SectionIntro SectionIntroOf(const ReportRunState& state, const SectionEntry& row, UserTextPage page)
{
    const QString path = state.userFile(row.FILE);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return SectionIntro{[page = std::move(page), path](qint32 subject) {
                            return WriteUserText(page, path, subject);
                        },
                        row.RepeatIntro};
}

SectionIntro SectionIntroOf(ReportRunState& state, const SectionEntry& row)
{
    return SectionIntroOf(state, row, UserTextPageOf(state));
}

void ReportAppendix(ReportRunState& state, qsizetype index, const QString& title)
{
    const SectionEntry& row = state.sections.rows[size_t(index)];
    const QString path = state.userFile(row.FILE);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    state.progress(state.run.GuiStr(QStringLiteral("Adding custom section ")) + u'"' + row.TITLE +
                   QStringLiteral("\"..."));
    // A preface stands among the front matter and carries no number.
    PrintSectionHeading(*state.layout, state.phrases, title, title, row.SECT / 10 != 10);
    WriteUserText(UserTextPageOf(state), path);
}

} // namespace rw
