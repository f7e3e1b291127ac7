// The Index of Occupations and the Causes of Death: the persons under each occupation and
// each cause of death, with the descriptions of "occupations.txt" and "death.txt".
#include "report/indexes/IndexSections.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "dates/DatePhrasing.h"
#include "output/AttPrimitives.h"
#include "report/citations/CitationLists.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRowsAhead.h"
#include "report/language/Euphony.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"

#include <optional>

namespace rw {

namespace {

using P = Phrase::Tag;

// Lists persons under their occupations or causes of death, with one set of templates serving both
// tables. The check functions only tell whether a table has a row to show; the report functions
// load the descriptions and run KeyIndexWriter, which prints the title, the letter bar, the
// preamble and then the rows. The entry texts come from KeyEntryTexts by way of IndexRowsAhead.
// This one test decides in all of these steps whether a row counts, so they must keep sharing it.
// Headings depend on the rows of one key following each other in the table.
bool Listed(const SentenceContext& text, qint32 person)
{
    return IsInReport(text, person) && !ExcludePersonDetail(text, person);
}

// Ends at the first listed row, so only a table without one is read to its end. The stop request
// is looked at on rows 1024, 2048 and so on, and a cancelled run answers false, just like a table
// with nobody to list.
template <class Row> bool AnyListed(IndexRun& run, const ReportTable<Row>& table)
{
    for (qint32 i = 1; i <= table.count(); ++i) {
        if ((i & 1023) == 0) {
            CheckStop(run.run);
            if (!run.active())
                return false;
        }
        if (Listed(run.text, table[i].Person))
            return true;
    }
    return false;
}

// What tells the two sections apart.
struct KeyIndexKind {
    // Handed to IndexFrame as it is: 0 for occupations, 90 for causes of death.
    int letterBase;
    bool occupations;
    const char* progress;
};

// The text between a person's name with its reference and the date.
QString PlaceText(const SentenceContext& text, const QString& atText, const QString& place,
                  const QString& dateText, const QString& employer, bool occupations, QString& date)
{
    // The date is changed in place further down, and the caller appends it behind the returned
    // text.
    QString a = atText.isEmpty() ? QString() : u' ' + text.phrase(P::PLACE_AT) + u' ' + atText;
    QString p = HTMLPlace(text, place);
    if (!p.isEmpty()) {
        if (!a.isEmpty()) {
            p = a + QStringLiteral(", ") + p;
            // With an address the closing comma depends on the row's date text: "12 High Street"
            // and "London" end as "London," only when there is one.
            if (!dateText.isEmpty())
                p += u',';
        } else {
            p = u' ' + WordBefore(text.phrases(), P::PLACE_IN, p) + u' ' + p;
        }
    } else {
        p = a;
    }
    // Causes of death return within this branch; the employer and the blank and comma repairs
    // below are for occupations only.
    if (!occupations) {
        if (date.endsWith(u','))
            date.chop(1);
        // A place of several parts closes with a comma before its date ("in Tower Hill,
        // London, on 18 August 1510"), as it does after an address; a date without a word
        // before it ("Tower Hill, London, 18. elokuuta 1510") takes a single blank.
        date = date.trimmed();
        if (date.isEmpty())
            return RightTrimmed(p);
        // The second test keeps the comma single where the address branch has already added it.
        // With neither address nor place the result is one blank before the date.
        if (p.contains(u',') && !p.endsWith(u','))
            p += u',';
        return p + u' ';
    }
    // The place brings its own leading blank, so two blanks meet after the comma here; the
    // replacements below reduce them to one.
    if (!employer.isEmpty())
        p = u' ' + text.phrase(P::EMPLOYED_WITH) + u' ' + employer + QStringLiteral(", ") + p;
    p += u' ';
    // A date without a word before it (Finnish) brings its own blank: one stands before it.
    while (date.startsWith(u' '))
        date.remove(0, 1);
    ReplaceEvery(p, u", ,", u",");
    ReplaceEvery(p, u"  ", u" ");
    ReplaceEvery(p, u",  ", u", ");
    // Without a date this text ends the entry, and the caller adds the full stop. The comma has to
    // go before the full stop is tested: employer "Smith Co." without a place arrives as "Smith
    // Co.,", becomes "Smith Co", and is printed as "Smith Co." with a single stop.
    if (date.isEmpty()) {
        p = RightTrimmed(p);
        if (p.endsWith(u','))
            p.chop(1);
        if (p.endsWith(u'.'))
            p.chop(1);
    }
    return p;
}

// These overloads let the templates read either row type without knowing the names of its fields.
QString KeyOf(const OccupationIndexRow& r)
{
    return r.Occupation;
}
QString KeyOf(const DeathCauseIndexRow& r)
{
    return r.Cause;
}
// The key without a string being built, for the comparison that shownKey makes on each row.
QStringView KeyView(const OccupationIndexRow& r)
{
    return r.Occupation.view();
}
QStringView KeyView(const DeathCauseIndexRow& r)
{
    return r.Cause.view();
}
QString EmployerOf(const OccupationIndexRow& r)
{
    return r.Employer;
}
// Needed only so that the shared call compiles for both row types; PlaceText returns before it
// uses the employer of a cause of death.
QString EmployerOf(const DeathCauseIndexRow&)
{
    return QString();
}

// The entry of a row under its key: the person with the reference, the place and the date.
template <class Row> class KeyEntryTexts final : public IndexRowTexts {
public:
    KeyEntryTexts(SentenceContext& text, const ReportTable<Row>& table, bool occupations)
        : text_(text), table_(table), occupations_(occupations)
    {
    }

    // Row k + 1 of the table; empty when it is not listed.
    QString make(size_t k) override
    {
        const Row& r = table_[qint32(k) + 1];
        if (!Listed(text_, r.Person))
            return QString();
        QString date = ExtractDate(r.EventDateCode, r.DateText, r.AltCalendarText, 3, text_.dates,
                                   text_.phrases());
        // Must stand between making the date and appending it, because PlaceText trims the date it
        // is given.
        const QString place = PlaceText(text_, r.AddressText, r.PlaceText, r.DateText,
                                        EmployerOf(r), occupations_, date);
        return FullName(text_, false, r.Person) +
               CrossRef(text_, text_.model().ReportIndis[r.Person].EntryNumber) + place + date +
               u'.';
    }

private:
    SentenceContext& text_;
    const ReportTable<Row>& table_;
    bool occupations_;
};

// Prints one section from a table. It keeps references to the run and the table, so both must
// outlive it.
template <class Row> class KeyIndexWriter {
public:
    KeyIndexWriter(IndexRun& run, const ReportTable<Row>& table, const KeyIndexKind& kind)
        : run_(run), text_(run.text), table_(table), kind_(kind), frame_(run, kind.letterBase)
    {
    }

    void write(const QString& heading, bool descriptions, const DescTable& descs)
    {
        // Null stands for "no descriptions wanted" in the tests that follow. The caller's table is
        // pointed to, not copied, so it must live until write returns.
        descs_ = descriptions ? &descs : nullptr;
        frame_.title(heading);
        const bool whole = frame_.letterBar([&](const auto& key) {
            for (qint32 i = 1; i <= table_.count(); ++i)
                if (Listed(text_, table_[i].Person))
                    key(KeyOf(table_[i]));
            return run_.active();
        });
        // The title is already out when the run is cancelled during the letter bar; only the
        // preamble and the rows are dropped.
        if (!whole)
            return;
        if (run_.progress)
            run_.progress(
                run_.run.GuiStr(QString::fromLatin1(kind_.progress)) + QStringLiteral("..."), 0, 0);
        frame_.sectionText();
        if (descs_) {
            const QString preamble =
                GetOccDesc(*descs_, QStringLiteral("SECTION:PREAMBLE"), text_.phrases());
            if (!preamble.isEmpty()) {
                frame_.emptyLine();
                frame_.descriptorText(preamble);
            }
        }
        // The maker works with the context it is handed, not with the writer's own text_, so the
        // lambda captures just the table and the flag.
        IndexRowsAhead entries(
            run_, size_t(table_.count()),
            [&table = table_, occupations = kind_.occupations](SentenceContext& text, auto) {
                return std::make_unique<KeyEntryTexts<Row>>(text, table, occupations);
            });
        // The texts count from 0 and the table from 1, so text k belongs to table row k + 1.
        entries.eachRowShown([&](size_t k) { row(table_[qint32(k) + 1], entries, k); });
    }

private:
    // Callers must make sure that descs_ is set. Entry 0 means that the key has no record.
    bool preparePicture(const QString& key)
    {
        const qint32 entry = GetOcc(*descs_, key, text_.phrases());
        if (entry == 0 || text_.options().OccupationPictures != 1)
            return false;
        return frame_.preparePicture(
            run_.descriptorPicture((*descs_)[entry].Picture, RightTrimmed(key)), run_.OccPicSize);
    }

    void row(const Row& r, IndexRowsAhead& entries, size_t k)
    {
        // Leaving before the remembered key and page are touched means that an unlisted row starts
        // no heading and turns no page.
        if (!Listed(text_, r.Person))
            return;
        bool broken = false;
        if (frame_.linesLeft() < 4) {
            frame_.newPage();
            broken = true;
        }
        const QString& key = shownKey(r);
        const QString page = frame_.page();
        // A heading is due for a new key and also for a new page, even if the page turned inside
        // the entry before; in that case the same key gets its continued form. A page turned just
        // above needs no blank line at its top.
        if (key != previousKey_ || page != previousPage_) {
            if (!broken)
                frame_.emptyLine();
            frame_.letterDestination(key);
            const QString heading = RightTrimmed(key);
            if (key == previousKey_) {
                frame_.headingLine(frame_.continued(heading));
            } else {
                // A new key asks for more room than a further entry: with 4 lines left an entry
                // stays on the page, while a new heading moves to the next.
                if (frame_.linesLeft() < 5)
                    frame_.newPage();
                // The lookup takes the key as the table stores it, not the upper-cased form shown
                // in the heading.
                const QString description =
                    descs_ ? GetOccDesc(*descs_, KeyOf(r), text_.phrases()) : QString();
                // A web page shows an occupation's picture only beside its description.
                const bool picture =
                    descs_ && kind_.occupations &&
                    (!description.isEmpty() || !frame_.out().capabilities().site) &&
                    preparePicture(KeyOf(r));
                frame_.headingLine(heading);
                if (descs_) {
                    frame_.insertPicture();
                    frame_.description(heading, description);
                    if (picture)
                        frame_.endPicture();
                }
            }
            previousKey_ = key;
            // Read again because the heading, picture or description may have turned the page;
            // with the earlier value the next row would print a needless continued heading.
            previousPage_ = frame_.page();
        }
        frame_.entry(entries.of(k));
    }

    // The key of a row as its heading shows it, upper-cased again only when the key changes:
    // the rows of one key follow each other.
    const QString& shownKey(const Row& r)
    {
        const QStringView key = KeyView(r);
        // The optional tells "nothing shown yet" from an empty key: rawKey_ starts empty, so an
        // empty key in the first row would otherwise count as known and read an unset value.
        if (!shownKey_ || key != rawKey_) {
            rawKey_ = key.toString();
            shownKey_ = text_.phrases().DataUCase(rawKey_);
        }
        return *shownKey_;
    }

    IndexRun& run_;
    SentenceContext& text_;
    const ReportTable<Row>& table_;
    KeyIndexKind kind_;
    IndexFrame frame_;
    const DescTable* descs_ = nullptr;
    QString rawKey_;
    std::optional<QString> shownKey_;
    QString previousKey_;
    QString previousPage_;
};

} // namespace

void CheckOccupationsInReport(IndexRun& run)
{
    run.OccsInReport = AnyListed(run, run.text.model().OccupationIndex);
}

void CheckDeathCausesInReport(IndexRun& run)
{
    run.DeathCausesInReport = AnyListed(run, run.text.model().DeathCauseIndex);
}

void ReportOccupations(IndexRun& run, const QString& heading)
{
    const ReportOptions& o = run.text.options();
    const bool descriptions = o.OccupationDescriptions == 1;
    // Pictures are loaded only along with the descriptions, so the picture option has no effect
    // when descriptions are off.
    const DescTable descs = descriptions
                                ? LoadOccDescs(run.descriptorSource(), o.OccupationPictures == 1)
                                : DescTable{};
    KeyIndexWriter<OccupationIndexRow>(run, run.text.model().OccupationIndex,
                                       {0, true, "Adding occupations index"})
        .write(heading, descriptions, descs);
}

void ReportCausesOfDeath(IndexRun& run, const QString& heading)
{
    const ReportOptions& o = run.text.options();
    const bool descriptions = o.DeathDescriptions == 1;
    const DescTable descs = descriptions ? LoadDeathDescs(run.descriptorSource()) : DescTable{};
    // These settings live in the run's shared context and shape the dates of the entries, so they
    // are set before the writer runs. Afterwards they go back to false, whatever they were before.
    run.text.dates.weekdayInForce = o.DatesWithWeekday == 1;
    run.text.dates.inSentences = true;
    KeyIndexWriter<DeathCauseIndexRow>(run, run.text.model().DeathCauseIndex,
                                       {90, false, "Adding causes of death index"})
        .write(heading, descriptions, descs);
    run.text.dates.weekdayInForce = false;
    run.text.dates.inSentences = false;
}

} // namespace rw
