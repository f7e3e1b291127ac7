// SectionsBeside: the index sections of a report (Individuals, Places, Occupations, Causes of
// Death, Dates, Anniversaries, Relationship Paths, Name Derivations, the Atlas) and, outside the
// site, its family trees and charts, made on helper threads from the start of the section walk,
// while the report writes its narratives and citations, and added to the output when the walk
// comes to their rows, in the order of the list, so that the document (or the site's pages and
// its list of files) is that of one thread.
//
// Each section is made over copies of what it reads that change as the report is written: a
// sentence context, relationship words and names, a run, a page state, a text layer and a target
// of the walk's kind of its own (a page maker of the site, a text maker of the text file). A
// section is taken only as it was made for: when the walk reaches its row with another section
// number, font, target state or name and sentence switches than the helper began with, or the
// helper met an error, the section is written again on the walk's thread, where its errors are
// reported as they always were. The progress a helper's section shows (its captions, how far it
// has come) is shown by the walk as it waits for the section and takes it. Cancel stops every
// helper. The output goes to the walk in pieces as it is made; past a bound on what is held in
// memory, the pieces are put aside on disk (an unnamed file beside the output) until the walk takes
// them, so that a large report neither holds its index sections in memory nor keeps its helpers
// waiting for the walk.
//
// The family trees of the Word document, the longest section there, are drawn by several makers,
// each a run of trees from a page that the run before ends full: the first writes the heading,
// the introduction and the list, and plans the runs from the section's page breaks as it comes
// to its first chart. Their pieces join the walk's in order, each maker's as if the one before
// had gone on; where a later maker failed, the trees from its run on are drawn in turn.
//
// The kind of the walk's target says how a section's output begins and ends and how it joins
// the walk's (SectionsBeside::Kind): the site's is in html/HtmlIndexPages.h, a target of pages
// that takes made pages (output/MadeOutput.h) has the one in SectionPages.h, and every target of
// one document that takes made pieces has the one here.
#pragma once

#include "output/MadeOutput.h"

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rw {

class OutputTarget;
class PageLayout;
class TaskPool;
struct ReportRunState;

class SectionsBeside {
public:
    // What one section made beside writes into, and how that joins the walk's target.
    class Output {
    public:
        virtual ~Output() = default;
        virtual OutputTarget& target() = 0;
        // On the walk's thread, once the section's layout over target() is made.
        virtual void attach(PageLayout& /*layout*/) {}
        // At the section's row, with the start check: whether the walk's output stands where
        // the section's output was made to begin.
        virtual bool fits() { return true; }
        // On the helper, before and after the section's text.
        virtual void begin() {}
        virtual void end() {}
        // On the walk's thread: adds the pieces that next gives, in order, to the walk's target.
        virtual void splice(const std::function<bool(MadePiece& piece)>& next) = 0;
        // After splice: the helper succeeded, and the walk goes on from where it ended; or it
        // failed, and what splice added is undone before the section is written again in turn.
        virtual void finish() {}
        virtual void undo() = 0;
        // What the section's text continues from in the state of its own target, when that
        // says (Kind::continues of the walk's must be the same at the row); else the walk's
        // as the helpers start.
        virtual std::optional<qint64> continues() const { return std::nullopt; }
    };

    // The walk's kind of target.
    class Kind {
    public:
        virtual ~Kind() = default;
        // Made on the walk's thread before the first helper starts.
        virtual std::unique_ptr<Output> make(qsizetype row, PieceSink sink) = 0;
        // The font size of the walk's target, and what else of its own the next section's text
        // continues from: a section is taken only where both are as when it was made.
        virtual float points() = 0;
        virtual qint64 continues() = 0;
    };

    // Starts the sections made beside of the state's section list on up to threads helpers (0: the
    // default). Made on the walk's thread before the first section.
    SectionsBeside(ReportRunState& state, unsigned threads);
    ~SectionsBeside(); // stops the helpers and waits for them
    SectionsBeside(const SectionsBeside&) = delete;
    SectionsBeside& operator=(const SectionsBeside&) = delete;

    // The section of a row made beside, added to the output in place of writing it: true when
    // it was (or the run was cancelled while it was awaited); false when the caller writes the
    // section itself.
    bool take(qsizetype row);
    // Stops the helpers: what they have not finished is dropped.
    void stop();

    // The most bytes of output held in memory for the walk unless the request says otherwise;
    // past them, what the helpers make is put aside on disk until the walk takes it.
    static constexpr size_t DefaultHeldBytes = size_t(8) << 20;
    static size_t HeldBytes(const ReportRunState& state);
    // The most bytes the makers of the Word document's trees (where several draw them) hold in
    // memory ahead of the walk, in held bytes: their drawings stay in memory where their pieces'
    // bytes go aside.
    static constexpr size_t TreesAheadShare = 16;
    // Stops the helpers and waits for them to end; the sections stay as they are.
    void endHelpers();

private:
    struct Section;
    struct TreeRuns;

    // The sections made beside for a row, in order: one, or the makers of its family trees.
    std::vector<Section*> sectionsAt(qsizetype row) const;
    void make(Section& section);
    // On the trees' first maker: the runs of trees its makers draw begin at starts (each
    // maker's, then one past the last tree); the tree its own run ends before.
    qint32 planTreeRuns(Section& first, std::vector<qint32> starts);
    // On a later maker's helper: the run of trees it draws, once the first maker has planned
    // them; false when it draws none (or was stopped meanwhile).
    bool treeRunOf(Section& section, qint32& from, qint32& to);
    // On the walk's thread, whether a later maker of the trees was planned a run of them.
    bool drawsTrees(Section& section);
    // After the last part of a section was added: the walk goes on from where it ended, with
    // what its first part set up (the heading's section number and titles).
    void goOnAfter(const std::vector<Section*>& added);
    // Stops section's helper and waits until it has let go of what the section reads, so that
    // the walk may write the section itself.
    void letGo(Section& section);
    // On the helper: the section's text; false when it has none (a maker of trees left without
    // a run of them).
    bool write(Section& section);
    // On the helper: section's progress (a caption, or how far it has come), told by the walk as
    // it waits for the section and takes it (tellProgress).
    void tell(Section& section, const QString& caption, qint64 done, qint64 total);
    void tellProgress(Section& section);
    void hold(Section& section, MadePiece piece);
    // The next piece of section's output, waited for; false when there is none left or the run
    // was cancelled meanwhile.
    bool next(Section& section, MadePiece& piece);

    ReportRunState& state_;
    const size_t heldBytes_;
    const size_t aheadBytes_;   // TreesAheadShare of them
    const QString spillFolder_; // where pieces past the bound are put aside
    std::unique_ptr<Kind> kind_;
    std::vector<std::unique_ptr<Section>> sections_;
    std::mutex lock_;
    std::condition_variable changed_; // a piece held or taken, a section done, a stop
    size_t held_ = 0;                 // bytes of the pieces held, under lock_
    size_t ahead_ = 0; // what the makers of the trees hold beside their bytes, under lock_
    std::unique_ptr<TaskPool> pool_; // last: its helpers end before the sections go
};

// Whether a section's code is that of a chart section made beside: the family trees and the
// paternal, maternal and descendants charts.
bool IsChartCode(qint16 code);

// Whether the index sections of a run are made beside the others: more than one thread asked
// for (0: the machine's choice) and a target whose kind can take them.
bool SectionsBesideWanted(const ReportRunState& state, unsigned threads);

} // namespace rw
