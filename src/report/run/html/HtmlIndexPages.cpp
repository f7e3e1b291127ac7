#include "report/run/html/HtmlIndexPages.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlTarget.h"
#include "platform/SideBySide.h"
#include "report/indexes/IndexSections.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/layout/SectionHeadings.h"
#include "report/options/SectionList.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include <QSet>

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>

namespace rw {

namespace {

// Helpers enough for the index sections to be made while the narratives are written (which
// have helpers of their own).
constexpr unsigned DefaultHelpers = 2;

constexpr qint16 IndexCodes[] = {
    IndividualIndexSection, PlaceIndexSection,        AtlasSection,
    NameDerivationsSection, RelationshipPathsSection, OccupationIndexSection,
    CausesOfDeathSection,   DateIndexSection,         AnniversaryIndexSection,
};

bool IsIndexCode(qint16 code)
{
    return std::find(std::begin(IndexCodes), std::end(IndexCodes), code) != std::end(IndexCodes);
}

HtmlTarget& SiteTarget(ReportRunState& state)
{
    return static_cast<HtmlTarget&>(*state.target);
}

// What a section's text begins from, as the walk's thread has it: a section made beside is
// taken only when the walk reaches its row with the same.
struct IndexPageStart {
    qint32 number = 0; // the number its heading takes
    float points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint16 indent = 0;

    bool operator==(const IndexPageStart&) const = default;
};

IndexPageStart StartOf(ReportRunState& state)
{
    const TextState& text = state.out->state();
    return {state.pageState.SectionNumber, SiteTarget(state).fontSize(),
            text.CurrentFontBold,          text.CurrentFontItalic,
            text.CurrentFontUnderline,     state.site->HTMLIndentLevel};
}

// The rows of index sections that have a page of their own, each section once.
std::vector<qsizetype> IndexRows(const ReportRunState& state)
{
    std::vector<qsizetype> rows;
    QSet<qint16> seen;
    QSet<qint16> twice;
    for (qsizetype i = 0; i < state.sections.size(); ++i) {
        const SectionEntry& row = state.sections.rows[size_t(i)];
        if (!row.isStandard() || !IsIndexCode(row.DEFAULT))
            continue;
        if (seen.contains(row.DEFAULT))
            twice.insert(row.DEFAULT);
        seen.insert(row.DEFAULT);
        rows.push_back(i);
    }
    // A section listed twice writes its page twice: made in turn, as it always was.
    std::erase_if(rows, [&](qsizetype i) {
        const qint16 code = state.sections.rows[size_t(i)].DEFAULT;
        return twice.contains(code) || !state.present(code);
    });
    return rows;
}

} // namespace

// Everything one section is made over, its own or copied from the walk's as they were when
// the walk began; and the pieces of its pages that wait for the walk.
struct HtmlIndexPages::Section {
    Section(ReportRunState& state, qsizetype row_, qint32 number)
        : row(row_), code(state.sections.rows[size_t(row_)].DEFAULT),
          heading(state.heading(state.sections.rows[size_t(row_)])),
          pageName(SectionPageName(state, row_)), start(StartOf(state)), text(*state.text),
          words(state.phrases, state.options, run.errorReporter()),
          names(words, text, state.names->hooks()), maker(HtmlSite::pageMaker(*state.site)),
          target(*maker, [&walk = SiteTarget(state)](
                             QChar kind, QStringView to) { return walk.resolve(kind, to); }),
          out(run, state.output, target), page(state.pageState), layout(out, page, state.options),
          index(text, run, state.request.customFilesFolder)
    {
        start.number = number;
        run.flags().processActive = true;
        run.setTextLookup(state.run.textLookup());
        text.nameMemo = {}; // each remembers the names it makes itself
        text.adoptionTree = nullptr;
        names.setOutput(state.names->output());
        out.state() = state.out->state();
        out.hooks().NoPicFile = state.out->hooks().NoPicFile;
        target.setFontSize(start.points);
        page.SectionNumber = number;
        page.RunningSectionTitle = heading;
        layout.setPhrases(&state.phrases);
        const qint16 mainSize =
            state.options.ReportFontSize > 0 ? state.options.ReportFontSize : 10;
        layout.hooks().setMainFontSize = [this, mainSize] { out.AttSetFontSize(mainSize); };
        layout.hooks().notice = [this](const QString& line) { notices << line; };
        index.copyPreparedFrom(*state.indexes);
        index.layout = &layout;
        index.words = &words;
        index.names = &names;
        index.stopped = &stopped;
        index.sectionHeading = [this, &phrases = state.phrases](const QString& title) {
            PrintSectionHeading(layout, phrases, title, title);
        };
    }

    const qsizetype row;
    const qint16 code;
    const QString heading;
    const QString pageName;
    IndexPageStart start;

    RunContext run; // quiet: an error is met again on the walk's thread, and reported there
    SentenceContext text;
    RelationshipWords words;
    RelationshipNames names;
    std::unique_ptr<HtmlSite> maker;
    HtmlTarget target;
    AttPrimitives out;
    PageState page;
    PageLayout layout;
    IndexRun index;
    QStringList notices; // the page layout's, for the run's report
    std::atomic<bool> stopped{false};

    // Under the owner's lock.
    std::deque<HtmlSite::MadePiece> pieces; // made, not yet added to the site
    bool done = false;
    bool failed = false;
};

bool HtmlIndexPagesWanted(const ReportRunState& state, unsigned threads)
{
    return threads != 1 && state.site && state.target && state.indexes && state.text &&
           state.names && state.target->siteTarget() && state.indexes->layout;
}

HtmlIndexPages::HtmlIndexPages(ReportRunState& state, unsigned threads) : state_(state)
{
    const std::vector<qsizetype> rows = IndexRows(state);
    if (rows.empty())
        return;
    // Every link a section makes is resolved from tables that are complete from here on.
    FillHtmlLinkTables(state);
    // The section numbers the headings will take: the contents number every section, and the
    // headings count with them.
    const qsizetype all = ContentsEntries(state, FirstNumberedRow(state)).size();
    for (const qsizetype row : rows) {
        const qint32 number = qint32(1 + all - ContentsEntries(state, row).size());
        auto section = std::make_unique<Section>(state, row, number);
        section->maker->sendPiecesTo(
            [this, s = section.get()](HtmlSite::MadePiece piece) { hold(*s, std::move(piece)); });
        sections_.push_back(std::move(section));
    }
    pool_ = std::make_unique<TaskPool>(
        unsigned(SideBySideThreads(sections_.size(), threads == 0 ? DefaultHelpers : threads)));
    if (pool_->threads() == 0) {
        sections_.clear(); // no helper: every section is written in its turn
        return;
    }
    for (const auto& section : sections_)
        pool_->post([this, s = section.get()] { make(*s); });
}

HtmlIndexPages::~HtmlIndexPages()
{
    stop();
    pool_.reset();
}

void HtmlIndexPages::stop()
{
    for (const auto& section : sections_)
        section->stopped.store(true, std::memory_order_relaxed);
    std::lock_guard guard(lock_);
    changed_.notify_all();
}

void HtmlIndexPages::make(Section& s)
{
    bool made = false;
    if (!s.stopped.load(std::memory_order_relaxed)) {
        const quint64 errorsBefore = s.run.errorReporter().errorsSeen();
        try {
            s.target.beginSitePage(s.pageName, s.heading);
            WriteIndexSection(s.index, s.code, s.heading);
            s.target.closePage();
            made = s.index.active() && s.run.errorReporter().errorsSeen() == errorsBefore;
        } catch (...) {
            made = false;
        }
    }
    std::lock_guard guard(lock_);
    s.done = true;
    s.failed = !made;
    changed_.notify_all();
}

// On the section's helper: a piece waits while the pieces held for the walk are at their bound,
// unless it is its section's only one (so the section the walk waits for always goes on).
void HtmlIndexPages::hold(Section& s, HtmlSite::MadePiece piece)
{
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] {
        return s.stopped.load(std::memory_order_relaxed) || s.pieces.empty() ||
               held_ + size_t(piece.bytes.size()) <= HeldBytes;
    });
    if (s.stopped.load(std::memory_order_relaxed))
        return;
    // A piece is made in room for more; held, it takes no more than its bytes.
    if (piece.bytes.capacity() > piece.bytes.size() + piece.bytes.size() / 8)
        piece.bytes = QByteArray(piece.bytes.constData(), piece.bytes.size());
    held_ += size_t(piece.bytes.size());
    s.pieces.push_back(std::move(piece));
    changed_.notify_all();
}

bool HtmlIndexPages::next(Section& s, HtmlSite::MadePiece& piece)
{
    std::unique_lock guard(lock_);
    // The walk's thread keeps answering Cancel while it waits.
    while (!changed_.wait_for(guard, std::chrono::milliseconds(50),
                              [&] { return s.done || !s.pieces.empty(); })) {
        guard.unlock();
        GoDoEvents(state_.run);
        const bool active = state_.active();
        guard.lock();
        if (!active)
            return false;
    }
    if (s.pieces.empty())
        return false;
    piece = std::move(s.pieces.front());
    s.pieces.pop_front();
    held_ -= size_t(piece.bytes.size());
    changed_.notify_all();
    return true;
}

bool HtmlIndexPages::take(qsizetype row)
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [row](const auto& s) { return s->row == row; });
    if (found == sections_.end())
        return false;
    Section& s = **found;
    ReportRunState& state = state_;
    if (StartOf(state) != s.start) {
        // Made for another start than the walk's: written again in turn.
        s.stopped.store(true, std::memory_order_relaxed);
        std::lock_guard guard(lock_);
        changed_.notify_all();
        return false;
    }
    HtmlTarget& target = SiteTarget(state);
    QString open; // a page begun and not yet ended
    target.addPagesMadeBy(s.target, [&](HtmlSite::MadePiece& piece) {
        if (!next(s, piece))
            return false;
        open = piece.last ? QString() : piece.name;
        return true;
    });
    if (!state.active()) {
        stop();
        return true;
    }
    bool failed = false;
    {
        std::lock_guard guard(lock_);
        failed = s.failed;
    }
    if (failed) {
        // Ended as begun; the section is written again in turn, where its error is reported.
        if (!open.isEmpty())
            state.site->addMadePiece({open, QByteArray(), false, true});
        return false;
    }
    TextState& text = state.out->state();
    text.CurrentFontBold = s.out.state().CurrentFontBold;
    text.CurrentFontItalic = s.out.state().CurrentFontItalic;
    text.CurrentFontUnderline = s.out.state().CurrentFontUnderline;
    PageState& page = state.pageState;
    page.SectionNumber = s.page.SectionNumber;
    page.SectionStartPage = s.page.SectionStartPage;
    page.RunningSectionTitle = s.page.RunningSectionTitle;
    page.ContinuedHeading = s.page.ContinuedHeading;
    page.ContinuedHeadingIndent = s.page.ContinuedHeadingIndent;
    for (const QString& line : std::as_const(s.notices))
        if (state.layout->hooks().notice)
            state.layout->hooks().notice(line);
    state.indexes->addNoticesOf(s.index);
    return true;
}

} // namespace rw
