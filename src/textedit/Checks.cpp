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

std::vector<Finding> RunCheck(const GedDocument& doc, const LinkTables& links, CheckKind kind,
                              NameForm nameForm)
{
    std::vector<Finding> findings;
    if (kind == CheckKind::DuplicateRecord) {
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
        ++position;
        if (doc.line(row).Deleted)
            continue;
        const qint16 level = doc.level(row);
        QString note;
        bool found = false;
        switch (kind) {
        case CheckKind::ParentlessFamily:
            found = level == 0 && IsLinkTag(doc.tagView(row)) && doc.data(row).startsWith(u'F') &&
                    Parentless(doc, row);
            break;
        case CheckKind::MissingFile:
            // A web or e-mail address is no file to look for.
            found = doc.tagIs(row, u"FILE") && !IsWebAddressMedia(doc.data(row)) &&
                    !MediaFileExists(doc.data(row).toString(), doc.fileName());
            break;
        case CheckKind::BadDate:
            if (doc.tagIs(row, u"DATE") && DodgyDate(doc.data(row).toString())) {
                found = true;
                const QString fixed = FixDate(doc.data(row).toString());
                if (!DodgyDate(fixed))
                    note =
                        QStringLiteral(" (suggested: %1)").arg(ConstructRec(level, u"DATE", fixed));
            }
            break;
        case CheckKind::BadName: {
            QString rebuilt;
            if (doc.tagIs(row, u"NAME") && NameDisagrees(doc, row, nameForm, nullptr, &rebuilt)) {
                found = true;
                note = QStringLiteral(" (the name pieces give: %1)").arg(rebuilt);
            }
            break;
        }
        case CheckKind::DuplicateRecord:
        case CheckKind::DeadLink:
        case CheckKind::UnlinkedRecord:
            break;
        }
        if (found)
            findings.push_back({row, position, doc.constructRec(row) + note});
    }
    return findings;
}

LineNo FindFinding(LineEditor& editor, const LinkTables& links, CheckKind kind, int direction,
                   CheckCursor& cursor, NameForm nameForm)
{
    const std::vector<Finding> findings = RunCheck(editor.document(), links, kind, nameForm);
    int chosen = -1;
    if (kind == CheckKind::DuplicateRecord || kind == CheckKind::ParentlessFamily) {
        int& last =
            kind == CheckKind::DuplicateRecord ? cursor.lastDuplicate : cursor.lastParentless;
        const int at = direction == 0 ? 0 : direction > 0 ? last + 1 : last - 1;
        if ((direction >= 0 || last >= 0) && at >= 0 && at < int(findings.size()))
            chosen = last = at;
    } else {
        const LineNo from = direction == 0    ? 0
                            : editor.SelStart ? editor.SelStart
                                              : editor.CurrentLine;
        const qint64 start = from ? editor.listPosition(from) : 0;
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
    if (chosen < 0)
        return 0;
    const LineNo row = findings[size_t(chosen)].row;
    editor.selectLine(row);
    editor.CurrentLine = row;
    return row;
}

} // namespace rw::textedit
