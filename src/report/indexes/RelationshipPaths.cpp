// The Relationship Paths section: for every relative on the subject's own branch the chain of
// family steps that connects them with the subject, numbered in order of closeness and
// grouped by the number of steps. The relationship phrases of the other sections link to the
// numbers, so they are given before the narratives are written.
#include "report/indexes/IndexSections.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Sorting.h"
#include "output/AttPrimitives.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRowsAhead.h"
#include "report/language/NordicRelations.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

using P = Phrase::Tag;

// The text has one character for each step, so its size serves as the number of steps for the
// sorting and for the group headings.
QString StepsOf(const SentenceContext& text, qint32 person)
{
    return RelationshipNames::RelPathOpt(text.population().RelPath(person));
}

} // namespace

// Fills RelPathList with the persons in numbered order and gives each the matching RelPathEntry:
// the person at index 0 has number 1. ReportRelationships only reads the list, so this must have
// run before it.
void PrepareRelationships(IndexRun& run)
{
    SentenceContext& text = run.text;
    const Population& pop = text.population();
    const qint32 subject = text.ReportSubject();
    const qint32 count = text.ReportIndiCount();
    if (run.progress)
        run.progress(run.run.GuiStr(QStringLiteral("Preparing relationship paths")) +
                         QStringLiteral("..."),
                     0, 0);
    run.RelPathList.clear();
    // Row 0 is a filler, so that the sorted rows run from 1 and a row's index is the number it
    // gives.
    TempSort rows(1);
    for (qint32 p = 1; p <= count; ++p) {
        // A stop leaves here with RelPathList empty, before any new number has been given.
        if ((p & 1023) == 0) {
            CheckStop(run.run);
            if (!run.active())
                return;
        }
        // Cleared before the tests below, so that a person who is passed over does not keep a
        // number from an earlier run.
        if (run.model)
            run.model->ReportIndis[p].RelPathEntry = 0;
        // Leaves out the subject, suppressed persons, persons outside the report and those reached
        // on another branch than the subject's own.
        if (p == subject || text.model().ReportIndis[p].Suppressed == -1 || !IsInReport(text, p) ||
            pop.ReachedOnBranch(p) != subject)
            continue;
        // Only a person with a path gets a number: one without has no entry to number.
        const QString steps = StepsOf(text, p);
        if (steps.isEmpty())
            continue;
        // Adding 1000 makes the lengths sort rightly as text: 2 and 10 steps give "1002" and
        // "1010", where "10" would come before "2". It holds up to 8999 steps. Paths of equal
        // length are then ordered by the steps themselves.
        rows.push_back({QString::number(steps.size() + 1000) + steps, QString::number(p), {}, {}});
    }
    // The filler is not counted. When nobody qualified this is 0 and the loop below does nothing.
    const int taken = int(rows.size()) - 1;
    QuickSortTemp(rows, 1, taken, run.order);
    for (int k = 1; k <= taken; ++k) {
        const qint32 p = rows[size_t(k)].SortRef.toInt();
        run.RelPathList.push_back(p);
        if (run.model)
            run.model->ReportIndis[p].RelPathEntry = k;
    }
}

namespace {

// The text of a path's entry: the relative's name with the reference, then the path told as a
// chain of possessives, with the names of the persons along it where the options ask.
class RelPathTexts final : public IndexRowTexts {
public:
    // The list of persons is held by reference and must stay unchanged while texts are made.
    // Without names an entry still gets its name and reference, but an empty path.
    RelPathTexts(SentenceContext& text, const RelationshipNames* names,
                 const std::vector<qint32>& persons)
        : text_(text), names_(names), persons_(persons)
    {
    }

    QString make(size_t k) override
    {
        const qint32 person = persons_[k];
        QString described = names_ ? names_->DescribeRelPath(StepsOf(text_, person),
                                                             text_.population().PersonPath(person))
                                   : QString();
        // The chain is written with the regular genitives the Finnish words are made from.
        if (text_.phrases().rules().is(Grammar::Finnish))
            described = FinnishStepGenitives(described);
        return text_.phrases().DataUCase(FullName(text_, false, person)) +
               CrossRef(text_, text_.model().ReportIndis[person].EntryNumber) +
               QStringLiteral(".  ") + described;
    }

private:
    SentenceContext& text_;
    const RelationshipNames* names_;
    const std::vector<qint32>& persons_;
};

// Writes the entries in the order of RelPathList. As that list is sorted by length, each group is
// one unbroken run, and a change of length is enough to open the next heading.
class RelationshipPathsWriter {
public:
    explicit RelationshipPathsWriter(IndexRun& run)
        : run_(run), text_(run.text), frame_(run, 0), out_(frame_.out()),
          number_(out_.AttGetTextWidth(QStringLiteral("99999.")))
    {
    }

    void write(const QString& heading)
    {
        frame_.title(heading);
        explanation();
        if (run_.sectionText) {
            frame_.emptyLine();
            frame_.sectionText();
        }
        if (run_.progress)
            run_.progress(run_.run.GuiStr(QStringLiteral("Adding relationship paths section")) +
                              QStringLiteral("..."),
                          0, 0);
        IndexRowsAhead items(
            run_, run_.RelPathList.size(),
            [&persons = run_.RelPathList](SentenceContext& text, const RelationshipNames* names) {
                return std::make_unique<RelPathTexts>(text, names, persons);
            });
        items.eachRowShown([&](size_t k) { entry(qint32(k) + 1, run_.RelPathList[k], items, k); });
        // An entry closes the table and list of the group before it, so the last group has no
        // successor to do so and is closed here.
        out_.target().endIndexTable();
        out_.target().endList();
    }

private:
    void explanation()
    {
        const QString first =
            WithNameInPhrase(text_.phrases(), text_.phrase(P::REL_PATH_PREAMBLE_1),
                             FullName(text_, false, text_.ReportSubject()));
        frame_.layout().PrintWrap(0, 0, first, 0);
        // The second explanation is printed only where the output has no PDF links.
        if (!frame_.pdfLinks()) {
            frame_.emptyLine();
            frame_.layout().PrintWrap(0, 0, text_.phrase(P::REL_PATH_PREAMBLE_2), 0);
        }
        out_.AttSetCurrentX(out_.state().PageLeftMargin);
    }

    // The count told is one less than the steps: a path of 5 steps is 4 steps removed, written as
    // an ordinal if the phrase has "<nth>" and run_.words is there, otherwise as a figure.
    QString groupHeading(qint32 steps) const
    {
        if (steps == 1)
            return text_.phrase(P::IMMEDIATE_FAMILY);
        if (steps == 2)
            return text_.phrase(P::ONE_STEP_REMOVED);
        QString phrase = text_.phrase(P::STEPS_REMOVED);
        if (phrase.contains(QLatin1String("<nth>")) && run_.words)
            phrase.replace(QStringLiteral("<nth>"), run_.words->Nth(steps - 1));
        else
            phrase.replace(QStringLiteral("<n>"), QString::number(steps - 1));
        // 12 steps give the figure 11, before which the Catalan "DE" elides. The phrase is in
        // capitals, and so is the text searched for.
        if (text_.phrases().rules().is(Grammar::Catalan) && steps == 12)
            phrase.replace(QStringLiteral("DE 11"), QStringLiteral("D'11"));
        return phrase;
    }

    void entry(qint32 number, qint32 person, IndexRowsAhead& items, size_t k)
    {
        const qint32 length = qint32(StepsOf(text_, person).size());
        bool newPage = false;
        // Within a group the room needed is guessed from the entry before: its number of lines
        // plus two. If that one took 3 lines, fewer than 5 left start a new page with a continued
        // heading.
        if (length == group_) {
            if (frame_.linesLeft() < lines_ + 2) {
                frame_.newPage();
                suffix_ = u' ' + text_.phrase(P::CONTINUED);
                newPage = true;
            }
        } else if (frame_.linesLeft() < 5) {
            frame_.newPage();
            newPage = true;
        }
        // A waiting suffix means the group goes on over a new page, and another length means a new
        // group. group_ starts at 0 and no listed path is empty, so the first entry always gets a
        // heading.
        if (!suffix_.isEmpty() || length != group_) {
            out_.target().endList(); // each group's paths are a list of their own
            out_.target().endIndexTable();
            group_ = length;
            if (!newPage)
                frame_.emptyLine();
            out_.AttSetCurrentX(out_.state().PageLeftMargin);
            frame_.bold(true);
            out_.AttActionPrintOut(groupHeading(length) + suffix_);
            frame_.bold(false);
            // Cleared once printed, otherwise every following entry would repeat the continued
            // heading.
            suffix_.clear();
            out_.target().beginIndexTable();
        }
        // Kept because number and text are printed separately but must start at the same height;
        // it also serves to measure the entry below.
        const float y = out_.AttGetCurrentY();
        // In a table the number has a column of its own, the entry's destination in it.
        const bool row = out_.target().beginIndexEntry(
            {IndexEntryCells::Lead::Number, QString::number(number) + u'.'});
        out_.AddPDFLinkBookmark(u'R', number, 0);
        const QString item = items.of(k);
        // The list item is tried only when no table row was begun. If either is taken, the target
        // has been given the number, so the text is printed without the number column.
        if (row || out_.target().beginListItem(ListLayout::Plain, number)) {
            frame_.layout().PrintWrap(0, 0, item, 0);
            if (const auto flow = out_.target().flowPosition())
                lines_ = flow->lastLines; // as the word processor's lines are counted
            return;
        }
        // Where the page width is unbounded nothing is placed in columns, so a blank after the
        // point has to part number and text.
        const bool placed = out_.AttGetScaleWidth() < UnboundedPageWidth;
        out_.AttActionPrintRJust(QString::number(number) +
                                     (placed ? QStringLiteral(".") : QStringLiteral(". ")),
                                 number_);
        out_.AttSetCurrentY(y);
        // The indent is a fifth wider than the number column, which leaves a gap between the
        // number and the text.
        frame_.layout().PrintWrap(0, 1.2f * number_, item, 0);
        const float grown = out_.AttGetCurrentY() - y;
        const float line = out_.state().MainLineHeight;
        // An entry that grew by 36 with a line height of 12 counts as 3 lines. If the position did
        // not grow, the earlier count is kept.
        if (grown > 0 && line > 0)
            lines_ = RoundHalfEven(grown / line);
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    AttPrimitives& out_;
    float number_;
    qint32 group_ = 0;
    qint32 lines_ = 0;
    QString suffix_;
};

} // namespace

void ReportRelationships(IndexRun& run, const QString& heading)
{
    RelationshipPathsWriter(run).write(heading);
}

} // namespace rw
