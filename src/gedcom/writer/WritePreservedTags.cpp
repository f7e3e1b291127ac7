// Preserved lines: GEDCOM lines of an imported file that the reader did not understand, kept in
// TagRecords groups and given back on export. A group goes out once per export: right after the
// line it stood under (its context line "(level tag value)"), else at the end of its structure,
// else (the export driver) as a note record at the end of the file. In a rendering the lines go
// into the record's text like any other, and the rendering keeps its own note of what it gave
// back, so rendering a record twice gives the same text.
//
// The lines are written as they were read, long ones continued on CONC lines; the line writer's
// encoding puts them into the export's character set with every other line. In the own dialect each
// group given back is headed by a _RTWV_FROM line naming the program it came from, which the reader
// takes back as the group's origin and as the start of a group.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

constexpr QStringView CrLf = u"\r\n";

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

// Reads a line with each doubled at sign taken as one, so that a stored line and a written one
// compare alike whichever of them doubled its at signs.
class AtSignReader {
public:
    explicit AtSignReader(QStringView s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    char16_t next()
    {
        const char16_t ch = s_[i_++].unicode();
        if (ch == u'@' && i_ < s_.size() && s_[i_] == u'@')
            ++i_;
        return ch;
    }

private:
    QStringView s_;
    qsizetype i_ = 0;
};

bool SameLine(QStringView stored, QStringView written)
{
    AtSignReader a(stored);
    AtSignReader b(written);
    while (!a.atEnd() && !b.atEnd())
        if (a.next() != b.next())
            return false;
    return a.atEnd() && b.atEnd();
}

// An event line's occurred mark: "1 BIRT Y" stands for the same event as "1 BIRT", which
// some targets write for it.
QStringView WithoutOccurredMark(QStringView line)
{
    return line.endsWith(u" Y") && line.count(u' ') == 2 ? line.chopped(2) : line;
}

// True when the context line "(" line ")" names the line written last, with or without the
// occurred mark that the target's event lines write, so that a group read back from one export
// stands where it stood in that export.
bool ContextIsLine(QStringView context, QStringView line)
{
    if (context.size() < 2 || !context.endsWith(u')'))
        return false;
    const QStringView stored = context.mid(1, context.size() - 2);
    return SameLine(stored, line) ||
           SameLine(WithoutOccurredMark(stored), WithoutOccurredMark(line));
}

// Calls f(line) for each CR LF separated line of text.
template <class F> void ForEachStoredLine(QStringView text, F&& f)
{
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\r', from);
        while (end >= 0 && (end + 1 >= text.size() || text[end + 1] != u'\n'))
            end = text.indexOf(u'\r', end + 1);
        const qsizetype stop = end < 0 ? text.size() : end;
        f(text.mid(from, stop - from));
        if (end < 0)
            break;
        from = end + 2;
    }
}

// "2 _RTWV_FROM FTM": the origin of a group, at the level of its first line written.
void WriteOrigin(WriteContext& c, QStringView firstLine, QStringView origin)
{
    const qsizetype blank = firstLine.indexOf(u' ');
    QString line = firstLine.left(blank < 0 ? 0 : blank).toString() + QStringLiteral(" _RTWV_FROM");
    if (!origin.isEmpty())
        line += u' ' + origin.toString();
    c.out.writeRawLine(line);
}

// A kept line as stored. One that may pass the length of a GEDCOM line goes on in CONC lines,
// which the reader joins back into the stored line.
void WriteKeptLine(WriteContext& c, QStringView line)
{
    const qsizetype levelEnd = line.indexOf(u' ');
    const qsizetype tagEnd = levelEnd > 0 ? line.indexOf(u' ', levelEnd + 1) : -1;
    bool isLevel = false;
    const int level = levelEnd > 0 ? line.left(levelEnd).toInt(&isLevel) : 0;
    if (line.size() <= MaxGedcomValue / 2 || !isLevel || tagEnd < 0) {
        c.out.writeRawLine(line);
        return;
    }
    c.out.WriteGEDCOMRecord(level, line.mid(levelEnd + 1, tagEnd - levelEnd - 1),
                            line.mid(tagEnd + 1));
}

// The line of a context line "(3 DATA)" when it is a DATA line at level or deeper. A DATA line
// holds nothing but the lines below it, and the writers leave it out when they have none of
// theirs to give: lines kept below it that go out at the end of the structure take it with them,
// or they would stand below whatever line came last.
QStringView ContainerOfContext(QStringView context, int level)
{
    const QStringView line =
        context.size() >= 2 ? context.mid(1, context.size() - 2) : QStringView();
    const qsizetype blank = line.indexOf(u' ');
    bool isLevel = false;
    const int at = blank > 0 ? line.left(blank).toInt(&isLevel) : -1;
    return isLevel && at >= level && line.mid(blank + 1) == u"DATA" ? line : QStringView();
}

int LevelOf(QStringView line)
{
    const qsizetype blank = line.indexOf(u' ');
    return line.left(blank < 0 ? line.size() : blank).toInt();
}

// A PHON, EMAIL, FAX or WWW line: the reader fills an address's places with them in the order
// it meets them, so one kept beyond those places goes out after the ones written.
bool IsContactLine(QStringView line)
{
    const qsizetype blank = line.indexOf(u' ');
    const QStringView rest = blank < 0 ? QStringView() : line.mid(blank + 1);
    const QStringView tag = rest.left(rest.indexOf(u' ') < 0 ? rest.size() : rest.indexOf(u' '));
    return tag == u"PHON" || tag == u"EMAIL" || tag == u"FAX" || tag == u"WWW";
}

// A kept line of GEDCOM 7's null pointer ("1 CHIL @VOID@"): its tag, or empty for another line.
QStringView NullPointerTag(QStringView line)
{
    if (!line.endsWith(u" @VOID@"))
        return {};
    const qsizetype blank = line.indexOf(u' ');
    const QStringView rest = line.mid(blank + 1).chopped(7);
    return blank > 0 && !rest.isEmpty() && !rest.contains(u' ') ? rest : QStringView();
}

// Writes the lines of one group as found. lastLine empty: called at the end of a structure at
// level; otherwise called after lastLine was written, where a group of contact lines waits for
// the end of its structure.
void SaveInlineTags(WriteContext& c, Row row, QStringView lastLine, int level)
{
    if (!c.writesPreserved() || c.settings.unknownTags == 0)
        return;
    const TagRecord& group = c.t().TagRecords[row];
    bool fromPending = c.target == TargetRootweave;
    QStringView context;
    QStringView container;
    auto write = [&](QStringView line) {
        if (fromPending) {
            WriteOrigin(c, line, group.Origin.view());
            fromPending = false;
        }
        WriteKeptLine(c, line);
    };
    bool waits = false;
    // Another program's file has no null pointer, which it would read as a link to a missing
    // record: the line goes, with the lines below it, and is told as a link left out.
    int leftOutAbove = -1;
    const auto leavesOut = [&](QStringView line) {
        if (leftOutAbove >= 0 && LevelOf(line) > leftOutAbove)
            return true;
        leftOutAbove = -1;
        const QStringView tag = NullPointerTag(line);
        if (c.target == TargetRootweave || tag.isEmpty())
            return false;
        leftOutAbove = LevelOf(line);
        c.missingTargets.note(tag, u"VOID");
        return true;
    };
    ForEachStoredLine(group.Lines.view(), [&](QStringView line) {
        if (waits)
            return;
        if (line.startsWith(u'(')) {
            context = line;
            container =
                lastLine.isEmpty() && level > 0 ? ContainerOfContext(line, level) : QStringView();
            return;
        }
        if (line.isEmpty())
            return;
        if (lastLine.isEmpty()) {
            if (!((context.startsWith(u"(0") && level == 0) || level > 0))
                return;
        } else if (!ContextIsLine(context, lastLine)) {
            return;
        } else if (!TagWritten(c, row) && IsContactLine(line)) {
            waits = true;
            return;
        }
        if (leavesOut(line)) {
            MarkTagWritten(c, row);
            return;
        }
        // The origin names the program of the kept lines: it follows the container, which is
        // one of ours.
        if (!container.isEmpty()) {
            WriteKeptLine(c, container);
            container = {};
        }
        // At the end of a structure a line whose own line above was not written (a link the
        // target left out) would stand levels below the last one: the group goes to the file's
        // end as a note of its own instead.
        if (!TagWritten(c, row) && LevelOf(line) > c.out.lastLevel() + 1) {
            waits = true;
            return;
        }
        write(line);
        MarkTagWritten(c, row);
    });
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
            // Writing moves the line writer's text, so the last line is held apart, with the
            // CONC lines of a long value joined to it as the context line holds it.
            QString lastLine;
            ForEachRow(c.t().TagRecords, tagRows, [&](Row r) {
                if (TagWritten(c, r))
                    return;
                if (lastLine.isEmpty())
                    lastLine = c.out.lastJoinedLine();
                SaveInlineTags(c, r, lastLine, -999);
            });
        });
}

void SaveTags(WriteContext& c, int level, QStringView tagRows)
{
    if (!c.writesPreserved() || tagRows.isEmpty())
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
                                   QStringLiteral("RTWV_PRESERVED_TAG [") +
                                       group.Origin.toString() + u']' + group.Lines.toString());
                } else if (c.settings.unknownTags == 1) {
                    SaveInlineTags(c, r, {}, level);
                }
            });
        });
}

} // namespace rw
