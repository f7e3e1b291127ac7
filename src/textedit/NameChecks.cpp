/*
 * Compares a NAME value with the piece lines of its record and brings one into line with the
 * other. ReadNameRecord splits the value at its slashes and collects the piece lines;
 * NameFromParts goes the other way and builds the line from the pieces. NameDisagrees only reports
 * a difference, while repairPendingNames edits the document, in the direction given by which
 * pending line is set.
 */
#include "textedit/NameChecks.h"

#include "textedit/LineEditor.h"

namespace rw::textedit {
namespace {

// In the order of NameRecord::Piece, because the index found here is used as a Piece.
const char16_t* const PieceTags[] = {u"NPFX", u"GIVN", u"SPFX", u"SURN", u"NSFX"};

int PieceOf(QStringView tag, NameForm form)
{
    for (int p = 0; p < NameRecord::PieceCount; ++p) {
        if (form == NameForm::Simple && p != NameRecord::Givn && p != NameRecord::Surn)
            continue;
        if (tag.compare(QStringView(PieceTags[p]), Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

QString WithoutBlanks(QString text)
{
    text.remove(u' ');
    return text;
}

} // namespace

bool IsNameSubtag(QStringView tag)
{
    return PieceOf(tag, NameForm::Full) >= 0;
}

// In the full form "Dr. John /van Berg/ Jr." first gives Givn "Dr. John", Surn "van Berg" and Nsfx
// "Jr."; the simple form leaves out the suffix. A value without a slash gives no pieces, and one
// with a single slash gives only Givn.
NameRecord ReadNameRecord(const GedDocument& doc, LineNo nameLine, NameForm form)
{
    NameRecord record;
    record.name = nameLine;
    const QString value = doc.data(nameLine).toString();
    const qsizetype p1 = value.indexOf(u'/');
    if (p1 >= 0) {
        const qsizetype p2 = value.indexOf(u'/', p1 + 1);
        if (p1 > 0)
            record.fromName[NameRecord::Givn] = value.left(p1).trimmed();
        if (p2 > p1 && p2 + 1 < value.size() && form == NameForm::Full)
            record.fromName[NameRecord::Nsfx] = value.mid(p2 + 1).trimmed();
        if (p2 > p1 + 1)
            record.fromName[NameRecord::Surn] = value.mid(p1 + 1, p2 - p1 - 1).trimmed();
    }
    LineNo firstSurn = 0;
    const qint16 level = doc.level(nameLine);
    for (LineNo row = doc.next(nameLine); row; row = doc.next(row)) {
        if (doc.line(row).Deleted)
            continue;
        // The first live line that is not deeper than the NAME line ends the record; after stays 0
        // when the list ends first.
        if (doc.level(row) <= level) {
            record.after = row;
            break;
        }
        const int piece = PieceOf(doc.tagView(row), form);
        if (piece < 0)
            continue;
        record.anyPart = true;
        // Piece lines count at whatever depth below the NAME line, and a later line of the same
        // piece replaces an earlier one.
        record.line[piece] = row;
        record.value[piece] = doc.data(row).toString();
        if (piece == NameRecord::Surn && !firstSurn)
            firstSurn = row;
    }
    using P = NameRecord;
    if (form == NameForm::Full) {
        // The places keep the lines in the order GIVN, SPFX, SURN, NSFX: a new GIVN goes at the
        // prefix line, else at the first SURN line, else at the end of the record.
        record.insertAt[P::Givn] = record.line[P::Spfx] ? record.line[P::Spfx]
                                   : firstSurn          ? firstSurn
                                                        : record.after;
        record.insertAt[P::Surn] = record.line[P::Nsfx] ? record.line[P::Nsfx] : record.after;
        record.insertAt[P::Nsfx] = record.after;
        // The prefixes are told apart from the pieces by the prefix lines.
        QString& surn = record.fromName[P::Surn];
        // The value alone cannot show where a prefix ends. With SPFX "van", "van Berg" splits into
        // "van" and "Berg"; if SPFX says "von" but SURN says "Berg", the split is made from the
        // end and gives the same. When neither fits, the surname stays whole.
        if (record.line[P::Spfx]) {
            const QString& spfx = record.value[P::Spfx];
            if (surn.startsWith(spfx)) {
                record.fromName[P::Spfx] = spfx;
                surn = surn.mid(spfx.size()).trimmed();
            } else if (surn.endsWith(record.value[P::Surn])) {
                record.fromName[P::Spfx] =
                    surn.left(surn.size() - record.value[P::Surn].size()).trimmed();
                surn = record.value[P::Surn];
            }
        }
        QString& givn = record.fromName[P::Givn];
        // The same split for the given name: NPFX "Dr." turns "Dr. John" into "Dr." and "John".
        if (record.line[P::Npfx]) {
            const QString& npfx = record.value[P::Npfx];
            if (givn.startsWith(npfx)) {
                record.fromName[P::Npfx] = npfx;
                givn = givn.mid(npfx.size()).trimmed();
            } else if (givn.endsWith(record.value[P::Givn])) {
                record.fromName[P::Npfx] =
                    givn.left(givn.size() - record.value[P::Givn].size()).trimmed();
                givn = record.value[P::Givn];
            }
        }
    } else {
        record.insertAt[P::Givn] = firstSurn ? firstSurn : record.after;
        record.insertAt[P::Surn] = record.after;
    }
    return record;
}

QString NameFromParts(const GedDocument& doc, const NameRecord& record, NameForm form)
{
    using P = NameRecord;
    QString value;
    if (form == NameForm::Full) {
        if (!record.value[P::Npfx].isEmpty())
            value = record.value[P::Npfx] + u' ';
        value += record.value[P::Givn];
        const QString& spfx = record.value[P::Spfx];
        const QString& surn = record.value[P::Surn];
        // At most one of the two is filled in the second case, so they are joined without a blank.
        // With neither, " //" marks the missing surname.
        if (!spfx.isEmpty() && !surn.isEmpty())
            value += QStringLiteral(" /") + spfx + u' ' + surn + u'/';
        else if (!spfx.isEmpty() || !surn.isEmpty())
            value += QStringLiteral(" /") + spfx + surn + u'/';
        else
            value += QStringLiteral(" //");
        if (!record.value[P::Nsfx].isEmpty())
            value += u' ' + record.value[P::Nsfx];
    } else {
        value = record.value[P::Givn];
        value += record.value[P::Surn].isEmpty()
                     ? QStringLiteral(" //")
                     : QStringLiteral(" /") + record.value[P::Surn] + u'/';
    }
    // Without a given name the value starts with the blank set before the slash.
    while (value.startsWith(u' '))
        value.remove(0, 1);
    return ConstructRec(doc.level(record.name), doc.tag(record.name), value);
}

bool NameDisagrees(const GedDocument& doc, LineNo nameLine, NameForm form, QString* current,
                   QString* rebuilt)
{
    const NameRecord record = ReadNameRecord(doc, nameLine, form);
    // Without piece lines there is nothing to compare, and current and rebuilt are left untouched.
    if (!record.anyPart)
        return false;
    const QString fromParts = NameFromParts(doc, record, form);
    const QString now = doc.constructRec(nameLine);
    if (current)
        *current = now;
    if (rebuilt)
        *rebuilt = fromParts;
    return WithoutBlanks(now) != WithoutBlanks(fromParts);
}

void LineEditor::repairPendingNames()
{
    // A pending NAME line takes precedence: its value then updates the pieces, and only a pending
    // piece line on its own rebuilds the NAME line.
    const bool fromParts = PendingNameLine == 0 && PendingNamePartLine > 0;
    LineNo name = PendingNameLine > 0 ? PendingNameLine : PendingNamePartLine;
    PendingNameLine = PendingNamePartLine = 0;
    // Goes back from a piece line to the nearest live NAME line before it.
    while (name && (doc_.line(name).Deleted || !doc_.tagIs(name, u"NAME")))
        name = doc_.prev(name);
    if (!name)
        return;
    const NameForm form = NameFixMode == 1 ? NameForm::Simple : NameForm::Full;
    const NameRecord record = ReadNameRecord(doc_, name, form);
    if (!record.anyPart)
        return;
    if (fromParts) {
        const QString rebuilt = NameFromParts(doc_, record, form);
        // An equal line is not changed, so no needless edit is made.
        if (rebuilt != doc_.constructRec(name))
            changeLine(name, rebuilt);
    } else {
        const int level = doc_.level(name) + 1;
        for (int p = 0; p < NameRecord::PieceCount; ++p) {
            // An empty piece changes nothing: when the value loses its suffix, the NSFX line stays
            // as it is.
            const QString& piece = record.fromName[p];
            if (piece.isEmpty() || piece == record.value[p])
                continue;
            const QString text = ConstructRec(qint16(level), PieceTags[p], piece);
            // Only GIVN, SURN and NSFX can be added. The prefixes get a value in ReadNameRecord
            // only when their line exists, so they take the first branch.
            if (record.line[p])
                changeLine(record.line[p], text);
            else if ((p == NameRecord::Givn || p == NameRecord::Surn || p == NameRecord::Nsfx) &&
                     record.insertAt[p])
                makeLine(text, record.insertAt[p], 0);
        }
    }
    // Drops a mark that the edits above may have set, so that a repair does not call for another.
    PendingNameLine = PendingNamePartLine = 0;
}

} // namespace rw::textedit
