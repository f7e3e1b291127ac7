#include "report/run/SectionsBeside.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "output/OutputTarget.h"
#include "platform/SideBySide.h"
#include "platform/UnnamedFile.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/DescendantChart.h"
#include "report/charts/FamilyTrees.h"
#include "report/indexes/IndexSections.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/layout/SectionHeadings.h"
#include "report/options/SectionList.h"
#include "report/run/ChartSections.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/SectionPages.h"
#include "report/run/html/HtmlIndexPages.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/ContextSwitches.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace rw {

namespace {

// Helpers enough for the index sections to be made while the narratives are written (which
// have helpers of their own).
constexpr unsigned DefaultHelpers = 2;

// The makers that draw the family trees of a Word document unless the request says: the
// section is the longest of the document, and drawn by one it outlasts the rest of the report.
constexpr unsigned DefaultTreeMakers = 4;

constexpr qint16 IndexCodes[] = {
    IndividualIndexSection, PlaceIndexSection,        AtlasSection,
    NameDerivationsSection, RelationshipPathsSection, OccupationIndexSection,
    CausesOfDeathSection,   DateIndexSection,         AnniversaryIndexSection,
};

// The family trees and the charts, made beside where the walk writes them as lines of text.
constexpr qint16 ChartCodes[] = {
    FamilyTreesSection,
    PaternalAncestrySection,
    MaternalAncestrySection,
    DescendantsChartSection,
};

bool IsIndexCode(qint16 code)
{
    return std::find(std::begin(IndexCodes), std::end(IndexCodes), code) != std::end(IndexCodes);
}

// Whether the chart sections of the run are made beside: on the text file, the Word document
// and a PDF whose pages are laid out beside.
bool ChartsBeside(const ReportRunState& state)
{
    if (state.site)
        return false;
    const ReportFormat format = state.request.format;
    return format == ReportFormat::Text || format == ReportFormat::Docx ||
           (format == ReportFormat::Pdf && SectionPagesWanted(state));
}

// What a section's text begins from, as the walk's thread has it: a section made beside is
// taken only when the walk reaches its row with the same.
struct BesideStart {
    qint32 number = 0; // the number its heading takes
    float points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint64 continues = 0; // the target's own (SectionsBeside::Kind::continues)
    ContextSwitches switches;
    bool weekdays = false;
    bool bothDateTypes = false;

    bool operator==(const BesideStart&) const = default;
};

BesideStart StartOf(ReportRunState& state, SectionsBeside::Kind& kind)
{
    const TextState& text = state.out->state();
    const SentenceContext& sentences = *state.text;
    return {state.pageState.SectionNumber,
            kind.points(),
            text.CurrentFontBold,
            text.CurrentFontItalic,
            text.CurrentFontUnderline,
            kind.continues(),
            ContextSwitches::readBy(sentences),
            sentences.dates.weekdayInForce,
            sentences.dates.bothDateTypes};
}

// The rows of the sections made beside in the report, each section once.
std::vector<qsizetype> BesideRows(const ReportRunState& state)
{
    std::vector<qsizetype> rows;
    QSet<qint16> seen;
    QSet<qint16> twice;
    const bool charts = ChartsBeside(state);
    for (qsizetype i = 0; i < state.sections.size(); ++i) {
        const SectionEntry& row = state.sections.rows[size_t(i)];
        if (!row.isStandard() ||
            !(IsIndexCode(row.DEFAULT) || (charts && IsChartCode(row.DEFAULT))))
            continue;
        if (seen.contains(row.DEFAULT))
            twice.insert(row.DEFAULT);
        seen.insert(row.DEFAULT);
        rows.push_back(i);
    }
    // A section listed twice is written twice: made in turn, as it always was.
    std::erase_if(rows, [&](qsizetype i) {
        const qint16 code = state.sections.rows[size_t(i)].DEFAULT;
        return twice.contains(code) || !state.present(code);
    });
    return rows;
}

// The makers the family trees are drawn by: on the Word document a few, each a run of trees.
unsigned TreeMakers(const ReportRunState& state)
{
    if (state.request.format != ReportFormat::Docx || !state.trees)
        return 1;
    return state.request.treeMakers > 0 ? state.request.treeMakers : DefaultTreeMakers;
}

// Where each of makers' runs of trees begins, and one past the last tree: at the page breaks
// after a full page nearest an even share of the work, which goes with the charts' heights (a
// run may be left empty where breaks are few).
std::vector<qint32> TreeRunStarts(const std::vector<TreeCharts::PageBreak>& breaks,
                                  const ReportTreeSet& trees, unsigned makers)
{
    const qint32 count = trees.ReportTreeCount();
    std::vector<qint64> before(size_t(count) + 2, 0); // the work of the trees before each
    for (qint32 n = 1; n <= count; ++n)
        before[size_t(n) + 1] = before[size_t(n)] + std::max<qint64>(1, trees.tree(n).ChartHeight);
    std::vector<qint32> starts{1};
    auto next = breaks.begin();
    for (unsigned k = 1; k < makers; ++k) {
        const qint64 share = before.back() * k / makers;
        while (next != breaks.end() && (next->unfitted || before[size_t(next->tree)] < share))
            ++next;
        starts.push_back(next == breaks.end() ? count + 1 : next->tree);
        if (next != breaks.end())
            ++next;
    }
    starts.push_back(count + 1);
    return starts;
}

// A target of one document that takes made pieces (the text file): each section is made by a
// maker of its kind, and spliced into the walk's document at its row.
class PieceKind : public SectionsBeside::Kind {
public:
    explicit PieceKind(ReportRunState& state) : state_(state) {}

    std::unique_ptr<SectionsBeside::Output> make(qsizetype, PieceSink sink) override
    {
        return std::make_unique<PieceOutput>(*this, walk().pieceMaker(std::move(sink)));
    }
    float points() override { return state_.out->state().RecordedFontSize; }
    qint64 continues() override { return walk().heldLength(); }

private:
    class PieceOutput : public SectionsBeside::Output {
    public:
        PieceOutput(PieceKind& kind, std::unique_ptr<OutputTarget> maker)
            : kind_(kind), maker_(std::move(maker))
        {
        }
        OutputTarget& target() override { return *maker_; }
        void end() override { maker_->endDoc(true); }
        // The pieces join the document the walk writes at the section's row: with volumes in
        // files of their own, that is another than the one the helpers began beside.
        void splice(const std::function<bool(MadePiece& piece)>& next) override
        {
            TakesMadePieces& walk = kind_.walk();
            mark_ = walk.madeMark();
            for (MadePiece piece; next(piece);)
                walk.addMadePiece(std::move(piece));
        }
        void finish() override { kind_.walk().continueFrom(*maker_); }
        void undo() override { kind_.walk().takeBackTo(mark_); }
        std::optional<qint64> continues() const override
        {
            return dynamic_cast<const TakesMadePieces&>(*maker_).heldLength();
        }

    private:
        PieceKind& kind_;
        std::unique_ptr<OutputTarget> maker_;
        qint64 mark_ = 0;
    };

    TakesMadePieces& walk() { return *dynamic_cast<TakesMadePieces*>(state_.target.get()); }

    ReportRunState& state_;
};

bool TakesPieces(const ReportRunState& state)
{
    return dynamic_cast<const TakesMadePieces*>(state.target.get()) != nullptr;
}

std::unique_ptr<SectionsBeside::Kind> KindOf(ReportRunState& state)
{
    if (state.target->siteTarget())
        return HtmlSectionsKind(state);
    if (SectionPagesWanted(state))
        return SectionPagesKind(state);
    return std::make_unique<PieceKind>(state);
}

} // namespace

bool IsChartCode(qint16 code)
{
    return std::find(std::begin(ChartCodes), std::end(ChartCodes), code) != std::end(ChartCodes);
}

// Everything one section is made over, its own or copied from the walk's as they were when
// the walk began; and the pieces of its output that wait for the walk.
struct SectionsBeside::Section {
    Section(SectionsBeside& owner, ReportRunState& state, qsizetype row_, qint32 number)
        : row(row_), code(state.sections.rows[size_t(row_)].DEFAULT),
          heading(state.heading(state.sections.rows[size_t(row_)])),
          start(StartOf(state, *owner.kind_)), text(*state.text),
          words(state.phrases, state.options, run.errorReporter()),
          names(words, text, state.names->hooks()),
          output(owner.kind_->make(
              row_, [&owner, this](MadePiece piece) { owner.hold(*this, std::move(piece)); })),
          out(run, state.output, output->target()), page(state.pageState),
          layout(out, page, state.options), index(text, run, state.request.customFilesFolder)
    {
        start.number = number;
        if (const std::optional<qint64> begun = output->continues())
            start.continues = *begun;
        run.flags().processActive = true;
        run.setTextLookup(state.run.textLookup());
        text.nameMemo = {}; // each remembers the names it makes itself
        text.adoptionTree = nullptr;
        names.setOutput(state.names->output());
        names.shareTexts(state.names->sharedTexts());
        out.state() = state.out->state();
        out.hooks().NoPicFile = state.out->hooks().NoPicFile;
        page.SectionNumber = number;
        page.RunningSectionTitle = heading;
        layout.setPhrases(&state.phrases);
        layout.setCustomReplacements(state.request.customReplacements);
        const qint16 mainSize =
            state.options.ReportFontSize > 0 ? state.options.ReportFontSize : 10;
        layout.hooks().setMainFontSize = [this, mainSize] { out.AttSetFontSize(mainSize); };
        layout.hooks().notice = [this](const QString& line) { notices << line; };
        if (IsIndexCode(code))
            index.copyPreparedFrom(*state.indexes, code);
        index.layout = &layout;
        index.words = &words;
        index.names = &names;
        index.stopped = &stopped;
        index.sectionHeading = [this, &phrases = state.phrases](const QString& title) {
            PrintSectionHeading(layout, phrases, title, title);
        };
        index.progress = [this, &owner](const QString& caption, qint64 done, qint64 total) {
            owner.tell(*this, caption, done, total);
        };
        output->attach(layout);
        if (IsChartCode(code))
            chart.emplace(chartOver(owner, state));
        else
            intro = SectionIntroOf(state, state.sections.rows[size_t(row)],
                                   UserTextPage{out, layout, text, state.model, nullptr,
                                                [this] { return index.active(); }});
    }

    // The chart section's parts: this section's copies, its files read now.
    ChartSection chartOver(SectionsBeside& owner, ReportRunState& state)
    {
        const auto progress = [this, &owner](qint64 done, qint64 total) {
            owner.tell(*this, {}, done, total);
        };
        ChartSection section{
            .page = {.run = run,
                     .model = state.model,
                     .text = text,
                     .out = out,
                     .layout = layout,
                     .textFile = state.request.format == ReportFormat::Text,
                     .pdfDocument = state.request.format == ReportFormat::Pdf,
                     .progress = progress,
                     .stopped = &stopped},
            .phrases = state.phrases,
            .options = state.options,
            .format = state.request.format,
            .trees = state.trees.get(),
            .caption = [this, &owner](const QString& caption) { owner.tell(*this, caption, 0, 0); },
        };
        section.ownText = ChartOwnText(state, state.sections.rows[size_t(row)], section.page);
        if (code == FamilyTreesSection && !section.page.textFile)
            ReadTreeExplanation(state, section);
        return section;
    }

    // One of the makers of a trees section drawn by several: its place among them, and the
    // runs of trees they share.
    void drawsRunOf(SectionsBeside& owner, qint32 makerPart, std::shared_ptr<TreeRuns> shared,
                    const ReportTreeSet& trees, unsigned makers)
    {
        part = makerPart;
        runs = std::move(shared);
        if (part == 0)
            chart->splitTrees = [this, &owner, &trees, makers](const auto& breaks) {
                return owner.planTreeRuns(*this, TreeRunStarts(breaks, trees, makers));
            };
    }

    const qsizetype row;
    const qint16 code;
    const QString heading;
    BesideStart start;
    qint32 part = 0;
    std::shared_ptr<TreeRuns> runs;

    RunContext run; // quiet: an error is met again on the walk's thread, and reported there
    SentenceContext text;
    RelationshipWords words;
    RelationshipNames names;
    std::unique_ptr<Output> output;
    AttPrimitives out;
    PageState page;
    PageLayout layout;
    IndexRun index;
    SectionIntro intro; // an index section's own text, written on this section's output
    std::optional<ChartSection> chart;
    QStringList notices; // the page layout's, for the run's report
    std::atomic<bool> stopped{false};
    // The section's progress, under the owner's lock: its captions, and how far it has come.
    QStringList captions;
    qint64 reached = 0;
    qint64 of = 0;
    bool moved = false; // since the walk last told how far
    qsizetype told = 0; // captions told by the walk

    // A piece made and not yet added to the walk's output: in memory, or put aside in the
    // spill file (at its offset there, its bytes left empty here).
    struct Held {
        MadePiece piece;
        qint64 at = -1;
        qsizetype size = 0;
        size_t ahead = 0; // what it holds in memory beside its bytes, by a maker of trees
    };
    UnnamedFile spill; // written by the helper only, read by the walk
    bool spillOpen = false;
    bool spillFailed = false;

    // Under the owner's lock.
    std::deque<Held> pieces;
    bool running = false; // its helper is making it
    bool taken = false;   // the walk adds its pieces
    bool done = false;
    bool failed = false;
    bool lost = false; // a piece put aside could not be read back
};

// The runs of trees the makers of a trees section draw, under the owner's lock.
struct SectionsBeside::TreeRuns {
    std::vector<qint32> starts; // each maker's first tree, then one past the last; empty: none
    bool planned = false;       // by the first maker, or it ended without
};

namespace {

// The lines a lineage chart draws: what its making takes, about.
size_t ChartLines(const ReportRunState& state, qint16 code)
{
    if (code == DescendantsChartSection)
        return state.descendants ? state.descendants->lines.size() : 0;
    if (code == PaternalAncestrySection || code == MaternalAncestrySection)
        return state.ancestry
                   ? (*state.ancestry)[code == PaternalAncestrySection ? 0 : 1].rows.size()
                   : 0;
    return 0;
}

} // namespace

bool SectionsBesideWanted(const ReportRunState& state, unsigned threads)
{
    if (threads == 1 || !state.target || !state.out || !state.indexes || !state.text ||
        !state.names || !state.indexes->layout)
        return false;
    if (state.target->siteTarget())
        return state.site != nullptr;
    return TakesPieces(state) || SectionPagesWanted(state);
}

SectionsBeside::SectionsBeside(ReportRunState& state, unsigned threads)
    : state_(state), heldBytes_(HeldBytes(state)), aheadBytes_(heldBytes_ * TreesAheadShare),
      spillFolder_(QFileInfo(state.outputPath).absolutePath())
{
    const std::vector<qsizetype> rows = BesideRows(state);
    if (rows.empty())
        return;
    kind_ = KindOf(state);
    // The section numbers the headings will take: the contents number every section, and the
    // headings count with them.
    const qsizetype all = ContentsEntries(state, FirstNumberedRow(state)).size();
    const unsigned treeMakers = TreeMakers(state);
    for (const qsizetype row : rows) {
        const qint32 number = qint32(1 + all - ContentsEntries(state, row).size());
        const bool trees = state.sections.rows[size_t(row)].DEFAULT == FamilyTreesSection;
        const unsigned makers = trees ? treeMakers : 1;
        const auto runs = makers > 1 ? std::make_shared<TreeRuns>() : nullptr;
        for (unsigned k = 0; k < makers; ++k) {
            sections_.push_back(std::make_unique<Section>(*this, state, row, number));
            if (runs)
                sections_.back()->drawsRunOf(*this, qint32(k), runs, *state.trees, makers);
        }
    }
    const unsigned helpers = (threads == 0 ? DefaultHelpers : threads) + treeMakers - 1;
    pool_ = std::make_unique<TaskPool>(unsigned(SideBySideThreads(sections_.size(), helpers)));
    if (pool_->threads() == 0) {
        sections_.clear(); // no helper: every section is written in its turn
        return;
    }
    // The lineage charts come first in the walk, one after the other, and the walk waits for
    // each: the longest is begun first, so that the short ones are made beside it rather than
    // before it. The other sections follow in the walk's order.
    std::vector<Section*> order;
    for (const auto& section : sections_)
        order.push_back(section.get());
    std::stable_sort(order.begin(), order.end(), [&state](const Section* a, const Section* b) {
        return ChartLines(state, a->code) > ChartLines(state, b->code);
    });
    for (Section* section : order)
        pool_->post([this, section] { make(*section); });
}

size_t SectionsBeside::HeldBytes(const ReportRunState& state)
{
    return state.request.indexHeldBytes > 0 ? state.request.indexHeldBytes : DefaultHeldBytes;
}

SectionsBeside::~SectionsBeside()
{
    endHelpers();
}

void SectionsBeside::endHelpers()
{
    stop();
    pool_.reset();
}

void SectionsBeside::stop()
{
    for (const auto& section : sections_)
        section->stopped.store(true, std::memory_order_relaxed);
    std::lock_guard guard(lock_);
    changed_.notify_all();
}

void SectionsBeside::make(Section& s)
{
    bool made = false;
    bool going = false;
    {
        std::lock_guard guard(lock_);
        going = s.running = !s.stopped.load(std::memory_order_relaxed);
    }
    if (going) {
        const quint64 errorsBefore = s.run.errorReporter().errorsSeen();
        try {
            s.output->begin();
            const bool wrote = write(s);
            if (wrote && state_.hooks.sectionMadeBeside)
                state_.hooks.sectionMadeBeside(s.code, s.part);
            s.output->end();
            made = s.index.active() && s.run.errorReporter().errorsSeen() == errorsBefore;
        } catch (...) {
            made = false;
        }
    }
    std::lock_guard guard(lock_);
    s.done = true;
    s.running = false;
    s.failed = !made;
    if (s.runs && s.part == 0)
        s.runs->planned = true; // the later makers stop waiting, with no runs if none was planned
    changed_.notify_all();
}

std::vector<SectionsBeside::Section*> SectionsBeside::sectionsAt(qsizetype row) const
{
    std::vector<Section*> parts;
    for (const auto& s : sections_)
        if (s->row == row)
            parts.push_back(s.get());
    return parts;
}

qint32 SectionsBeside::planTreeRuns(Section& first, std::vector<qint32> starts)
{
    std::lock_guard guard(lock_);
    first.runs->starts = std::move(starts);
    first.runs->planned = true;
    changed_.notify_all();
    return first.runs->starts[1];
}

bool SectionsBeside::treeRunOf(Section& s, qint32& from, qint32& to)
{
    std::unique_lock guard(lock_);
    changed_.wait(guard,
                  [&] { return s.runs->planned || s.stopped.load(std::memory_order_relaxed); });
    const std::vector<qint32>& starts = s.runs->starts;
    if (s.stopped.load(std::memory_order_relaxed) || size_t(s.part + 1) >= starts.size())
        return false;
    from = starts[size_t(s.part)];
    to = starts[size_t(s.part + 1)];
    return from < to;
}

bool SectionsBeside::drawsTrees(Section& s)
{
    std::lock_guard guard(lock_);
    const std::vector<qint32>& starts = s.runs->starts;
    return size_t(s.part + 1) < starts.size() &&
           starts[size_t(s.part)] < starts[size_t(s.part + 1)];
}

void SectionsBeside::letGo(Section& s)
{
    s.stopped.store(true, std::memory_order_relaxed);
    std::unique_lock guard(lock_);
    changed_.notify_all();
    changed_.wait(guard, [&] { return !s.running; });
}

bool SectionsBeside::write(Section& s)
{
    if (!s.chart) {
        WriteIndexSection(s.index, s.code, s.heading, s.intro);
    } else if (s.code == FamilyTreesSection && s.part > 0) {
        qint32 from = 0, to = 0;
        if (!treeRunOf(s, from, to))
            return false;
        WriteTreeRun(*s.chart, from, to);
    } else if (s.code == FamilyTreesSection) {
        WriteTreeSection(*s.chart, s.heading);
    } else if (s.code == DescendantsChartSection) {
        WriteDescendantChart(*s.chart, *state_.descendants, s.heading);
    } else {
        const AncestryChart& chart = (*state_.ancestry)[s.code == PaternalAncestrySection ? 0 : 1];
        WriteAncestryChart(*s.chart, chart, s.heading);
    }
    return true;
}

void SectionsBeside::tell(Section& s, const QString& caption, qint64 done, qint64 total)
{
    std::lock_guard guard(lock_);
    if (!caption.isEmpty()) {
        s.captions << caption;
        return;
    }
    s.reached = done;
    s.of = total;
    s.moved = true;
}

void SectionsBeside::tellProgress(Section& s)
{
    QStringList captions;
    qint64 done = 0, total = 0;
    bool moved = false;
    {
        std::lock_guard guard(lock_);
        captions = s.captions.mid(s.told);
        s.told = s.captions.size();
        std::swap(moved, s.moved);
        done = s.reached;
        total = s.of;
    }
    for (const QString& caption : std::as_const(captions))
        state_.progress(caption);
    if (moved)
        state_.progress(QString(), done, total);
}

// On the section's helper. A piece is held in memory while the pieces held for the walk are
// within their bound; past it, it is put aside on disk, so that the helper goes on. Where
// nothing can be put aside it waits for the walk to take some. The makers of trees drawn by
// several keep their drawings in memory wherever their bytes are: past a bound of their own, a
// maker waits until the walk comes to it.
void SectionsBeside::hold(Section& s, MadePiece piece)
{
    const size_t ahead = s.runs && piece.extra ? piece.extra->heldBytes() : 0;
    // Where nothing can be put aside, a section may always hold one piece, so that the section
    // the walk waits for always goes on.
    const auto inMemory = [&] {
        return held_ + size_t(piece.bytes.size()) <= heldBytes_ ||
               (s.spillFailed && s.pieces.empty());
    };
    const auto mayGoOn = [&] {
        return s.stopped.load(std::memory_order_relaxed) ||
               ((!s.spillFailed || inMemory()) &&
                (ahead == 0 || s.taken || ahead_ + ahead <= aheadBytes_));
    };
    {
        std::unique_lock guard(lock_);
        changed_.wait(guard, mayGoOn);
        if (s.stopped.load(std::memory_order_relaxed))
            return;
        if (inMemory()) {
            // A piece is made in room for more; held, it takes no more than its bytes.
            if (piece.bytes.capacity() > piece.bytes.size() + piece.bytes.size() / 8)
                piece.bytes = QByteArray(piece.bytes.constData(), piece.bytes.size());
            held_ += size_t(piece.bytes.size());
            ahead_ += ahead;
            s.pieces.push_back({std::move(piece), -1, 0, ahead});
            changed_.notify_all();
            return;
        }
    }
    if (!s.spillOpen)
        s.spillOpen = s.spill.create(spillFolder_);
    const qint64 at = s.spillOpen ? s.spill.append(piece.bytes) : -1;
    if (at < 0) {
        {
            std::lock_guard guard(lock_);
            s.spillFailed = true;
        }
        hold(s, std::move(piece));
        return;
    }
    const qsizetype size = piece.bytes.size();
    piece.bytes = QByteArray();
    std::lock_guard guard(lock_);
    ahead_ += ahead;
    s.pieces.push_back({std::move(piece), at, size, ahead});
    changed_.notify_all();
}

bool SectionsBeside::next(Section& s, MadePiece& piece)
{
    Section::Held held;
    {
        std::unique_lock guard(lock_);
        // The walk's thread keeps answering Cancel while it waits.
        while (!changed_.wait_for(guard, std::chrono::milliseconds(50),
                                  [&] { return s.done || !s.pieces.empty(); })) {
            guard.unlock();
            CheckStop(state_.run);
            tellProgress(s);
            const bool active = state_.active();
            guard.lock();
            if (!active)
                return false;
        }
        if (s.pieces.empty())
            return false;
        held = std::move(s.pieces.front());
        s.pieces.pop_front();
        if (held.at < 0)
            held_ -= size_t(held.piece.bytes.size());
        ahead_ -= held.ahead;
        changed_.notify_all();
    }
    piece = std::move(held.piece);
    if (held.at >= 0 && !s.spill.read(held.at, held.size, piece.bytes)) {
        // Taken as a failure of the helper: the section is written again in turn.
        s.stopped.store(true, std::memory_order_relaxed);
        std::lock_guard guard(lock_);
        s.lost = true;
        changed_.notify_all();
        return false;
    }
    return true;
}

bool SectionsBeside::take(qsizetype row)
{
    const std::vector<Section*> parts = sectionsAt(row);
    if (parts.empty())
        return false;
    ReportRunState& state = state_;
    if (StartOf(state, *kind_) != parts.front()->start || !parts.front()->output->fits()) {
        // Made for another start than the walk's: written again in turn.
        for (Section* s : parts)
            letGo(*s);
        return false;
    }
    std::vector<Section*> added;
    for (size_t k = 0; k < parts.size(); ++k) {
        Section& s = *parts[k];
        if (k > 0 && !drawsTrees(s))
            continue;
        {
            std::lock_guard guard(lock_);
            s.taken = true;
            changed_.notify_all();
        }
        tellProgress(s);
        s.output->splice([&](MadePiece& piece) { return next(s, piece); });
        tellProgress(s);
        if (!state.active()) {
            stop();
            return true;
        }
        bool failed = false;
        {
            std::lock_guard guard(lock_);
            failed = s.failed || s.lost;
        }
        if (failed) {
            // Taken out again and written again in turn, where its error is reported: the whole
            // section, or the trees from this maker's run on.
            for (size_t j = k; j < parts.size(); ++j)
                letGo(*parts[j]);
            s.output->undo();
            if (added.empty())
                return false;
            goOnAfter(added);
            qint32 from = 0;
            {
                std::lock_guard guard(lock_);
                from = s.runs->starts[size_t(s.part)];
            }
            DrawTreesFrom(state, from);
            return true;
        }
        s.output->finish();
        added.push_back(&s);
    }
    goOnAfter(added);
    return true;
}

void SectionsBeside::goOnAfter(const std::vector<Section*>& added)
{
    ReportRunState& state = state_;
    const Section& first = *added.front();
    const Section& s = *added.back();
    TextState& text = state.out->state();
    text.CurrentFontBold = s.out.state().CurrentFontBold;
    text.CurrentFontItalic = s.out.state().CurrentFontItalic;
    text.CurrentFontUnderline = s.out.state().CurrentFontUnderline;
    // The switches as the section leaves them: it began from the walk's (the links the output
    // does not make stay as the walk has them).
    const NameSwitches walkNames = state.text->names;
    ContextSwitches::of(s.text).applyTo(*state.text);
    if (!state.text->output().OutputToHTML)
        state.text->names.HTMLNameLinks = walkNames.HTMLNameLinks;
    if (!state.text->output().OutputToPDF)
        state.text->names.PDFNameLinks = walkNames.PDFNameLinks;
    state.text->dates.weekdayInForce = s.text.dates.weekdayInForce;
    state.text->dates.inSentences = s.text.dates.inSentences;
    state.text->dates.bothDateTypes = s.text.dates.bothDateTypes;
    PageState& page = state.pageState;
    page.SectionNumber = first.page.SectionNumber;
    page.SectionStartPage = first.page.SectionStartPage;
    page.RunningSectionTitle = first.page.RunningSectionTitle;
    page.ContinuedHeading = first.page.ContinuedHeading;
    page.ContinuedHeadingIndent = first.page.ContinuedHeadingIndent;
    for (const Section* part : added) {
        for (const QString& line : std::as_const(part->notices))
            if (state.layout->hooks().notice)
                state.layout->hooks().notice(line);
        state.indexes->addNoticesOf(part->index);
    }
}

} // namespace rw
