// Record line alignment: the elements an incoming record holds several times (events, media
// links, FAMS and FAMC links, CHIL links) are put into the order of its matched project record,
// so that the two compare line by line. Whole blocks move, within the run of their kind; an
// element without a counterpart stays after the block that preceded it. The record is stored
// again (slot 1) only when its text changed.
#pragma once

#include "merge/MergeData.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace rw {

class RecordStore;
class MergeRenderer;
class RecordRewriter;
class MergeEquivalence;
class DisplayContext;

// One block of a kind: its first line (1 = the record's level-0 line) and its partner on the
// project side (0 none).
struct AlignedBlock {
    qint64 firstLine = 0;
    qint32 partner = 0;
};

// The lines with the paired blocks in the order of their partners.
QStringList ReorderBlocks(const QStringList& lines, std::vector<AlignedBlock> blocks);

class RecordAligner {
public:
    RecordAligner(RecordStore& store, const MergeData& data);
    ~RecordAligner();
    // Each answers whether the incoming record was stored anew.
    bool IndiRecordShuffle(Row incoming, Row project);
    bool FamRecordShuffle(Row incoming, Row project);
    bool SourRecordShuffle(Row incoming, Row project);

private:
    bool shuffle(MergeKind kind, Row incoming, Row project, bool events, bool media, bool fams,
                 bool famc, bool chil);

    RecordStore& store_;
    const MergeData& data_;
    std::unique_ptr<MergeRenderer> renderer_;
    std::unique_ptr<MergeEquivalence> equivalence_;
    std::unique_ptr<RecordRewriter> rewriter_;
    std::unique_ptr<DisplayContext> display_;
};

} // namespace rw
