// The Index of Dates and the Index of Anniversaries: the dated events of the report under
// their years, and under their months and days.
#include "report/indexes/IndexSections.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "dates/DatePhrasing.h"
#include "dates/MonthNames.h"
#include "dates/YearForms.h"
#include "output/AttPrimitives.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRows.h"
#include "report/indexes/IndexRowsAhead.h"
#include "report/language/Euphony.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/LinkMarks.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace rw {

namespace {

using P = Phrase::Tag;

bool Dated(const SentenceContext& text, const DateIndexRow& row)
{
    return row.SortDate != 0 && RowPersons(text, row).listed;
}

PlaceKind PlaceKindOf(const QString& eventWord)
{
    return eventWord == u"Emigration"    ? PlaceKind::Emigration
           : eventWord == u"Immigration" ? PlaceKind::Immigration
                                         : PlaceKind::Other;
}

void CleanCommas(QString& text)
{
    ReplaceEvery(text, u",,", u",");
    ReplaceEvery(text, u",.", u".");
}

// The year heading of a sort key: its year digits less 100000, with the era where it is
// needed; the years of unknown dates (keys beginning with 2) under UNSPECIFIED_YEARS.
QString YearLabel(const SentenceContext& text, double sortDate)
{
    const QString k = QString::number(qint64(sortDate));
    const QString digits = k.mid(1, k.size() - 6);
    const qint64 y = digits.toLongLong();
    QString label;
    if (digits.startsWith(u'0')) {
        label = QString::number(std::abs(y - 100000)) + text.dates.eraTexts.bc;
    } else {
        const qint64 v = y - 100000;
        label =
            v >= 100 || v <= 0 ? QString::number(v) : QString::number(v) + text.dates.eraTexts.ad;
    }
    return label == u"0" ? text.phrase(P::UNSPECIFIED_YEARS) : label;
}

} // namespace

QString DatePlaceDetail(const SentenceContext& text, PlaceKind kind, const QString& place,
                        const QString& extra)
{
    if (place.isEmpty())
        return QString();
    QString phrase = DescribeAddrPlac(text, kind, QString(), place, QString(), extra);
    if (!phrase.endsWith(u'.') && !phrase.endsWith(NameStopMark))
        phrase += u'.';
    return u',' + phrase;
}

void CheckDatesInReport(IndexRun& run)
{
    run.DatesInReport = false;
    const ReportModel& model = run.text.model();
    for (qint32 i = 1; i <= model.DateIndex.count(); ++i) {
        const DateIndexRow& row = model.DateIndex[i];
        if (row.EventDateCode.isEmpty() || !Dated(run.text, row))
            continue;
        CheckStop(run.run);
        run.DatesInReport = run.active();
        return;
    }
}

namespace {

// What both indexes write alike for a row, each text made once per event word, person and
// place: a large report has hundreds of thousands of events and far fewer of each.
class DatedRowTexts {
public:
    explicit DatedRowTexts(SentenceContext& text) : text_(text), named_(text), events_(text) {}

    // The event words with the persons and their cross-references after them; dative: the
    // persons in the German dative.
    QString eventAndPersons(const DateIndexRow& r, const RowPersonsOf& who, bool dative)
    {
        text_.names.GermanDative = dative;
        const QString names = who.names(named_);
        QString both =
            OfBeforeName(text_.phrases(), events_.of(r.EventName, who.first), names) + names;
        text_.names.GermanDative = false;
        return both;
    }

    // The place phrase of the row (DatePlaceDetail, trimmed): a comma first, a full stop last.
    const QString& place(const DateIndexRow& r)
    {
        const PlaceKind kind = PlaceKindOf(r.EventName);
        QHash<QStringView, QString>& known = places_[size_t(kind == PlaceKind::Emigration    ? 1
                                                            : kind == PlaceKind::Immigration ? 2
                                                                                             : 0)];
        auto found = known.constFind(r.FullPlace.view());
        if (found == known.constEnd())
            found = known.insert(r.FullPlace.view(),
                                 DatePlaceDetail(text_, kind, r.FullPlace, QString()).trimmed());
        return *found;
    }

private:
    SentenceContext& text_;
    NamedPersons named_;
    EventTexts events_;
    std::array<QHash<QStringView, QString>, 3> places_; // other, emigration, immigration
};

// The entry of a row of the Index of Dates under its year: the event, its persons, the date
// and the place.
class DateEntryTexts final : public IndexRowTexts {
public:
    explicit DateEntryTexts(SentenceContext& text) : text_(text), texts_(text), dates_(text, 4) {}

    // Row k + 1 of the model's date index; empty when it lists nobody.
    QString make(size_t k) override
    {
        const DateIndexRow& r = text_.model().DateIndex[qint32(k) + 1];
        const RowPersonsOf who = RowPersons(text_, r);
        if (r.SortDate == 0 || !who.listed)
            return QString();
        QString p = texts_.place(r);
        QString date = RightTrimmed(dates_.of(r.EventDateCode, r.DateText, r.AltCalendarText));
        if (!date.isEmpty())
            date.prepend(u' ');
        if ((date.isEmpty() || text_.phrases().rules().placeRunsOnFromDate()) && p.startsWith(u','))
            p.remove(0, 1);
        if (p.isEmpty())
            p = QStringLiteral(".");
        QString tail = date + p;
        CleanCommas(tail);
        return texts_.eventAndPersons(r, who, text_.phrases().rules().titlesTakeDative()) + tail;
    }

private:
    SentenceContext& text_;
    DatedRowTexts texts_;
    PhrasedDates dates_;
};

class DateIndexWriter {
public:
    explicit DateIndexWriter(IndexRun& run) : run_(run), text_(run.text), frame_(run, 0) {}

    void write(const QString& heading)
    {
        const ReportOptions& o = text_.options();
        const bool descriptions = o.YearDescriptions == 1;
        if (descriptions)
            years_ = LoadYearDescs(run_.descriptorSource());
        text_.dates.weekdayInForce = o.DatesWithWeekday == 1;
        text_.dates.inSentences = true;
        frame_.title(heading);
        if (frame_.sectionText())
            frame_.emptyLine();
        if (descriptions) {
            const QString preamble = GetYearDesc(years_, QStringLiteral("SECTION:PREAMBLE"));
            if (!preamble.isEmpty()) {
                frame_.emptyLine();
                frame_.descriptorText(preamble);
            }
        }
        if (run_.progress)
            run_.progress(run_.run.GuiStr(QStringLiteral("Adding dates index...")), 0, 0);
        const ReportModel& model = text_.model();
        const qint32 count = model.DateIndex.count();
        IndexRowsAhead entries(run_, size_t(count), [](SentenceContext& text, auto) {
            return std::make_unique<DateEntryTexts>(text);
        });
        entries.eachRowShown(
            [&](size_t k) { row(model.DateIndex[qint32(k) + 1], descriptions, entries, k); });
        text_.dates.weekdayInForce = false;
        text_.dates.inSentences = false;
        text_.names.GermanDative = false;
    }

private:
    void row(const DateIndexRow& r, bool descriptions, IndexRowsAhead& entries, size_t k)
    {
        // Empty for a row without a date or that lists nobody.
        const QString line = entries.of(k);
        if (line.isEmpty())
            return;
        if (frame_.linesLeft() < 6)
            frame_.newPage();
        const QString& label = yearLabel(r.SortDate);
        const QString page = frame_.page();
        if (label != previousLabel_ || page != previousPage_) {
            if (label == text_.phrase(P::UNSPECIFIED_YEARS))
                frame_.emptyLine();
            if (label == previousLabel_) {
                frame_.headingLine(frame_.continued(label));
            } else {
                if (frame_.linesLeft() < 6)
                    frame_.newPage();
                frame_.headingLine(label);
                if (descriptions)
                    frame_.description(label, GetYearDesc(years_, label));
            }
            previousLabel_ = label;
            previousPage_ = frame_.page();
        }
        frame_.entry(line);
    }

    // The year heading of a sort key, made again only when the year changes: the rows come in
    // the order of their keys, whose last five digits are not the year's.
    const QString& yearLabel(double sortDate)
    {
        const qint64 year = qint64(sortDate) / 100000;
        if (!labelYear_ || *labelYear_ != year) {
            label_ = YearLabel(text_, sortDate);
            labelYear_ = year;
        }
        return label_;
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    DescTable years_;
    std::optional<qint64> labelYear_;
    QString label_;
    QString previousLabel_;
    QString previousPage_;
};

// One event of the Index of Anniversaries.
struct AnniversaryRow {
    qint16 month = 0;
    qint16 day = 0; // 99: not known
    qint32 yearKey = 0;
    QString text;
};

// The text of an event in the Index of Anniversaries: the event, its persons, the place and
// the year.
class AnniversaryTexts final : public IndexRowTexts {
public:
    explicit AnniversaryTexts(SentenceContext& text) : text_(text), texts_(text) {}

    // Row k + 1 of the model's date index; empty when it has no day and month or lists nobody.
    QString make(size_t k) override
    {
        const DateIndexRow& r = text_.model().DateIndex[qint32(k) + 1];
        const QStringView code = r.EventDateCode.view();
        if (code.size() < 16 || r.SortDate == 0)
            return QString();
        const RowPersonsOf who = RowPersons(text_, r);
        if (!who.listed)
            return QString();
        QString p = texts_.place(r);
        if (p.startsWith(u','))
            p.remove(0, 1);
        const bool placed = !p.isEmpty();
        if (!placed)
            p = QStringLiteral(".");
        CleanCommas(p);
        const bool literal = r.EventName.view().startsWith(LiteralEventMark);
        QString t =
            texts_.eventAndPersons(r, who, !literal && text_.phrases().rules().titlesTakeDative()) +
            p;
        const int y = code.mid(5, 4).toInt();
        if (y != 0) {
            const bool ce = code.at(0).isUpper();
            // The year takes the place of the full stop; a place that ends in an abbreviation
            // ("Washington D.C., U.S.A.") keeps its point.
            if (!placed || !r.FullPlace.view().trimmed().endsWith(u'.'))
                t.chop(1);
            // The year follows a place after a comma, the persons after a blank; a dual year
            // as the date phrase writes it ("in 1515/16").
            t += (placed ? QStringLiteral(", ") : QStringLiteral(" ")) +
                 text_.phrase(P::DATE_IN_Y) + u' ' + QString::number(y) + DualYearSuffix(code) +
                 (ce ? (y <= 99 ? text_.dates.eraTexts.ad : QString()) : text_.dates.eraTexts.bc);
        }
        if (t.endsWith(QLatin1String("..")))
            t.chop(1);
        return t;
    }

private:
    SentenceContext& text_;
    DatedRowTexts texts_;
};

class AnniversaryWriter {
public:
    explicit AnniversaryWriter(IndexRun& run) : run_(run), text_(run.text), frame_(run, 78) {}

    void write(const QString& heading)
    {
        frame_.title(heading);
        if (run_.progress)
            run_.progress(run_.run.GuiStr(QStringLiteral("Adding anniversaries index...")), 0, 0);
        collect();
        if (!run_.active())
            return;
        std::vector<size_t> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const AnniversaryRow& x = rows_[a];
            const AnniversaryRow& y = rows_[b];
            return std::tie(x.month, x.day, x.yearKey) < std::tie(y.month, y.day, y.yearKey);
        });
        monthBar(order);
        frame_.sectionText();
        const float w33 = frame_.out().AttGetTextWidth(QStringLiteral("33: "));
        for (size_t i = 0; i < order.size() && run_.active(); ++i) {
            if ((i & 255) == 0)
                CheckStop(run_.run);
            entry(rows_[order[i]], w33);
        }
        frame_.out().target().endList();
        text_.names.GermanDative = false;
    }

private:
    static int MonthAt(const QString& code, int at)
    {
        const int month = code.mid(at, 2).toInt();
        return month > 50 ? month - 50 : month;
    }

    void collect()
    {
        const ReportModel& model = text_.model();
        IndexRowsAhead texts(
            run_, size_t(model.DateIndex.count()),
            [](SentenceContext& text, auto) { return std::make_unique<AnniversaryTexts>(text); });
        texts.eachRow([&](size_t k) {
            const qint32 i = qint32(k) + 1;
            if ((i & 1023) == 0) {
                CheckStop(run_.run);
                if (!run_.active())
                    return false;
            }
            const DateIndexRow& r = model.DateIndex[i];
            const QString code = r.EventDateCode;
            if (code.size() < 16 || r.SortDate == 0 || !RowPersons(text_, r).listed)
                return true;
            // A quarter ("Q2 1830") keeps its middle month in the code, but no month of the
            // quarter is the event's: it has no anniversary.
            if (code.at(11) == u'Q')
                return true;
            const int m1 = MonthAt(code, 3);
            const int m2 = MonthAt(code, 14);
            if (m1 < 1 || m1 > 12 || (m2 != 0 && m2 != m1))
                return true;
            AnniversaryRow row;
            row.month = qint16(m1);
            const int d1 = code.mid(1, 2).toInt();
            const int d2 = code.mid(12, 2).toInt();
            row.day = qint16(d1 != 0 && d2 == 0 ? d1 : 99);
            const int y = code.mid(5, 4).toInt();
            if (y != 0)
                row.yearKey = code.at(0).isUpper() ? 10000 + y : 10000 - y;
            row.text = texts.of(k);
            rows_.push_back(std::move(row));
            return true;
        });
    }

    // The bar of the months that have events, each a link to its heading.
    void monthBar(const std::vector<size_t>& order)
    {
        if (!frame_.letterBars())
            return;
        for (const size_t i : order)
            run_.IndexLetterFlags[size_t(78 + rows_[i].month)] = true;
        QString bar;
        for (int m = 1; m <= 12; ++m) {
            if (!run_.IndexLetterFlags[size_t(78 + m)])
                continue;
            if (!bar.isEmpty())
                bar += QStringLiteral("  ");
            bar += InBandLink(u'Y', QString::number(78 + m), MonthAsHeading(0, m, text_.phrases()));
        }
        frame_.centredLine(bar);
    }

    void entry(const AnniversaryRow& row, float w33)
    {
        const QString& h = monthHeading(row.month);
        const QString page = frame_.page();
        if (h != previousHeading_ || page != previousPage_) {
            frame_.emptyLine();
            if (h == previousHeading_) {
                frame_.headingLine(frame_.continued(h), 3);
            } else {
                if (frame_.linesLeft() < 11)
                    frame_.newPage();
                if (frame_.letterBars() && row.month != markedMonth_) {
                    frame_.out().AddPDFLinkBookmark(u'Y', 78 + row.month, 0);
                    markedMonth_ = row.month;
                }
                frame_.headingLine(h, 3);
            }
            previousHeading_ = h;
            previousPage_ = frame_.page();
            previousDay_ = 0;
        }
        QString label;
        if (row.day != 99 && row.day != previousDay_) {
            label = QString::number(row.day) + QStringLiteral(". ");
            previousDay_ = row.day;
        }
        // Numbered by the day, a further event of the day without its number; an event
        // without a day stands outside the list.
        OutputTarget& target = frame_.out().target();
        if (row.day == 99) {
            target.endList();
        } else if (target.beginListItem(ListLayout::Plain, label.isEmpty() ? 0 : row.day)) {
            frame_.layout().PrintWrap(0, 0, row.text, 0);
            return;
        }
        // In a table the day has a column of its own, empty for a further event of the day.
        using Lead = IndexEntryCells::Lead;
        const Lead lead = row.day == 99     ? Lead::Spanning
                          : label.isEmpty() ? Lead::NoLabel
                                            : Lead::Label;
        if (target.beginIndexEntry({lead, RightTrimmed(label)})) {
            frame_.layout().PrintWrap(0, 0, row.text, 0);
            return;
        }
        const float w = frame_.W();
        const float offset =
            row.day == 99 ? 0 : w33 - (label.isEmpty() ? 0 : frame_.out().AttGetTextWidth(label));
        frame_.layout().PrintWrap(-1.3f * w + (label.isEmpty() && row.day != 99 ? w33 : offset),
                                  2.3f * w, label + row.text, 0);
    }

    // The heading of a month, made once a month.
    const QString& monthHeading(qint16 month)
    {
        QString& heading = monthHeadings_[size_t(month)];
        if (heading.isNull())
            heading = text_.phrases().DataUCase(MonthAsHeading(0, month, text_.phrases()));
        return heading;
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    std::vector<AnniversaryRow> rows_;
    std::array<QString, 13> monthHeadings_;
    QString previousHeading_;
    QString previousPage_;
    qint16 previousDay_ = 0;
    qint16 markedMonth_ = 0;
};

} // namespace

void ReportDates(IndexRun& run, const QString& heading)
{
    DateIndexWriter(run).write(heading);
}

void ReportAnnivs(IndexRun& run, const QString& heading)
{
    AnniversaryWriter(run).write(heading);
}

} // namespace rw
