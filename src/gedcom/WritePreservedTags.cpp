// Preserved lines: GEDCOM lines of an imported file that the reader did not understand, kept in
// TagRecords groups and given back on export. A group goes out once per export: right after the
// line it stood under (its context line "(level tag value)"), else at the end of its structure,
// else (the export driver) as a note record at the end of the file. In a rendering the lines go
// into the record's text like any other, and the rendering keeps its own note of what it gave
// back, so rendering a record twice gives the same text.
#include "gedcom/WriteSupport.h"

namespace rw {

namespace {

bool TagWritten(WriteContext& c, Row row)
{
    if (c.writingFile)
        return c.t().TagRecords[row].Written != 0;
    return size_t(row) < c.renderedTags.size() && c.renderedTags[size_t(row)];
}

void MarkTagWritten(WriteContext& c, Row row)
{
    if (c.writingFile) {
        c.t().TagRecords[row].Written = FlagTrue;
        return;
    }
    if (c.renderedTags.size() <= size_t(row))
        c.renderedTags.resize(size_t(row) + 1);
    c.renderedTags[size_t(row)] = true;
}

// Writes the lines of one group as found. lastLine empty: called at the end of a structure at
// level; otherwise called after lastLine was written.
void SaveInlineTags(WriteContext& c, Row row, const QString& lastLine, int level)
{
    if (c.mergeModes() || c.settings.unknownTags == 0)
        return;
    const TagRecord& group = c.t().TagRecords[row];
    bool fromPending = c.target == TargetRootweave;
    QString context;
    const QString wanted = u'(' + lastLine + u')';
    const QString lines = group.Lines.toString();
    for (QStringView line : QStringView(lines).split(u"\r\n")) {
        if (line.startsWith(u'(')) {
            context = line.toString();
            context.replace(QStringLiteral("@@"), QStringLiteral("@"));
            continue;
        }
        if (lastLine.isEmpty()) {
            if (!((context.startsWith(u"(0") && level == 0) || level > 0))
                continue;
        } else {
            if (context != wanted)
                continue;
            if (fromPending) {
                const QStringView lineLevel = line.left(qMax<qsizetype>(0, line.indexOf(u' ')));
                c.out.writeRawLine(lineLevel.toString() + QStringLiteral(" _RTWV_FROM ") +
                                  group.Origin.toString());
                fromPending = false;
            }
        }
        c.out.writeRawLine(line);
        MarkTagWritten(c, row);
    }
}

} // namespace

void CheckForInlineTags(WriteContext& c, QStringView tagRows)
{
    if (tagRows.isEmpty())
        return;
    const bool enabled =
        c.target == TargetRootweave ||
        (!c.flags.mergeAnalysisMode && c.settings.unknownTags == 1 && !c.minimal());
    if (!enabled)
        return;
    Trap(
        c, "CheckForInlineTags", [&] { return QStringList{tagRows.toString()}; },
        [&] {
            const QString lastLine = c.out.lastLine().toString();
            ForEachRow(c.t().TagRecords, tagRows, [&](Row r) {
                if (!TagWritten(c, r))
                    SaveInlineTags(c, r, lastLine, -999);
            });
        });
}

void SaveTags(WriteContext& c, int level, QStringView tagRows)
{
    if (c.mergeModes() || tagRows.isEmpty())
        return;
    Trap(
        c, "SaveTags", [&] { return Args(level, tagRows); },
        [&] {
            ForEachRow(c.t().TagRecords, tagRows, [&](Row r) {
                if (TagWritten(c, r))
                    return;
                const TagRecord& group = c.t().TagRecords[r];
                if (c.settings.unknownTags == 2) {
                    MarkTagWritten(c, r);
                    SaveTextString(c, level == 0 ? 1 : level, u"NOTE",
                                   QStringLiteral("RTWV_PRESERVED_TAG [") + group.Origin.toString() +
                                       u']' + group.Lines.toString());
                } else if (c.settings.unknownTags == 1) {
                    SaveInlineTags(c, r, QString(), level);
                }
            });
        });
}

} // namespace rw
