/*
 * Builds and runs two modal dialogs, one that asks for a project name and one that lists projects
 * or backups. Each static Ask function makes the dialog on the stack, shows it and reads the
 * result before it is destroyed. The result is stored only when acceptDialog gets past its checks,
 * so a cancelled dialog leaves it empty. The list dialog creates either a backup tree or a project
 * list, and its methods pick their branch by testing which pointers are set. After a removal it
 * fills its list again from disk and sets its buttons to match.
 */
#include "ui/weave/main/ProjectDialogs.h"

#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

// The encodings offered, in list order, with their codes.
constexpr struct {
    const char* caption;
    // Kept as the item's data and read back from there, so an answer doesn't depend on the
    // position in the list.
    qint16 code;
} Encodings[] = {{"ANSI", 0}, {"UTF-8", 2}, {"Unicode", 3}};

// The encoding list of the project-name dialog and of Save As, at the entry of `code`.
QComboBox* makeEncodingList(QWidget* parent, qint16 code)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("EncodingList"));
    for (const auto& e : Encodings)
        list->addItem(QString::fromLatin1(e.caption), int(e.code));
    // findData returns -1 for a code that isn't offered, and max turns that into the first entry.
    // Code 3 is found at index 2, while code 1 gives -1 and so selects "ANSI" at index 0.
    list->setCurrentIndex(std::max(0, list->findData(int(code))));
    return list;
}

// The box's own accepted and rejected signals are not connected here. The buttons work through the
// dialog they are handed to, and followChoice later reaches OK through the same registration.
QDialogButtonBox* addButtons(StackedDialog& dialog, QLayout* layout, const QString& ok,
                             const QString& cancel)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    QPushButton* cancelButton = buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    okButton->setObjectName(QStringLiteral("OK"));
    cancelButton->setObjectName(QStringLiteral("Cancel"));
    dialog.setOkButton(okButton);
    dialog.setCancelButton(cancelButton);
    dialog.setEnterButton(okButton);
    layout->addWidget(buttons);
    return buttons;
}

} // namespace

ProjectNameDialog::ProjectNameDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     ProjectNameMode mode, const QString& proposal)
    : StackedDialog(QStringLiteral("ProjectName"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Project Name"))),
      windows_(windows)
{
    const RunContext& run = windows.editor.run;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("ProjectNameText"));
    // An import proposes a file, of which only the last suffix and the folder are dropped:
    // "trees/smith.v2.ged" becomes "smith.v2". A new project's proposal is taken as it is.
    name_->setText(mode == ProjectNameMode::Import ? QFileInfo(proposal).completeBaseName()
                                                   : proposal);
    name_->setMinimumWidth(280);
    form->addRow(run.GuiStr(QStringLiteral("Project Name")), name_);
    encoding_ = makeEncodingList(this, EncodingUtf16LEBom);
    form->addRow(run.GuiStr(QStringLiteral("Project file encoding:")), encoding_);
    layout->addLayout(form);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("ProblemLine"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(problem_);
    addButtons(*this, layout, run.GuiStr(QStringLiteral("OK")),
               run.GuiStr(QStringLiteral("Cancel")));
    // OK waits for a name; typing takes back the message of a name refused.
    const auto follow = [this](const QString& text) {
        // This tests the text untrimmed, so a name of blanks enables OK. acceptDialog trims it and
        // then refuses it.
        okButton()->setEnabled(!text.isEmpty());
        problem_->clear();
    };
    connect(name_, &QLineEdit::textChanged, this, follow);
    // The proposal was set before the signal was connected, so the first state of OK has to be
    // worked out by a direct call.
    follow(name_->text());
    paintColours();
}

// Each early return leaves the dialog open with the text still in place. The answer is stored just
// before unload, so a stored answer means that all the checks were passed.
void ProjectNameDialog::acceptDialog()
{
    const RunContext& run = windows_.editor.run;
    const QString name = name_->text().trimmed();
    // A name that is empty after trimming gets its message here and is not passed to
    // ProjectNameProblem.
    const QString problem = name.isEmpty() ? QStringLiteral("Invalid characters in project name.")
                                           : ProjectNameProblem(name);
    if (!problem.isEmpty()) {
        problem_->setText(run.GuiStr(problem));
        QApplication::beep();
        return;
    }
    // Asked only for a valid name. On any answer but Yes the message line goes on saying that the
    // name exists, until the user types.
    if (ProjectNameTaken(windows_.editor.folders.ProjectsRoot, name)) {
        problem_->setText(run.GuiStr(QStringLiteral("Project name exists.")));
        const QString text = run.GuiStr(QStringLiteral("This action will replace the existing "
                                                       "project file.")) +
                             QStringLiteral("\n\n") +
                             run.GuiStr(QStringLiteral("Are you sure that you wish to proceed?"));
        if (windows_.desktop.message(this, text, run.GuiStr(QStringLiteral("Project Name Exists")),
                                     4, 32) != MessageBoxAnswer::Yes)
            return;
    }
    answer_ = ProjectNameAnswer{name, qint16(encoding_->currentData().toInt())};
    unload();
}

// The answer is returned by value, so it outlives the local dialog. It has no value unless
// acceptDialog ran to its end.
std::optional<ProjectNameAnswer> ProjectNameDialog::Ask(const EditorWindows& windows,
                                                        QWidget* mainWindow, ProjectNameMode mode,
                                                        const QString& proposal)
{
    ProjectNameDialog dialog(windows, mainWindow, mode, proposal);
    dialog.showModal();
    return dialog.answer();
}

// Restore mode sets backups_ and backupRows_, and the other two modes set projects_ and
// projectRows_. name_ and encoding_ exist in Save As alone. The other methods rely on this: a null
// backups_ means that projects_ may be used, and a set name_ means Save As.
ProjectListDialog::ProjectListDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     ProjectListMode mode)
    : StackedDialog(QStringLiteral("Projects"), windows, mainWindow,
                    windows.editor.run.GuiStr(mode == ProjectListMode::Restore
                                                  ? QStringLiteral("Restore")
                                                  : (mode == ProjectListMode::SaveAs
                                                         ? QStringLiteral("Save As")
                                                         : QStringLiteral("Select")))),
      windows_(windows), mode_(mode)
{
    const RunContext& run = windows.editor.run;
    // The list and its Remove button in the frame, OK and Cancel below it.
    auto* outer = new QVBoxLayout(this);
    auto* frame =
        new QGroupBox(run.GuiStr(mode == ProjectListMode::Restore ? QStringLiteral("Backups")
                                                                  : QStringLiteral("Project List")),
                      this);
    frame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    if (mode == ProjectListMode::Restore) {
        const bool decimalComma = windows.editor.start.DecimalComma;
        // The column functions work out a cell's text from its BackupCopy. Two of them keep a
        // reference to run, which therefore has to outlive the dialog.
        backupRows_ = new RowsModel<BackupCopy>(
            run.textLookup(),
            {{"Date", [&run](const BackupCopy& c) { return BackupDateText(c, run.textLookup()); }},
             {"Time", [](const BackupCopy& c) { return BackupTimeText(c); }},
             {"Size (KB)",
              [decimalComma](const BackupCopy& c) {
                  return BackupSizeText(c.bytes, decimalComma);
              }},
             {"Method", [&run](const BackupCopy& c) { return run.GuiStr(c.method()); }}},
            this);
        backups_ = new QTreeView(this);
        backups_->setObjectName(QStringLiteral("BackupList"));
        backups_->setRootIsDecorated(false);
        backups_->setItemsExpandable(false);
        // The model goes in before any connection to selectionModel(), because setModel gives the
        // view a new selection model and connections to the former one would not follow.
        backups_->setModel(backupRows_);
        backups_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        backups_->header()->setStretchLastSection(true);
        KeepHeadsWhole(*backups_);
        KeepCellsWhole(*backups_, {0, 1}); // the copies' dates and times
        // Several backups can be marked to be removed together, though a restore takes exactly
        // one. followChoice and acceptDialog both hold to that.
        backups_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        backups_->setMinimumSize(460, 220);
        layout->addWidget(backups_);
        // A double click goes straight to acceptDialog and doesn't look at whether OK is enabled,
        // so acceptDialog has to check the selection itself.
        connect(backups_, &QTreeView::doubleClicked, this, [this] { acceptDialog(); });
    } else {
        projectRows_ = new RowsModel<QString>(
            run.textLookup(), {{"", [](const QString& name) { return name; }}}, this);
        projects_ = new QListView(this);
        projects_->setObjectName(QStringLiteral("ProjectList"));
        projects_->setModel(projectRows_);
        projects_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        projects_->setMinimumSize(320, 220);
        layout->addWidget(projects_);
        connect(projects_, &QListView::doubleClicked, this, [this] { acceptDialog(); });
        if (mode == ProjectListMode::SaveAs) {
            name_ = new QLineEdit(this);
            name_->setObjectName(QStringLiteral("ProjectNameText"));
            name_->setPlaceholderText(run.GuiStr(QStringLiteral("Project Name")));
            layout->addWidget(name_);
            // The name is typed first, or taken from the project the user chooses.
            name_->setFocus();
            // An empty choice leaves the box alone, so a name already typed isn't wiped when the
            // selection goes away.
            const auto followName = [this] {
                if (const QString chosen = chosenProject(); !chosen.isEmpty())
                    name_->setText(chosen);
            };
            // chosenProject depends on both the selection and the current row, and the two change
            // one after the other. Following both signals makes sure that the last change is seen
            // with the pair complete.
            connect(projects_->selectionModel(), &QItemSelectionModel::selectionChanged, name_,
                    followName);
            connect(projects_->selectionModel(), &QItemSelectionModel::currentChanged, name_,
                    followName);
            // The copy's encoding, at first the open project's.
            auto* encodingRow = new QFormLayout;
            encoding_ = makeEncodingList(this, windows.editor.project.ProjectEncoding);
            encodingRow->addRow(run.GuiStr(QStringLiteral("Encoding")), encoding_);
            layout->addLayout(encodingRow);
        }
    }
    remove_ = new QPushButton(run.GuiStr(QStringLiteral("Remove")), this);
    remove_->setObjectName(elementName(QStringLiteral("Command2"), 3));
    // Stays off until followChoice finds something that may be removed.
    remove_->setEnabled(false);
    auto* removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(remove_);
    removeRow->addStretch();
    layout->addLayout(removeRow);
    connect(remove_, &QPushButton::clicked, this, &ProjectListDialog::removeChosen);
    if (backups_)
        connect(backups_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ProjectListDialog::followChoice);
    else {
        connect(projects_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ProjectListDialog::followChoice);
        connect(projects_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ProjectListDialog::followChoice);
    }
    const QString ok = mode == ProjectListMode::Restore  ? QStringLiteral("Restore")
                       : mode == ProjectListMode::SaveAs ? QStringLiteral("Save")
                                                         : QStringLiteral("Open");
    addButtons(*this, outer, run.GuiStr(ok), run.GuiStr(QStringLiteral("Cancel")));
    paintColours();
    new ListGridWheel(backups_ ? static_cast<QAbstractItemView&>(*backups_) : *projects_,
                      windows.editor.settings);
    // Comes last because it ends in followChoice, which needs the Remove button, and in Restore
    // mode sets OK as well. In Save As it may also clear name_.
    fill();
}

// Used for the first filling and again after each removal, so it must cope with a list that
// already had a selection.
void ProjectListDialog::fill()
{
    EditorContext& editor = windows_.editor;
    if (backups_) {
        backupRows_->setRows(ListBackups(editor.project.ProjectFile));
        // A model reset drops the selection without sending selectionChanged, so the buttons are
        // updated by a direct call here and at the end of the project branch.
        followChoice();
        return;
    }
    const QStringList names =
        LoadProjectList(editor.folders.ProjectsRoot, mode_ == ProjectListMode::SaveAs);
    projectRows_->setRows({names.begin(), names.end()});
    // Starts on the open project. With none open, or one that isn't listed, rowOfProject gives -1
    // and no row is made current here.
    if (mode_ == ProjectListMode::Select)
        if (const int open = rowOfProject(editor.project.ProjectBaseName); open >= 0)
            projects_->setCurrentIndex(projectRows_->index(open, 0));
    if (name_ && !projects_->currentIndex().isValid())
        name_->clear(); // the name follows the entry chosen, and none is now
    followChoice();
}

// The match is exact, letter case included. With the rows "Adams" and "Baker", "Baker" gives 1 and
// "baker" gives -1.
int ProjectListDialog::rowOfProject(const QString& name) const
{
    const std::vector<QString>& names = projectRows_->rows();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : int(found - names.begin());
}

QString ProjectListDialog::currentProject() const
{
    const QModelIndex current = projects_->currentIndex();
    return current.isValid() ? projectRows_->row(current.row()) : QString();
}

// Both conditions must hold: a current row, and that same row selected. Without a current row
// either branch gives an empty string.
QString ProjectListDialog::chosenProject() const
{
    return projects_->selectionModel()->isSelected(projects_->currentIndex()) ? currentProject()
                                                                              : QString();
}

// Reads the backup tree without a null check, so it may be called in Restore mode only.
std::vector<int> ProjectListDialog::chosenBackups() const
{
    return SelectedRows(*backups_);
}

// The edit changes nothing in the rows. It is made so that the model has the cells shown again,
// which runs the Method column's lookup in the new language. In the project modes there is no
// backup model and nothing happens.
void ProjectListDialog::relabel(const Translation&)
{
    // The backups' methods are looked up as the list shows them.
    if (backupRows_)
        backupRows_->changeRows([](BackupCopy&) {});
}

// For backups the count decides: none selected turns both buttons off, one turns both on, and
// three leave Remove on but OK off. For projects only Remove is set here.
void ProjectListDialog::followChoice()
{
    if (backups_) {
        const size_t chosen = chosenBackups().size();
        remove_->setEnabled(chosen > 0);
        // The OK button is null until addButtons has run, and the selection signals are connected
        // before that.
        if (okButton())
            okButton()->setEnabled(chosen == 1);
        return;
    }
    // The open project is never removed (its name compared with its letter case).
    const QString current = chosenProject();
    remove_->setEnabled(!current.isEmpty() && current != windows_.editor.project.ProjectBaseName);
}

// Works on whichever list exists. With nothing chosen, or any answer but Yes, it returns before
// anything is touched.
void ProjectListDialog::removeChosen()
{
    EditorContext& editor = windows_.editor;
    const RunContext& run = editor.run;
    if (backups_) {
        // Paths are collected rather than row numbers, because paths stay meaningful when the list
        // is filled again.
        QStringList files;
        for (const int row : chosenBackups())
            files << backupRows_->row(row).path;
        if (files.isEmpty())
            return;
        const QString prompt =
            run.GuiStr(files.size() < 2 ? QStringLiteral("This action will remove this backup.")
                                        : QStringLiteral("This action will remove the selected "
                                                         "backups.")) +
            QStringLiteral("\n\n") + run.GuiStr(QStringLiteral("Proceed?"));
        if (windows_.desktop.message(this, prompt, run.GuiStr(QStringLiteral("Are you sure?")), 4,
                                     32) != MessageBoxAnswer::Yes)
            return;
        const CommandOutcome removed = RemoveBackups(editor.project.ProjectFile, files);
        if (!removed.ok)
            windows_.desktop.message(this, run.GuiStr(removed.message),
                                     run.GuiStr(QStringLiteral("Restore Project")), 0, 48);
        // Refilled after a failure too, since some of the selected files may be gone already and
        // the list should show what is left.
        fill();
        return;
    }
    const QString name = chosenProject();
    if (name.isEmpty())
        return;
    const QString prompt =
        run.GuiStr(QStringLiteral("This action will permanently remove this project.")) +
        QStringLiteral("\n\n") + run.GuiStr(QStringLiteral("Proceed?"));
    if (windows_.desktop.message(this, prompt, run.GuiStr(QStringLiteral("Are you sure?")), 4,
                                 32) != MessageBoxAnswer::Yes)
        return;
    const CommandOutcome removed =
        RemoveProject(editor.folders.ProjectsRoot, name, editor.project.ProjectBaseName);
    if (!removed.ok)
        windows_.desktop.message(this, run.GuiStr(removed.message),
                                 run.GuiStr(QStringLiteral("Project List")), 0, 48);
    fill();
    // The editor keeps its own project list, which would still name the removed project. It is
    // loaded anew because the dialog's rows in Save As mode come from a call with the other flag.
    editor.ProjectList = LoadProjectList(editor.folders.ProjectsRoot, false);
}

// Serves OK and the double click in all three modes. A plain return keeps the dialog open, and
// reaching unload closes it with whatever choice_ holds by then.
void ProjectListDialog::acceptDialog()
{
    const RunContext& run = windows_.editor.run;
    if (backups_) {
        const std::vector<int> chosen = chosenBackups();
        // Reached by a double click while no backup or several are selected. Nothing is asked
        // then, as it would be unclear which copy is meant.
        if (chosen.size() != 1)
            return;
        // A reference into the model's rows, so the list must not be refilled until the path has
        // been copied into choice_.
        const BackupCopy& copy = backupRows_->row(chosen.front());
        const QString text = run.GuiStr(QStringLiteral(
                                 "This action will replace your project with this backup...")) +
                             QStringLiteral("\r\n") + BackupDateText(copy, run.textLookup()) +
                             u' ' + BackupTimeText(copy) + QStringLiteral("\r\n\r\n") +
                             run.GuiStr(QStringLiteral("Proceed?"));
        // No closes the dialog as well, with nothing restored.
        if (windows_.desktop.message(this, text, run.GuiStr(QStringLiteral("Are you sure?")), 4,
                                     32) == MessageBoxAnswer::Yes)
            choice_ = copy.path;
    } else if (name_) {
        const QString name = name_->text().trimmed();
        const QString problem = ProjectNameProblem(name);
        // An empty name is refused in any case, but a message appears only if ProjectNameProblem
        // returned one.
        if (name.isEmpty() || !problem.isEmpty()) {
            if (!problem.isEmpty())
                windows_.desktop.message(this, run.GuiStr(problem),
                                         run.GuiStr(QStringLiteral("Project Name")), 0, 48);
            return;
        }
        if (ProjectNameTaken(windows_.editor.folders.ProjectsRoot, name) &&
            windows_.desktop.message(
                this,
                run.GuiStr(QStringLiteral("This action will replace the existing project "
                                          "file.")),
                run.GuiStr(QStringLiteral("Project Name Exists")), 4, 32) != MessageBoxAnswer::Yes)
            return;
        choice_ = name;
    } else {
        // The current row is enough here, selected or not, whereas Remove insists on a chosen one.
        // The return below covers a list with no current row.
        choice_ = currentProject();
        if (choice_.isEmpty())
            return;
    }
    unload();
}

// Empty stands for a cancelled dialog and, in Restore mode, also for a confirmation that was not
// answered with Yes.
QString ProjectListDialog::Ask(const EditorWindows& windows, QWidget* mainWindow,
                               ProjectListMode mode)
{
    ProjectListDialog dialog(windows, mainWindow, mode);
    dialog.showModal();
    return dialog.choice();
}

// Without an encoding list, as in Select and Restore, the answer is the same encoding the name
// dialog starts with.
qint16 ProjectListDialog::encoding() const
{
    return encoding_ ? qint16(encoding_->currentData().toInt()) : qint16(EncodingUtf16LEBom);
}

// acceptDialog never stores an empty name in Save As, so an empty choice can only mean that
// nothing was accepted. The encoding is read from the list after the dialog has closed, which
// works because the dialog object still exists.
std::optional<ProjectNameAnswer> ProjectListDialog::AskSaveAs(const EditorWindows& windows,
                                                              QWidget* mainWindow)
{
    ProjectListDialog dialog(windows, mainWindow, ProjectListMode::SaveAs);
    dialog.showModal();
    if (dialog.choice().isEmpty())
        return std::nullopt;
    return ProjectNameAnswer{dialog.choice(), dialog.encoding()};
}

} // namespace rw
