// Preserved and unknown tags: the lines no branch handled, kept as groups of TagRecords and hung
// on the nearest structure that can own them, and the two forms in which this program's own
// GEDCOM files carry such groups (a NOTE "RTWV_PRESERVED_TAG [program]..." inside the owner, a
// note record "@RTWV_UNK_TAG_n@" for groups without one), read back into groups.
//
// A group's lines are joined by CR LF. A line in parentheses is a context line: an ancestor of
// the kept lines as it stood in the file. Every other line is a kept line, level first.
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

namespace {

constexpr QStringView PreservedTagMark = u"RTWV_PRESERVED_TAG";
constexpr QStringView OwnPreservedTagMark = u"RTWV_PRESERVED_TAG [RTWV]";
constexpr QStringView CrLf = u"\r\n";
constexpr QStringView NoteTag = u"NOTE";
constexpr QStringView UnknownTagMark = u"RTWV_UNK_TAG";

// The structures that may own a group: those that take NOTE lines.
bool CanAddNote(qint16 context)
{
    switch (context) {
    case CtxIndi:
    case CtxFam:
    case CtxSpouseLink:
    case CtxChildLink:
    case CtxAsso:
    case CtxSource:
    case CtxMedia:
    case CtxName:
    case CtxCitation:
    case CtxEvent:
    case CtxPlace:
    case CtxSourceData:
    case CtxRepo:
    case CtxChange:
    case CtxSubm:
    case CtxHead:
    case CtxSubn:
    case CtxRepoCite:
        return true;
    default:
        return false;
    }
}

// The structure a path entry opened can own a group: one that takes NOTE lines, or a note itself
// (a note record, or one written in place, which is written back with the lines below it). A
// pointer to a note record is a link whose lines belong to the structure above it.
bool CanOwnGroup(const GedPathEntry& e)
{
    if (e.Context != CtxNote)
        return CanAddNote(e.Context);
    const QStringView value = e.Value.view();
    return e.IsXrefLine || !(value.size() >= 2 && value.startsWith(u'@') && value.endsWith(u'@'));
}

// The tag list of the structure a path entry opened; nullptr for a row the table does not hold.
Text* TagListOf(SlotTables& s, const GedPathEntry& owner)
{
    const Row r = owner.Row;
    auto in = [r](auto& table) -> Text* { return table.holds(r) ? &table[r].TagRows : nullptr; };
    switch (owner.Context) {
    case CtxIndi:
        return in(s.IndiRecords);
    case CtxFam:
        return in(s.FamRecords);
    case CtxSpouseLink:
        return in(s.FamsLinkRecords);
    case CtxChildLink:
        return in(s.FamcLinkRecords);
    case CtxAsso:
        return in(s.AssoRecords);
    case CtxSource:
        return in(s.SourceRecords);
    case CtxMedia:
        return in(s.MediaRecords);
    case CtxName:
        return in(s.NameRecords);
    case CtxCitation:
        return in(s.CiteRecords);
    case CtxEvent:
        return in(s.EventRecords);
    case CtxPlace:
        return in(s.PlaceDetailRecords);
    case CtxSourceData:
        return in(s.SourceDataRecords);
    case CtxRepo:
        return in(s.RepoRecords);
    case CtxChange:
        return in(s.ChanRecords);
    case CtxSubm:
        return in(s.SubmRecords);
    case CtxHead:
        return &s.Head.TagRows;
    case CtxSubn:
        return &s.Subn.TagRows;
    case CtxRepoCite:
        return in(s.RepoCiteRecords);
    case CtxNote:
        return in(s.NoteRecords);
    default:
        return nullptr;
    }
}

// Position of the next CR LF from `from`, -1 when there is none.
qsizetype IndexOfLineBreak(QStringView text, qsizetype from)
{
    qsizetype i = text.indexOf(u'\r', from);
    while (i >= 0 && (i + 1 >= text.size() || text[i + 1] != u'\n'))
        i = text.indexOf(u'\r', i + 1);
    return i;
}

// Appends one GEDCOM line to a group's lines, in parentheses when it is a context line. A value
// holding CR LF goes on in CONT lines one level down, so that every stored line has its level.
void AddToNSTags(Text& lines, bool context, int level, QStringView tag, QStringView value)
{
    char16_t digits[12];
    auto levelText = [&digits](int n) {
        int i = 12;
        do {
            digits[--i] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0 && i > 0);
        return QStringView(digits + i, 12 - i);
    };
    auto append = [&](int lineLevel, QStringView lineTag, QStringView piece) {
        if (!lines.isEmpty())
            lines.append(CrLf);
        if (context)
            lines.append(u"(");
        lines.append(levelText(lineLevel));
        lines.append(u" ");
        const QStringView kept = TrimmedEnd(piece);
        if (kept.isEmpty()) {
            lines.append(TrimmedEnd(lineTag));
        } else {
            lines.append(lineTag);
            lines.append(u" ");
            lines.append(kept);
        }
        if (context)
            lines.append(u")");
    };
    qsizetype from = 0;
    for (bool first = true;; first = false) {
        const qsizetype end = IndexOfLineBreak(value, from);
        const QStringView piece = value.mid(from, end < 0 ? value.size() - from : end - from);
        if (first)
            append(level, tag, piece);
        else
            append(level + 1, u"CONT", piece);
        if (end < 0)
            break;
        from = end + 2;
    }
}

// The lines after the program name of a group read back: after "]", one separator (a blank or
// CR LF) when there is one.
QStringView LinesAfterBracket(QStringView text, qsizetype close)
{
    QStringView rest = text.mid(close + 1);
    if (rest.startsWith(CrLf))
        return rest.mid(2);
    if (rest.startsWith(u' '))
        return rest.mid(1);
    return rest;
}

Notice ByTagNotice(const std::vector<std::pair<QString, qint64>>& byTag)
{
    QStringList tags;
    for (const auto& [tag, count] : byTag)
        tags << tag + u' ' + QString::number(count);
    return Notice(QStringLiteral("By tag: %1.")).arg(tags.join(u", "));
}

// The processing report's line on the unrecognised lines that were not kept, with their tags,
// and the import option that would take them in: the editor keeps them as they are; the report
// program, which keeps none, can show their text as notes.
Notice DroppedLinesNotice(const DroppedLines& dropped, ImportOptionsOwner owner)
{
    Notice why;
    if (dropped.preserving)
        why = Notice(QStringLiteral("Lines with unrecognised tags left out: %1. No record or "
                                    "structure above them can keep them."));
    else if (owner == ImportOptionsOwner::ReportProgram)
        why = Notice(QStringLiteral(
            "Lines with unrecognised tags left out: %1. List their tags under \"Process as NOTE "
            "Tags...\" in the import options to show their text as notes."));
    else
        why = Notice(QStringLiteral("Lines with unrecognised tags left out: %1. The import "
                                    "option \"Preserve unrecognized tags\" keeps them."));
    return why.arg(dropped.total).then(ByTagNotice(dropped.byTag));
}

// The processing report's line on the unrecognised lines kept: they stay with their records and
// go back out with an export, but no window of the editor shows them as data.
Notice KeptLinesNotice(const KeptLines& kept)
{
    return Notice(QStringLiteral("Lines with unrecognised tags kept: %1. The editor does not "
                                 "show them in its windows; they stay with their records and "
                                 "are written back when the project is exported as GEDCOM."))
        .arg(kept.total)
        .then(ByTagNotice(kept.byTag));
}

QString TagOfKey(TagKey key)
{
    QString tag;
    for (; key != 0; key >>= 8)
        tag.prepend(QChar(char16_t(key & 0xFF)));
    return tag;
}

} // namespace

std::vector<std::pair<QString, qint64>> TagLineCounts::byTag() const
{
    std::vector<std::pair<QString, qint64>> out;
    out.reserve(keyed_.size() + other_.size());
    for (const auto& [key, count] : keyed_)
        out.emplace_back(TagOfKey(key), count);
    for (const auto& [tag, count] : other_)
        out.emplace_back(tag, count);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return out;
}

namespace {

} // namespace

Row GedcomParser::newTagRow(Text origin)
{
    RecordTable<TagRecord>& rows = t().TagRecords;
    const Row row = rows.append();
    rows[row].Origin = std::move(origin);
    return row;
}

// Shared with the header's field or the _RTWV_FROM value: a group takes no copy of its own.
Text GedcomParser::tagSourceProgram() const
{
    if (preserved_.sourceOverride)
        return preserved_.sourceProgram;
    return store_.active().Head.SourceSystem;
}

// True when the line is used up.
bool GedcomParser::readPreservedTagNote()
{
    if (line_.key == Tk("NOTE") && line_.level >= 1 && HoldsText(line_.value, PreservedTagMark)) {
        recordNoteText_.clear();
        if (HoldsText(line_.value, OwnPreservedTagMark))
            return true;
        const Row row = newTagRow(Text());
        // A group read back is complete: a kept line that follows starts a group of its own.
        preserved_.newBlock = true;
        const QStringView value = line_.value;
        const qsizetype close = value.indexOf(u']');
        const qsizetype open = value.indexOf(u'[');
        if (close < 0 || open < 0 || open > close)
            return true;
        TagRecord& group = t().TagRecords[row];
        group.Origin = value.mid(open + 1, close - open - 1);
        group.Lines = LinesAfterBracket(value, close);
        group.ContextText = parent().Tag.view();
        group.ContextNumber = parent().Row;
        return true;
    }
    if (line_.level != 0 || QStringView(line_.value) != NoteTag ||
        !HoldsText(line_.tag, UnknownTagMark))
        return false;
    const bool ownForm = HoldsText(line_.tag, u"@RTWV_UNK_TAG");
    if (!ownForm && !HoldsText(line_.tag, u"RTWV_UNK_TAG_"))
        return false;
    // A note record of groups without an owner ends the open record like any level-0 line.
    place_.inDefinition = false;
    closeOpenRecords();
    preserved_.newBlock = true;
    const QString text = std::move(recordNoteText_);
    recordNoteText_.clear();
    const Row row = newTagRow(Text());
    if (!ownForm)
        return true; // a file being merged: its groups without owner are not taken in
    // The text is CR LF, "[program]", CR LF and the lines; a group without a program name has
    // no bracket line.
    QStringView body = text;
    if (body.startsWith(CrLf))
        body = body.mid(2);
    TagRecord& group = t().TagRecords[row];
    if (!body.startsWith(u'[')) {
        group.Lines = body;
        return true;
    }
    const qsizetype close = body.indexOf(u']');
    if (close < 0)
        return true;
    group.Origin = body.mid(1, close - 1);
    group.Lines = LinesAfterBracket(body, close);
    return true;
}

// At the end of the file: the counts of the unrecognised lines kept and left out go to the
// report. A rebuild reads the project's own lines back, which tell the user nothing new.
void GedcomParser::finishPreservedTags()
{
    if (preserved_.kept.total() > 0) {
        load_.kept = {preserved_.kept.total(), preserved_.kept.byTag()};
        if (!load_.RebuildActive)
            load_.notices << KeptLinesNotice(load_.kept);
    }
    if (preserved_.dropped.total() > 0) {
        load_.dropped = {preserved_.dropped.total(), preserved_.dropped.byTag(), preservesTags_};
        load_.notices << DroppedLinesNotice(load_.dropped, load_.OptionsOwner);
    }
    preserved_.newBlock = true;
}

void GedcomParser::keepUnhandledLine()
{
    if (line_.tag == u"_RTWV_FROM") {
        // Written before each group of this program's own files: the group's program, and the
        // start of a new group.
        preserved_.sourceProgram = line_.value;
        preserved_.sourceOverride = true;
        preserved_.newBlock = true;
        return;
    }
    const int level = line_.level;
    SlotTables& s = t();
    // A line kept takes the lines below it along, whatever they are.
    const auto counted = [this, level] {
        preserved_.kept.add(line_.key, line_.tag);
        if (preserved_.keptBelow < 0)
            preserved_.keptBelow = level;
    };
    if (level == 0) {
        counted();
        const Row row = newTagRow(tagSourceProgram());
        AddToNSTags(s.TagRecords[row].Lines, false, 0, line_.tag, line_.value);
        preserved_.blockLevel = 0;
        preserved_.newBlock = false;
        preserved_.inUnknownRecord = true;
        return;
    }
    // A line above the first of the open group stands under another structure.
    if (!preserved_.newBlock && level >= preserved_.blockLevel) {
        counted();
        AddToNSTags(s.TagRecords[s.TagRecords.count()].Lines, false, level, line_.tag, line_.value);
        return;
    }
    int owner = level - 1;
    while (owner >= 0 && !CanOwnGroup(path_[size_t(owner)]))
        --owner;
    if (owner < 0) {
        if (record().Tag.view() == u"HEAD") {
            counted();
            const Row row = newTagRow(tagSourceProgram());
            TagRecord& group = s.TagRecords[row];
            group.Lines = QStringLiteral("(0 HEAD)");
            AddToNSTags(group.Lines, false, level, line_.tag, line_.value);
            group.ContextText = parent().Tag.view();
            AppendListEntry(s.Head.TagRows, row);
            preserved_.blockLevel = level;
            preserved_.newBlock = false;
        } else if (preserved_.inUnknownRecord && s.TagRecords.count() > 0) {
            counted();
            AddToNSTags(s.TagRecords[s.TagRecords.count()].Lines, false, level, line_.tag,
                        line_.value);
            preserved_.newBlock = false;
        } else {
            preserved_.dropped.add(line_.key, line_.tag); // nothing above it can keep it
        }
        return;
    }
    counted();
    const Row row = newTagRow(tagSourceProgram());
    TagRecord& group = s.TagRecords[row];
    for (int i = 0; i < level; ++i) {
        const GedPathEntry& e = path_[size_t(i)];
        if (e.IsXrefLine)
            AddToNSTags(group.Lines, true, i, e.Value, e.Tag);
        else
            AddToNSTags(group.Lines, true, i, e.Tag, e.Value);
    }
    group.ContextText = parent().Tag.view();
    group.ContextNumber = parent().Row;
    AddToNSTags(group.Lines, false, level, line_.tag, line_.value);
    if (Text* list = TagListOf(s, path_[size_t(owner)]))
        AppendListEntry(*list, row);
    preserved_.blockLevel = level;
    preserved_.newBlock = false;
}

} // namespace rw
