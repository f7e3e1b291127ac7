/*
 * Turns one store record into GEDCOM text in memory by running an export record writer on a
 * temporary GedcomWriter. Each Hold function passes its kind and a small lambda to Render, which
 * builds a WriteContext from the RenderContext and does the work inside Trap. Results go back
 * through the RenderContext: the text into one buffer element, plus the target, the written tag
 * groups and, in merge analysis, the line maps of the active slot. The target and tag groups
 * describe only the latest rendering, so read them before starting another.
 */
#include "gedcom/writer/WriteRecordText.h"

#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// HoldKind values are sparse and cannot index the seven buffer rows directly: Submitter is 24 but
// lands in row 5. Parts takes the default, row 6.
int BufferIndex(HoldKind kind)
{
    switch (kind) {
    case HoldKind::Individual:
        return 0;
    case HoldKind::Family:
        return 1;
    case HoldKind::Note:
        return 2;
    case HoldKind::Source:
        return 3;
    case HoldKind::Repository:
        return 4;
    case HoldKind::Submitter:
        return 5;
    default:
        return 6;
    }
}

// Which merge line maps a record kind resets before it renders (the others are left alone).
bool ResetsAllMaps(HoldKind kind)
{
    return kind == HoldKind::Individual || kind == HoldKind::Family;
}

template <class Write>
void Render(RenderContext& r, const char* procedure, int target, HoldKind kind, int element,
            const QStringList& args, Write&& write)
{
    GedcomWriter out(ExportCharSet::Unicode);
    WriteContext c(r.store, out, r.reporter);
    c.target = target;
    c.settings = r.settings;
    c.flags = r.flags;
    c.flags.gedExportActive = false;
    c.dates = r.dates;
    Trap(
        c, procedure, [&] { return args; },
        [&] {
            r.lastTarget = target;
            // Looked up before anything is cleared: a bad element throws here, leaving buffers and
            // line maps untouched, though lastTarget has already changed.
            QString& text = r.buffers.element(kind, element);
            text.clear();
            const bool wholeRecord = kind != HoldKind::Parts;
            MergeLineMaps& maps = r.lineMaps[size_t(r.store.ActiveSlot())];
            // A Parts rendering skips this reset, so the slot's maps keep what earlier renderings
            // put there.
            if (wholeRecord && c.flags.mergeAnalysisMode) {
                if (ResetsAllMaps(kind))
                    maps.clear();
                else
                    maps.media.clear();
            }
            if (c.flags.mergeAnalysisMode)
                c.lineMaps = &maps;
            write(c);
            // A record writer reports its own error and returns normally, so the text taken here
            // can stop short at the line that failed.
            text = out.takeText();
            r.renderedTags = std::move(c.renderedTags);
        });
}

QStringList RowArgs(int target, Row row, int element)
{
    return {QString::number(target), QString::number(row), QString::number(element)};
}

} // namespace

QString& GedHoldBuffers::element(HoldKind kind, int element)
{
    // Checked before the cast to size_t, which would turn a negative element into a huge index.
    if (element < 0 || element > 2)
        throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
    return buffers_[size_t(BufferIndex(kind))][size_t(element)];
}

void HoldINDIRec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldINDIRec", target, HoldKind::Individual, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveINDIRec(c, row); });
}

void HoldFAMRec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldFAMRec", target, HoldKind::Family, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveFAMRec(c, row); });
}

void HoldSOURRec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldSOURRec", target, HoldKind::Source, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveSOURRec(c, row); });
}

void HoldREPORec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldREPORec", target, HoldKind::Repository, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveREPORec(c, row); });
}

void HoldNOTERec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldNOTERec", target, HoldKind::Note, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveNOTERec(c, row); });
}

void HoldSUBMRec(RenderContext& r, int target, Row row, int element)
{
    Render(r, "HoldSUBMRec", target, HoldKind::Submitter, element, RowArgs(target, row, element),
           [&](WriteContext& c) { SaveSUBMRec(c, row); });
}

} // namespace rw
