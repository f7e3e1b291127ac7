#include "textedit/BatchRepairs.h"

#include "textedit/LineEditor.h"

namespace rw::textedit {

namespace {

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

// The share of a batch's steps done, told once per percent.
class BatchProgress {
public:
    BatchProgress(const BatchControl& control, qint64 steps)
        : control_(control), steps_(qMax<qint64>(steps, 1))
    {
    }

    bool stopped() const { return control_.stop && control_.stop(); }

    void reached(qint64 step)
    {
        const int percent = int(qMin<qint64>(100, step * 100 / steps_));
        if (percent != told_ && control_.progress)
            control_.progress(told_ = percent);
    }

private:
    const BatchControl& control_;
    qint64 steps_;
    int told_ = -1;
};

} // namespace

FindingTest DateFindings(const GedDocument& doc)
{
    return [&doc](LineNo row, QString& line, QString& proposal) {
        return IsLineFinding(doc, row, CheckKind::BadDate, NameForm::Full, &line, &proposal);
    };
}

FindingTest NameFindings(const GedDocument& doc, NameForm form)
{
    return [&doc, form](LineNo row, QString& line, QString& proposal) {
        return IsLineFinding(doc, row, CheckKind::BadName, form, &line, &proposal);
    };
}

FindingTest MissingFileFindings(const GedDocument& doc, QString replacement)
{
    return
        [&doc, replacement = std::move(replacement)](LineNo row, QString& line, QString& proposal) {
            if (!IsLineFinding(doc, row, CheckKind::MissingFile, NameForm::Full, &line))
                return false;
            proposal = replacement;
            return true;
        };
}

FixCount FixAll(LineEditor& editor, const FindingTest& isFinding, const BatchControl& control)
{
    FixCount count;
    const GedDocument& doc = editor.document();
    // The lines a walk can pass, the ones the batch makes aside.
    BatchProgress progress(control, doc.lineCount());
    {
        const BatchStep step(editor);
        QString line, proposal;
        qint64 walked = 0;
        for (LineNo row = doc.first(); row && !progress.stopped();
             row = editor.stepFrom(row, 1, false)) {
            progress.reached(++walked);
            if (doc.line(row).Deleted || !isFinding(row, line, proposal))
                continue;
            editor.selectLine(row);
            editor.CurrentLine = row;
            if (line == proposal)
                continue;
            // The new line stands just before the one it replaces: the walk goes on after both.
            if (editor.replace(line, proposal, true))
                ++count.changed;
            else
                ++count.refused;
            row = editor.SelStart;
        }
    }
    editor.SetSelect(editor.SelStart, false);
    editor.EditMessage.clear();
    return count;
}

int DeleteAllFindings(LineEditor& editor, CheckKind kind, NameForm form,
                      const BatchControl& control)
{
    // Deleting only marks lines, so going on from each finding of the tables as they stand at
    // the start gives what searching again from the first line would.
    const BatchStep step(editor);
    int deleted = 0;
    const std::vector<Finding> findings = RunCheck(editor.document(), editor.links(), kind, form);
    BatchProgress progress(control, qint64(findings.size()));
    for (size_t i = 0; i < findings.size() && !progress.stopped(); ++i) {
        progress.reached(qint64(i) + 1);
        if (editor.deleteWithDeeperLines(findings[i].row))
            ++deleted;
    }
    return deleted;
}

int DeleteAllMatching(LineEditor& editor, const QString& text, bool caseSensitive,
                      const BatchControl& control)
{
    const BatchStep step(editor);
    const GedDocument& doc = editor.document();
    // The lines read from the file stand in their rows' order: a row tells how far the search
    // has come through them.
    BatchProgress progress(control, doc.lineCount());
    int deleted = 0;
    for (LineNo row = editor.findString(0, false, text, caseSensitive); row && !progress.stopped();
         row = editor.findString(1, false, text, caseSensitive)) {
        progress.reached(row);
        if (editor.deleteWithDeeperLines(row))
            ++deleted;
    }
    return deleted;
}

} // namespace rw::textedit
