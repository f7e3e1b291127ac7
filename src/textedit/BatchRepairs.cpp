#include "textedit/BatchRepairs.h"

#include "textedit/LineEditor.h"

namespace rw::textedit {

namespace {

// The searches of Fix All read no link tables.
const LinkTables NoTables;

// One undo step for the whole batch, closed however the batch ends.
class BatchStep {
public:
    explicit BatchStep(LineEditor& editor) : editor_(editor) { editor_.beginBatch(); }
    ~BatchStep() { editor_.endBatch(); }
    BatchStep(const BatchStep&) = delete;
    BatchStep& operator=(const BatchStep&) = delete;

private:
    LineEditor& editor_;
};

} // namespace

FindingStep DateFindings(LineEditor& editor)
{
    return [&editor](int direction, QString& line, QString& proposal) {
        return editor.findDate(direction, &line, &proposal);
    };
}

FindingStep NameFindings(LineEditor& editor, CheckCursor& cursor, NameForm form)
{
    return [&editor, &cursor, form](int direction, QString& line, QString& proposal) {
        const LineNo row =
            FindFinding(editor, NoTables, CheckKind::BadName, direction, cursor, form);
        if (row)
            NameDisagrees(editor.document(), row, form, &line, &proposal);
        return row;
    };
}

FindingStep MissingFileFindings(LineEditor& editor, CheckCursor& cursor, QString replacement)
{
    return [&editor, &cursor, replacement = std::move(replacement)](int direction, QString& line,
                                                                    QString& proposal) {
        const LineNo row = FindFinding(editor, NoTables, CheckKind::MissingFile, direction, cursor);
        if (row) {
            line = editor.document().constructRec(row);
            proposal = replacement;
        }
        return row;
    };
}

FixCount FixAll(LineEditor& editor, const FindingStep& next, const StopRequested& stop)
{
    FixCount count;
    {
        const BatchStep step(editor);
        QString line, proposal;
        for (LineNo row = next(0, line, proposal); row && !stop(); row = next(1, line, proposal)) {
            if (line == proposal)
                continue;
            if (editor.replace(line, proposal, true))
                ++count.changed;
            else
                ++count.refused;
        }
    }
    editor.EditMessage.clear();
    return count;
}

int DeleteAllFindings(LineEditor& editor, CheckKind kind, NameForm form, const StopRequested& stop)
{
    // Deleting only marks lines, so going on from each finding of the tables as they stand at
    // the start gives what searching again from the first line would.
    const BatchStep step(editor);
    int deleted = 0;
    const std::vector<Finding> findings = RunCheck(editor.document(), editor.links(), kind, form);
    for (const Finding& finding : findings) {
        if (stop())
            break;
        if (editor.deleteWithDeeperLines(finding.row))
            ++deleted;
    }
    return deleted;
}

int DeleteAllMatching(LineEditor& editor, const QString& text, bool caseSensitive,
                      const StopRequested& stop)
{
    const BatchStep step(editor);
    int deleted = 0;
    for (LineNo row = editor.findString(0, false, text, caseSensitive); row && !stop();
         row = editor.findString(1, false, text, caseSensitive))
        if (editor.deleteWithDeeperLines(row))
            ++deleted;
    return deleted;
}

} // namespace rw::textedit
