/*
 * Finds the faulty lines and records of a GEDCOM document and moves the editor from one to the
 * next. IsLineFinding judges a single line by itself, and the batch repairs share it with the
 * searches here. RunCheck gathers a whole list of findings: the link kinds start from the rows in
 * LinkTables, the others from a walk over the document. FindFinding picks one finding relative to
 * the selection or a cursor and selects it. Positions count from 1 in list order, and row 0 means
 * no line.
 */
#include "textedit/Checks.h"

#include "core/FileRoutines.h"
#include "textedit/DateChecks.h"
#include "textedit/LineEditor.h"

#include <QDir>
#include <QFileInfo>

namespace rw::textedit {

QString CheckName(CheckKind kind)
{
    switch (kind) {
    case CheckKind::DuplicateRecord:
        return QStringLiteral("duplicate-record");
    case CheckKind::DeadLink:
        return QStringLiteral("dead-link");
    case CheckKind::UnlinkedRecord:
        return QStringLiteral("unlinked-record");
    case CheckKind::ParentlessFamily:
        return QStringLiteral("parentless-family");
    case CheckKind::MissingFile:
        return QStringLiteral("missing-file");
    case CheckKind::BadDate:
        return QStringLiteral("bad-date");
    case CheckKind::BadName:
        return QStringLiteral("bad-name");
    }
    return {};
}

// A relative path is looked up from the folder of the GEDCOM file, not from the working directory:
// "media\a.jpg" beside /trees/x.ged becomes /trees/media/a.jpg. Backslashes are turned first, so
// that paths written on Windows split into folders elsewhere too. An empty value, a folder or a
// hidden file counts as missing.
bool MediaFileExists(const QString& value, const QString& gedcomFile)
{
    QString path = value.trimmed();
    if (path.isEmpty())
        return false;
    path.replace(u'\\', u'/');
    QFileInfo info(path);
    if (info.isRelative())
        info = QFileInfo(QFileInfo(gedcomFile).absoluteDir(), path);
    return info.isFile() && !info.isHidden();
}

namespace {

// Every family record with a CHIL line but neither HUSB nor WIFE. The lines of the record count
// whether or not they are marked deleted, until the deletion is applied.
bool Parentless(const GedDocument& doc, LineNo family)
{
    bool spouse = false, child = false;
    for (LineNo row = doc.next(family); row && doc.level(row) != 0; row = doc.next(row)) {
        if (doc.tagIs(row, u"HUSB") || doc.tagIs(row, u"WIFE"))
            spouse = true;
        else if (doc.tagIs(row, u"CHIL"))
            child = true;
    }
    return child && !spouse;
}

// The findings of rows, given in list order, with their places in the list.
std::vector<Finding> FindingsAt(const GedDocument& doc, const std::vector<LineNo>& rows)
{
    std::vector<Finding> findings;
    findings.reserve(rows.size());
    size_t next = 0;
    qint64 position = 0;
    for (LineNo row = doc.first(); row && next < rows.size(); row = doc.next(row)) {
        ++position;
        if (row == rows[next]) {
            findings.push_back({row, position, doc.constructRec(row)});
            ++next;
        }
    }
    return findings;
}

} // namespace

// Does not look at the Deleted mark; callers skip deleted lines first. `line` and `proposal` may
// be null, and a missing file leaves `proposal` untouched because no repair can be worked out for
// it.
bool IsLineFinding(const GedDocument& doc, LineNo row, CheckKind kind, NameForm nameForm,
                   QString* line, QString* proposal)
{
    switch (kind) {
    case CheckKind::MissingFile:
        // A web or e-mail address is no file to look for.
        if (!doc.tagIs(row, u"FILE") || IsWebAddressMedia(doc.data(row)) ||
            MediaFileExists(doc.data(row).toString(), doc.fileName()))
            return false;
        if (line)
            *line = doc.constructRec(row);
        return true;
    case CheckKind::BadDate: {
        if (!doc.tagIs(row, u"DATE"))
            return false;
        const QString value = doc.data(row).toString();
        if (!DodgyDate(value))
            return false;
        const QString text = doc.constructRec(row);
        const QString fixed = FixDate(value);
        if (line)
            *line = text;
        // When the repaired date is still dodgy, the proposal is the line itself. Equal texts mean
        // "no repair": FixAll then leaves the line alone and RunCheck adds no suggestion.
        if (proposal)
            *proposal = DodgyDate(fixed) ? text : ConstructRec(doc.level(row), u"DATE", fixed);
        return true;
    }
    case CheckKind::BadName:
        return doc.tagIs(row, u"NAME") && NameDisagrees(doc, row, nameForm, line, proposal);
    case CheckKind::DuplicateRecord:
    case CheckKind::DeadLink:
    case CheckKind::UnlinkedRecord:
    case CheckKind::ParentlessFamily:
        break;
    }
    return false;
}

std::vector<Finding> RunCheck(const GedDocument& doc, const LinkTables& links, CheckKind kind,
                              NameForm nameForm)
{
    std::vector<Finding> findings;
    if (kind == CheckKind::DuplicateRecord) {
        // Duplicates come group by group, which need not be list order, so the single pass of
        // FindingsAt does not suit them. The table is indexed by row, with one slot more because
        // row 0 is no line.
        std::vector<qint64> positions(size_t(doc.lineCount()) + 1);
        qint64 position = 0;
        for (LineNo row = doc.first(); row; row = doc.next(row))
            positions[size_t(row)] = ++position;
        for (const std::vector<LineNo>& group : links.duplicates())
            for (const LineNo row : group)
                findings.push_back({row, positions[size_t(row)], doc.constructRec(row)});
        return findings;
    }
    if (kind == CheckKind::DeadLink)
        return FindingsAt(doc, links.deadLinks());
    if (kind == CheckKind::UnlinkedRecord)
        return FindingsAt(doc, links.unlinkedRecords());
    qint64 position = 0;
    for (LineNo row = doc.first(); row; row = doc.next(row)) {
        // Counted before deleted lines are skipped, so positions agree with those of FindingsAt,
        // which counts deleted lines too.
        ++position;
        if (doc.line(row).Deleted)
            continue;
        if (kind == CheckKind::ParentlessFamily) {
            if (doc.level(row) == 0 && IsLinkTag(doc.tagView(row)) &&
                doc.data(row).startsWith(u'F') && Parentless(doc, row))
                findings.push_back({row, position, doc.constructRec(row)});
            continue;
        }
        QString line, proposal;
        if (!IsLineFinding(doc, row, kind, nameForm, &line, &proposal))
            continue;
        QString text = doc.constructRec(row);
        if (kind == CheckKind::BadDate && proposal != line)
            text += QStringLiteral(" (suggested: %1)").arg(proposal);
        else if (kind == CheckKind::BadName)
            text += QStringLiteral(" (the name pieces give: %1)").arg(proposal);
        findings.push_back({row, position, text});
    }
    return findings;
}

// Direction 0 asks for the first finding, a positive one for the next, a negative one for the
// previous. When there is none the result is 0 and the selection stays as it was.
LineNo FindFinding(LineEditor& editor, const LinkTables& links, CheckKind kind, int direction,
                   CheckCursor& cursor, NameForm nameForm)
{
    const GedDocument& doc = editor.document();
    LineNo found = 0;
    if (JudgesLineByLine(kind)) {
        // A walk from the selection to the next finding, so that going from finding to finding
        // reads the file once.
        LineNo from = direction == 0 ? 0 : editor.SelStart ? editor.SelStart : editor.CurrentLine;
        if (from && doc.next(doc.prev(from)) != from)
            from = 0; // a line no longer in the list: as if there were no selection
        // With a starting line the walk begins one step away from it, or the same finding would be
        // found again. Without one, going forward includes the first line and going back finds
        // nothing.
        LineNo row = from            ? editor.stepFrom(from, direction, false)
                     : direction < 0 ? 0
                                     : doc.first();
        for (; row && !found; row = editor.stepFrom(row, direction, false))
            if (!doc.line(row).Deleted && IsLineFinding(doc, row, kind, nameForm))
                found = row;
    } else {
        const std::vector<Finding> findings = RunCheck(doc, links, kind, nameForm);
        int chosen = -1;
        if (kind == CheckKind::DuplicateRecord || kind == CheckKind::ParentlessFamily) {
            int& last =
                kind == CheckKind::DuplicateRecord ? cursor.lastDuplicate : cursor.lastParentless;
            // These kinds step by index in the findings, not by place in the file. The cursor
            // moves only when the new index exists: with three findings and last at 2, going
            // forward finds nothing and keeps 2, so going back gives 1.
            const int at = direction == 0 ? 0 : direction > 0 ? last + 1 : last - 1;
            if ((direction >= 0 || last >= 0) && at >= 0 && at < int(findings.size()))
                chosen = last = at;
        } else {
            const LineNo from = direction == 0    ? 0
                                : editor.SelStart ? editor.SelStart
                                                  : editor.CurrentLine;
            const qint64 start = from ? editor.listPosition(from) : 0;
            // Relies on findings in ascending position. Forward stops at the first one past the
            // start; backward keeps overwriting its choice, ending with the nearest before it. For
            // positions 3, 8, 15 and start 8 that gives 15 and 3.
            for (int i = 0; i < int(findings.size()); ++i) {
                const qint64 position = findings[size_t(i)].position;
                if (direction == 0 || (direction > 0 && position > start)) {
                    chosen = i;
                    break;
                }
                if (direction < 0 && position < start)
                    chosen = i;
            }
        }
        if (chosen >= 0)
            found = findings[size_t(chosen)].row;
    }
    if (!found)
        return 0;
    editor.selectLine(found);
    editor.CurrentLine = found;
    return found;
}

} // namespace rw::textedit
