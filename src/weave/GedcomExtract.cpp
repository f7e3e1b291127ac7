/*
 * Renders one record through the GEDCOM writer and turns such a text into indented lines, some of
 * which lead on to other records. RenderRecordText picks the writer function by kind; ExtractLines
 * cuts a text into lines, and MarkPointer passes those whose value is an id between @ signs to
 * ResolvePointer. That looks the id up in the table its tag implies and fills in the line's target
 * and name.
 */
#include "weave/GedcomExtract.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "gedcom/writer/GedcomExport.h"
#include "gedcom/writer/WriteRecordText.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"
#include "weave/RecordTitles.h"

namespace rw {

namespace {

constexpr int IndentPerLevel = 5;

// Linear search from row 1 by exact id; the first match wins and 0 means none.
Row SubmitterRow(const SlotTables& t, QStringView id)
{
    for (Row r = 1; r <= t.SubmRecords.count(); ++r)
        if (t.SubmRecords[r].Id.view() == id)
            return r;
    return 0;
}

// The record a pointer of this tag leads to, with its kind and the name shown for it.
bool ResolvePointer(DisplayContext& d, QStringView tag, QStringView id, ExtractLine& line)
{
    const RecordStore& store = d.store();
    const SlotTables& t = d.active();
    Row row = 0;
    char16_t table = 0; // a shared record's table, named by its title
    if (tag == u"FAMS" || tag == u"FAMC") {
        row = store.GetFTableInd(id);
        line.targetKind = ExtractKind::Family;
        if (row > 0)
            line.name = GetFamName(d, row, IdMode::Never);
    } else if (tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL" || tag == u"ASSO" ||
               tag == u"ALIA") {
        row = store.GetITableInd(id);
        line.targetKind = ExtractKind::Individual;
        if (row > 0)
            line.name = GetName(d, row, IdMode::Never);
    } else if (tag == u"SOUR") {
        row = store.GetSTableInd(id);
        line.targetKind = ExtractKind::Source;
        table = SourceRecord::Letter;
    } else if (tag == u"REPO") {
        row = store.GetRTableInd(id);
        line.targetKind = ExtractKind::Repository;
        table = RepoRecord::Letter;
    } else if (tag == u"NOTE") {
        row = store.GetNTableInd(id);
        line.targetKind = ExtractKind::Note;
        table = NoteRecord::Letter;
    } else if (tag == u"SUBM" || tag == u"ANCI" || tag == u"DESI") {
        row = SubmitterRow(t, id);
        line.targetKind = ExtractKind::Submitter;
        table = SubmRecord::Letter;
    }
    // Families and individuals have their name by now; the shared kinds get their title here, or
    // an empty name when there is none.
    if (table != 0 && row > 0)
        line.name = SharedRecordTitle(t, table, row).value_or(QString());
    // Reached for an unhandled tag as well as for an id not found. The kind set above is undone,
    // so the line stays a plain one with targetRow still 0.
    if (row <= 0) {
        line.targetKind = -1;
        line.name.clear();
        return false;
    }
    line.targetRow = row;
    line.name = QStringLiteral(" = ") + line.name;
    return true;
}

void MarkPointer(DisplayContext& d, ExtractLine& line)
{
    if (!line.text.contains(u'@'))
        return;
    // For "1 FAMS @F12@" the tokens are level, tag and value, and F12 is looked up. Trimming first
    // drops the indentation, whose blanks would otherwise yield empty tokens and shift these
    // positions.
    const QStringList tokens = line.text.trimmed().split(u' ');
    if (tokens.size() < 3)
        return;
    const QString& value = tokens[2];
    // A lone "@" both starts and ends with the sign, so the length is tested too; the id length
    // below would otherwise become -1.
    if (value.size() < 2 || !value.startsWith(u'@') || !value.endsWith(u'@'))
        return;
    ResolvePointer(d, tokens[1], QStringView(value).mid(1, value.size() - 2), line);
}

} // namespace

QString ExtractViewWord(qint16 kind)
{
    switch (kind) {
    case ExtractKind::Individual:
        return QStringLiteral("Individual");
    case ExtractKind::Family:
        return QStringLiteral("Family");
    case ExtractKind::Note:
        return QStringLiteral("Note");
    case ExtractKind::Source:
        return QStringLiteral("Source");
    case ExtractKind::Repository:
        return QStringLiteral("Repository");
    case ExtractKind::Submitter:
        return QStringLiteral("Submitter");
    default:
        return {};
    }
}

QString RenderRecordText(DisplayContext& d, const EditorSettings& settings, qint16 kind, Row row)
{
    RenderContext r(d.store(), d.reporter());
    r.settings = ExportSettingsFrom(settings);
    r.dates = &d.parser();
    void (*render)(RenderContext&, int, Row, int) = nullptr;
    // Each case sets the writer and the buffer kind as a pair, since the text is read back from
    // the buffer of that kind.
    HoldKind hold = HoldKind::Individual;
    switch (kind) {
    case ExtractKind::Individual:
        render = HoldINDIRec, hold = HoldKind::Individual;
        break;
    case ExtractKind::Family:
        render = HoldFAMRec, hold = HoldKind::Family;
        break;
    case ExtractKind::Note:
        render = HoldNOTERec, hold = HoldKind::Note;
        break;
    case ExtractKind::Source:
        render = HoldSOURRec, hold = HoldKind::Source;
        break;
    case ExtractKind::Repository:
        render = HoldREPORec, hold = HoldKind::Repository;
        break;
    case ExtractKind::Submitter:
        render = HoldSUBMRec, hold = HoldKind::Submitter;
        break;
    default:
        return {};
    }
    render(r, 0, row, 0);
    return r.buffers.element(hold, 0);
}

std::vector<ExtractLine> ExtractLines(DisplayContext& d, const QString& recordText)
{
    QStringList pieces = recordText.split(QStringLiteral("\r\n"));
    // Two lines, each ended by CR LF, split into three pieces, the last one empty. An empty text
    // gives a single empty piece, so no lines result.
    pieces.removeLast(); // the text ends with CR LF
    std::vector<ExtractLine> lines;
    lines.reserve(size_t(pieces.size()));
    for (const QString& piece : pieces) {
        ExtractLine line;
        const qsizetype blank = piece.indexOf(u' ');
        const int level = blank > 0 ? QStringView(piece).left(blank).toInt() : 0;
        // "2 DATE 1900" gets ten blanks in front. A piece with no blank, or starting with one, is
        // left as it is; a level that is not a number counts as 0.
        line.text = blank > 0 ? QString(IndentPerLevel * std::max(level, 0), u' ') + piece : piece;
        if (!lines.empty())
            MarkPointer(d, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace rw
