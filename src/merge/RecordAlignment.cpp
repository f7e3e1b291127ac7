/*
 * Puts repeated blocks of an incoming record into project order by working on its rendered lines.
 * The three public methods decide from the stored list fields which groups are worth it; shuffle
 * then pairs the blocks of each group, asks Needed whether the order is off and has ReorderBlocks
 * move them. The groups are handled one after another on the same lines, with block positions
 * taken from the renderer's line maps. Only a text that changed goes to the rewriter.
 */
#include "merge/RecordAlignment.h"

#include "display/DisplayContext.h"
#include "merge/Equivalence.h"
#include "merge/NameScore.h"
#include "merge/RecordComparison.h"
#include "merge/RecordRewrite.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Tags that pair only when the years agree as well. The blanks at the ends and between the tags
// are part of the format, since Listed searches for a tag with a blank on both sides and would
// miss one without.
const QString RepeatedEvents = QStringLiteral(
    " ADOP BLES CENS EDUC EMIG GRAD IMMI IDNO NATI NATU OCCU DSCR PROP RELI RESI RETI SSN TITL "
    "WILL DIVF ENGA MARB MARC MARL MARS EVEN ");
// Tags that pair only when their identifying text agrees; EVEN has the same rule but is tested by
// name in shuffle.
const QString DescribedEvents =
    QStringLiteral(" CAST EDUC IDNO NATI NATU OCCU DSCR PROP SSN TITL ");

bool Listed(const QString& list, const QString& tag)
{
    return list.contains(u' ' + tag + u' ');
}

// Two or more entries in a list field.
bool Several(QStringView list)
{
    return list.count(ListSep) >= 2;
}

// Reordering is needed when a paired block from the second on follows one paired higher (or,
// for events, is paired with the first project event).
bool Needed(const std::vector<AlignedBlock>& blocks, bool firstPartnerCounts)
{
    for (size_t k = 1; k < blocks.size(); ++k) {
        if (blocks[k].partner <= 0)
            continue;
        // Partners 2, 1 need reordering by the neighbour test. With firstPartnerCounts, 2, 0, 1
        // does too, although the block just before the 1 is unpaired.
        if ((firstPartnerCounts && blocks[k].partner == 1) ||
            blocks[k - 1].partner > blocks[k].partner)
            return true;
    }
    return false;
}

} // namespace

// The blocks must be in line order and follow one another without gaps, as lines between them
// would not be copied. The function works on its own copy of them and marks a block it has moved
// ahead with -1. Partners 3, 0, 1, 2 come out as 1, 2, 3, 0: the lower partners move ahead of the
// 3, and the unpaired block keeps its place behind it.
QStringList ReorderBlocks(const QStringList& lines, std::vector<AlignedBlock> blocks)
{
    if (blocks.empty())
        return lines;
    auto countOf = [&](qint64 first) {
        qint64 n = 1;
        while (first + n - 1 < lines.size() && !lines[first + n - 1].startsWith(u"1 "))
            ++n;
        return n;
    };
    QStringList out;
    const qint64 start = blocks.front().firstLine;
    for (qint64 k = 1; k < start; ++k)
        out << lines[k - 1];
    auto emitBlock = [&](const AlignedBlock& b) {
        for (qint64 k = 0; k < countOf(b.firstLine); ++k)
            out << lines[b.firstLine - 1 + k];
    };
    for (size_t e = 0; e < blocks.size(); ++e) {
        if (blocks[e].partner == 0) {
            emitBlock(blocks[e]);
            continue;
        }
        if (blocks[e].partner < 0)
            continue;
        for (;;) {
            // 0 can stand for none found because the search starts at e + 1.
            size_t lowest = 0;
            for (size_t k = e + 1; k < blocks.size(); ++k)
                if (blocks[k].partner > 0 && blocks[k].partner < blocks[e].partner &&
                    (lowest == 0 || blocks[k].partner < blocks[lowest].partner))
                    lowest = k;
            if (lowest == 0)
                break;
            emitBlock(blocks[lowest]);
            blocks[lowest].partner = -1;
        }
        emitBlock(blocks[e]);
    }
    // The last block in the original order, wherever it was written, marks where the untouched
    // tail begins.
    const AlignedBlock& last = blocks.back();
    for (qint64 k = last.firstLine + countOf(last.firstLine); k <= lines.size(); ++k)
        out << lines[k - 1];
    return out;
}

RecordAligner::RecordAligner(RecordStore& store, const MergeData& data)
    : store_(store), data_(data), renderer_(std::make_unique<MergeRenderer>(store)),
      equivalence_(std::make_unique<MergeEquivalence>(store.slot(1), store.slot(0), data)),
      rewriter_(std::make_unique<RecordRewriter>(store, data)),
      display_(std::make_unique<DisplayContext>(store))
{
}

// Defined here because the header only forward-declares the types that the unique_ptr members
// delete.
RecordAligner::~RecordAligner() = default;

bool RecordAligner::IndiRecordShuffle(Row m, Row p)
{
    const IndiRecord& a = store_.slot(1).IndiRecords[m];
    const IndiRecord& b = store_.slot(0).IndiRecords[p];
    return shuffle(MergeKind::Indi, m, p,
                   Several(a.EventRows.view()) && Several(b.EventRows.view()),
                   Several(a.MediaRows.view()) && Several(b.MediaRows.view()),
                   Several(a.FamsRows.view()) && Several(b.FamsRows.view()),
                   Several(a.FamcRows.view()) && Several(b.FamcRows.view()), false);
}

bool RecordAligner::FamRecordShuffle(Row m, Row p)
{
    const FamRecord& a = store_.slot(1).FamRecords[m];
    const FamRecord& b = store_.slot(0).FamRecords[p];
    return shuffle(MergeKind::Fam, m, p, Several(a.EventRows.view()) && Several(b.EventRows.view()),
                   Several(a.MediaRows.view()) && Several(b.MediaRows.view()), false, false,
                   Several(a.ChildIds.view()) && Several(b.ChildIds.view()));
}

bool RecordAligner::SourRecordShuffle(Row m, Row p)
{
    const SourceRecord& a = store_.slot(1).SourceRecords[m];
    const SourceRecord& b = store_.slot(0).SourceRecords[p];
    return shuffle(MergeKind::Source, m, p, false,
                   Several(a.MediaRows.view()) && Several(b.MediaRows.view()), false, false, false);
}

bool RecordAligner::shuffle(MergeKind kind, Row m, Row p, bool events, bool media, bool fams,
                            bool famc, bool chil)
{
    if (!events && !media && !fams && !famc && !chil)
        return false;
    // The project text is not needed yet; this render fills the line maps that theirs refers to.
    renderer_->render(0, kind, p);
    const QString text = renderer_->render(1, kind, m);
    const MergeLineMaps& mine = renderer_->context().lineMaps[1];
    const MergeLineMaps& theirs = renderer_->context().lineMaps[0];
    QStringList lines = text.split(CrLf);
    // The closing line break leaves an empty last entry. It is dropped here and added again by the
    // final join, so that an unmoved record equals text.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // The year of an event from its block's DATE line (the maps are written without dates).
    auto yearAt = [&](const QStringList& text, qint64 line) {
        for (qint64 k = line; k < text.size() && !text[k].startsWith(u"1 "); ++k)
            if (text[k].startsWith(u"2 DATE "))
                return DateYear(*display_, text[k].mid(7));
        // Two undated events both give 0 and so agree on the year.
        return qint32(0);
    };
    if (events) {
        QStringList projectLines = renderer_->render(0, kind, p).split(CrLf);
        renderer_->render(1, kind, m);
        std::vector<AlignedBlock> blocks;
        std::vector<char> taken(theirs.events.size(), 0);
        for (const EventLineMapEntry& e : mine.events) {
            AlignedBlock b{e.line, 0};
            for (size_t j = 0; j < theirs.events.size(); ++j) {
                const EventLineMapEntry& f = theirs.events[j];
                if (taken[j] || e.tag != f.tag)
                    continue;
                // With CENS events of 1900 and 1910 as the first two project events, an incoming
                // one of 1910 passes over the first and takes partner 2.
                if (Listed(RepeatedEvents, e.tag) &&
                    yearAt(lines, e.line) != yearAt(projectLines, f.line))
                    continue;
                if ((e.tag == u"EVEN" || Listed(DescribedEvents, e.tag)) &&
                    e.identifying != f.identifying)
                    continue;
                taken[j] = 1;
                b.partner = qint32(j) + 1;
                break;
            }
            blocks.push_back(b);
        }
        if (Needed(blocks, true))
            lines = ReorderBlocks(lines, blocks);
    }
    // The line numbers from the maps still hold after the events have moved, since reordering a
    // run keeps its length and the lines around it.
    if (media) {
        auto agree = [](const QString& a, const QString& b) {
            return a.isEmpty() || b.isEmpty() || a == b;
        };
        std::vector<AlignedBlock> blocks;
        std::vector<char> taken(theirs.media.size(), 0);
        for (const MediaLineMapEntry& e : mine.media)
            blocks.push_back({e.line, 0});
        // Full agreement is paired off in the first pass, so that a looser match cannot take its
        // partner. An empty field agrees with anything, so the second pass accepts a link with
        // just one matching or missing field.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t k = 0; k < mine.media.size(); ++k) {
                if (blocks[k].partner)
                    continue;
                const MediaLineMapEntry& e = mine.media[k];
                for (size_t j = 0; j < theirs.media.size(); ++j) {
                    const MediaLineMapEntry& f = theirs.media[j];
                    const int agreeing = agree(e.fileName, f.fileName) + agree(e.title, f.title) +
                                         agree(e.date, f.date);
                    if (!taken[j] && (pass == 0 ? agreeing == 3 : agreeing >= 1)) {
                        taken[j] = 1;
                        blocks[k].partner = qint32(j) + 1;
                        break;
                    }
                }
            }
        if (Needed(blocks, false))
            lines = ReorderBlocks(lines, blocks);
    }
    auto links = [&](const std::vector<LineMapEntry>& a, const std::vector<LineMapEntry>& b,
                     MergeKind target) {
        std::vector<QStringView> mineIds, theirIds;
        for (const LineMapEntry& e : a)
            mineIds.push_back(e.id);
        for (const LineMapEntry& e : b)
            theirIds.push_back(e.id);
        const std::vector<qint32> partners =
            equivalence_->FirstEquivalents(target, mineIds, theirIds);
        std::vector<AlignedBlock> blocks;
        // The + 1 turns a zero-based index into a partner number, where 0 is kept for none.
        for (size_t k = 0; k < a.size(); ++k)
            blocks.push_back({a[k].line, partners[k] + 1});
        if (Needed(blocks, false))
            lines = ReorderBlocks(lines, blocks);
    };
    if (fams)
        links(mine.fams, theirs.fams, MergeKind::Fam);
    if (famc)
        links(mine.famc, theirs.famc, MergeKind::Fam);
    if (chil)
        links(mine.chil, theirs.chil, MergeKind::Indi);
    const QString shuffled = lines.join(CrLf) + CrLf;
    if (shuffled == text)
        return false;
    rewriter_->MergeReplaceRecord(1, kind, m, shuffled);
    return true;
}

} // namespace rw
