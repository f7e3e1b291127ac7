// Record text renderers: one record, or one part of a record, as GEDCOM text in memory, for the
// record views, the edit dialogs' change tests and the merge comparison. Each renderer runs the
// very writer that the export runs, on a line writer of its own, so the text is line for line
// what an export for the target writes for it (before the character-set encoding).
//
// The buffers: six of one record kind each and the record-parts buffer, three elements each.
// A rendering replaces only the element it names.
#pragma once

#include "gedcom/writer/WriteContext.h"

#include <array>

namespace rw {

enum class HoldKind {
    Individual = 0,
    Family = 1,
    Note = 6,
    Source = 7,
    Repository = 21,
    Submitter = 24,
    Parts = -999
};

class GedHoldBuffers {
public:
    QString& element(HoldKind kind, int element);
    const QString& element(HoldKind kind, int element) const
    {
        return const_cast<GedHoldBuffers*>(this)->element(kind, element);
    }

private:
    std::array<std::array<QString, 3>, 7> buffers_;
};

// What a rendering reads besides the store: the settings and flags the caller sets (merge modes,
// private-as-records), the buffers, and the merge's line maps of each slot.
struct RenderContext {
    RenderContext(RecordStore& store, ReportProgramError& reporter)
        : store(store), reporter(reporter)
    {
    }
    RecordStore& store;
    ReportProgramError& reporter;
    ExportSettings settings;
    WriteFlags flags;
    const DateParserContext* dates = nullptr;
    GedHoldBuffers buffers;
    std::array<MergeLineMaps, 2> lineMaps; // one per slot
    int lastTarget = 0;                    // the target of the last rendering
    // The groups of kept lines (rows of TagRecords) that the last rendering wrote.
    std::vector<bool> renderedTags;
};

// Whole records; row of the active slot; element 0, 1 or 2 (another is a subscript error,
// reported, with nothing rendered).
void HoldINDIRec(RenderContext& r, int target, Row row, int element);
void HoldFAMRec(RenderContext& r, int target, Row row, int element);
void HoldSOURRec(RenderContext& r, int target, Row row, int element);
void HoldREPORec(RenderContext& r, int target, Row row, int element);
void HoldNOTERec(RenderContext& r, int target, Row row, int element);
void HoldSUBMRec(RenderContext& r, int target, Row row, int element);

} // namespace rw
