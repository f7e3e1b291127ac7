/*
 * Asks for a project name, or lets the user pick a project or a backup copy, and hands the answer
 * back without opening, saving or restoring anything itself. The static Ask functions build a
 * dialog on the stack, run it modally and read its answer after it has closed. acceptDialog checks
 * the input, asks before anything would be replaced, stores the answer and only then unloads; a
 * dialog left in another way therefore gives an empty answer. ProjectListDialog serves three modes
 * with one class, and which of its widgets exist tells its methods the mode. Removing projects or
 * backups does act on the disk at once, and Cancel does not bring them back.
 */
#include "ui/weave/ProjectDialogs.h"

#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/ListGridWheel.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

// The encodings offered, in list order, with their codes.
constexpr struct {
    const char* caption;
    qint16 code;
} Encodings[] = {{"ANSI", 0}, {"UTF-8", 2}, {"Unicode", 3}};

// The encoding list of the project-name dialog and of Save As, at the entry of `code`.
QComboBox* makeEncodingList(QWidget* parent, qint16 code)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("EncodingList"));
    for (const auto& e : Encodings)
        list->addItem(QString::fromLatin1(e.caption), int(e.code));
    // The code is looked up as item data, not as a position: code 2 stands at index 1. A code that
    // is not offered makes findData return -1, which becomes index 0, the ANSI entry.
    list->setCurrentIndex(std::max(0, list->findData(int(code))));
    return list;
}

QDialogButtonBox* addButtons(StackedDialog& dialog, QLayout* layout, const QString& ok,
                             const QString& cancel)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    QPushButton* cancelButton = buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    okButton->setObjectName(QStringLiteral("OK"));
    okButton->setDefault(true);
    cancelButton->setObjectName(QStringLiteral("Cancel"));
    // The dialog is told its two buttons here; ProjectListDialog::followChoice later reaches OK
    // through okButton() to enable or disable it.
    dialog.setOkButton(okButton);
    dialog.setCancelButton(cancelButton);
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
    // An import proposes the file's name without folder and last suffix: "/tmp/smith.old.ged"
    // becomes "smith.old". In the other modes the proposal is taken as it is.
    name_->setText(mode == ProjectNameMode::Import ? QFileInfo(proposal).completeBaseName()
                                                   : proposal);
    name_->setMinimumWidth(280);
    form->addRow(run.GuiStr(QStringLiteral("Project Name")), name_);
    encoding_ = makeEncodingList(this, EncodingUtf16LEBom);
    form->addRow(run.GuiStr(QStringLiteral("Encoding")), encoding_);
    layout->addLayout(form);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("ProblemLine"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(problem_);
    addButtons(*this, layout, run.GuiStr(QStringLiteral("OK")),
               run.GuiStr(QStringLiteral("Cancel")));
    paintColours();
}

// Closes the dialog only with a usable name. Each early return leaves it open with the typed text
// kept, so the user can correct the name.
void ProjectNameDialog::acceptDialog()
{
    const RunContext& run = windows_.editor.run;
    const QString name = name_->text().trimmed();
    // Checked before ProjectNameProblem, so an empty field just keeps the dialog open, with
    // neither message nor beep.
    if (name.isEmpty())
        return;
    const QString problem = ProjectNameProblem(name);
    if (!problem.isEmpty()) {
        problem_->setText(run.GuiStr(problem));
        QApplication::beep();
        return;
    }
    if (ProjectNameTaken(windows_.editor.folders.ProjectsRoot, name)) {
        // The line stays in the dialog when the user declines to replace the project, and so
        // explains why the dialog is still open.
        problem_->setText(run.GuiStr(QStringLiteral("Project name exists.")));
        const QString text = run.GuiStr(QStringLiteral("This action will replace the existing "
                                                       "project file.")) +
                             QStringLiteral("\n\n") +
                             run.GuiStr(QStringLiteral("Are you sure that you wish to proceed?"));
        if (windows_.desktop.message(this, text, run.GuiStr(QStringLiteral("Project Name Exists")),
                                     4, 32) != MessageBoxAnswer::Yes)
            return;
    }
    // The one place that fills answer_, reached after all checks; Ask relies on this to tell OK
    // from Cancel. The encoding is the code kept as item data, not the list index.
    answer_ = ProjectNameAnswer{name, qint16(encoding_->currentData().toInt())};
    unload();
}

std::optional<ProjectNameAnswer> ProjectNameDialog::Ask(const EditorWindows& windows,
                                                        QWidget* mainWindow, ProjectNameMode mode,
                                                        const QString& proposal)
{
    ProjectNameDialog dialog(windows, mainWindow, mode, proposal);
    dialog.showModal();
    return dialog.answer();
}

// Builds either the backup tree (Restore) or the project list (Select, Save As), never both. The
// other methods test backups_ and name_ instead of the mode, so those pointers must stay null in
// the modes that do not create them.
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
    auto* layout = new QVBoxLayout(this);
    if (mode == ProjectListMode::Restore) {
        backups_ = new QTreeWidget(this);
        backups_->setObjectName(QStringLiteral("BackupList"));
        backups_->setRootIsDecorated(false);
        backups_->setHeaderLabels(
            {run.GuiStr(QStringLiteral("Date")), run.GuiStr(QStringLiteral("Time")),
             run.GuiStr(QStringLiteral("Size (KB)")), run.GuiStr(QStringLiteral("Method"))});
        backups_->header()->setStretchLastSection(true);
        KeepHeadsWhole(*backups_);
        // Several backups can be marked for Remove, while restoring needs exactly one;
        // followChoice and acceptDialog keep these two rules apart.
        backups_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        backups_->setMinimumSize(460, 220);
        layout->addWidget(backups_);
        // A double click goes straight to acceptDialog, past the enabled state of the OK button,
        // which is why acceptDialog tests the choice again.
        connect(backups_, &QTreeWidget::itemDoubleClicked, this, [this] { acceptDialog(); });
    } else {
        projects_ = new QListWidget(this);
        projects_->setObjectName(QStringLiteral("ProjectList"));
        projects_->setMinimumSize(320, 220);
        layout->addWidget(projects_);
        connect(projects_, &QListWidget::itemDoubleClicked, this, [this] { acceptDialog(); });
        if (mode == ProjectListMode::SaveAs) {
            name_ = new QLineEdit(this);
            name_->setObjectName(QStringLiteral("ProjectNameText"));
            name_->setPlaceholderText(run.GuiStr(QStringLiteral("Project Name")));
            layout->addWidget(name_);
            // Choosing a project copies its name into the field, where it can still be changed;
            // acceptDialog reads the field, not the list.
            connect(projects_, &QListWidget::currentTextChanged, name_, &QLineEdit::setText);
            // The copy's encoding, at first the open project's.
            auto* encodingRow = new QFormLayout;
            encoding_ = makeEncodingList(this, windows.editor.project.ProjectEncoding);
            encodingRow->addRow(run.GuiStr(QStringLiteral("Encoding")), encoding_);
            layout->addLayout(encodingRow);
        }
    }
    remove_ = new QPushButton(run.GuiStr(QStringLiteral("Remove")), this);
    remove_->setObjectName(elementName(QStringLiteral("Command2"), 3));
    remove_->setEnabled(false);
    auto* removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(remove_);
    removeRow->addStretch();
    layout->addLayout(removeRow);
    connect(remove_, &QPushButton::clicked, this, &ProjectListDialog::removeChosen);
    if (backups_)
        connect(backups_, &QTreeWidget::itemSelectionChanged, this,
                &ProjectListDialog::followChoice);
    else
        connect(projects_, &QListWidget::currentRowChanged, this, &ProjectListDialog::followChoice);
    const QString ok = mode == ProjectListMode::Restore  ? QStringLiteral("Restore")
                       : mode == ProjectListMode::SaveAs ? QStringLiteral("Save")
                                                         : QStringLiteral("Open");
    addButtons(*this, layout, run.GuiStr(ok), run.GuiStr(QStringLiteral("Cancel")));
    paintColours();
    // The cast gives both branches of the conditional a common type; a QTreeWidget and a
    // QListWidget have none of their own.
    new ListGridWheel(backups_ ? static_cast<QAbstractItemView&>(*backups_) : *projects_,
                      windows.editor.settings);
    // Comes last: fill ends in followChoice, which uses the Remove button and the OK button that
    // addButtons has set.
    fill();
}

// Loads the list from disk and appends it to the widget, without clearing it first. A caller that
// refreshes, such as removeChosen, must empty the widget before the call or the rows would appear
// twice.
void ProjectListDialog::fill()
{
    EditorContext& editor = windows_.editor;
    if (backups_) {
        // copies_ runs parallel to the rows of the tree: row 2 shows copies_[2]. removeChosen,
        // acceptDialog and relabel index it by row, so the tree must not be sorted or refilled
        // without it.
        copies_ = ListBackups(editor.project.ProjectFile);
        const QLocale locale;
        for (const BackupCopy& copy : copies_) {
            auto* item = new QTreeWidgetItem(backups_);
            item->setText(0, locale.toString(copy.at.date(), QLocale::ShortFormat));
            item->setText(1, locale.toString(copy.at.time(), QLocale::LongFormat));
            item->setText(2, BackupSizeText(copy.bytes, editor.start.DecimalComma));
            item->setText(3, editor.run.GuiStr(copy.method()));
        }
        // Called directly because an empty or unselected list need not send a selection signal,
        // and the buttons must still be set.
        followChoice();
        return;
    }
    projects_->addItems(
        LoadProjectList(editor.folders.ProjectsRoot, mode_ == ProjectListMode::SaveAs));
    const auto open = projects_->findItems(editor.project.ProjectBaseName, Qt::MatchExactly);
    // Only Select starts on the open project. In Save As, making it current would also write its
    // name into the name field and so propose overwriting it.
    if (mode_ == ProjectListMode::Select && !open.isEmpty())
        projects_->setCurrentItem(open.front());
    followChoice();
}

void ProjectListDialog::relabel(const Translation&)
{
    if (!backups_)
        return;
    // The method is the one cell text that fill takes from GuiStr, so column 3 alone is set anew
    // in the new language. The loop stops at the shorter of the tree and copies_.
    for (int i = 0; i < backups_->topLevelItemCount() && i < int(copies_.size()); ++i)
        backups_->topLevelItem(i)->setText(3,
                                           windows_.editor.run.GuiStr(copies_[size_t(i)].method()));
}

// Sets the buttons after each change of the choice. With three backups selected Remove is on and
// OK is off; with one both are on; with none both are off. In the project modes OK is left alone.
void ProjectListDialog::followChoice()
{
    if (backups_) {
        const int chosen = int(backups_->selectedItems().size());
        remove_->setEnabled(chosen > 0);
        if (okButton())
            okButton()->setEnabled(chosen == 1);
        return;
    }
    const QListWidgetItem* item = projects_->currentItem();
    // The open project is never removed (its name compared with its letter case).
    remove_->setEnabled(item && item->text() != windows_.editor.project.ProjectBaseName);
}

// Removes the selected backups or the current project after a question, then reads the list from
// disk again. The refresh also runs after a failure, because some of the files may already be
// gone.
void ProjectListDialog::removeChosen()
{
    EditorContext& editor = windows_.editor;
    const RunContext& run = editor.run;
    if (backups_) {
        QStringList files;
        // The paths are gathered before the question and before the tree is cleared, since the
        // tree items and copies_ are both replaced by the refresh.
        for (QTreeWidgetItem* item : backups_->selectedItems())
            files << copies_[size_t(backups_->indexOfTopLevelItem(item))].path;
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
        backups_->clear();
        fill();
        return;
    }
    const QListWidgetItem* item = projects_->currentItem();
    if (!item)
        return;
    // A copy of the text, because projects_->clear() deletes the item.
    const QString name = item->text();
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
    projects_->clear();
    fill();
    // The editor keeps a project list of its own; without this it would go on naming the removed
    // project. It is loaded with false in every mode, whereas fill passes true for Save As.
    editor.ProjectList = LoadProjectList(editor.folders.ProjectsRoot, false);
}

// Sets choice_ according to the mode: the path of a backup file for Restore, the typed name for
// Save As, the chosen list entry for Select. A refused question or an invalid choice returns
// before that and keeps the dialog open.
void ProjectListDialog::acceptDialog()
{
    const RunContext& run = windows_.editor.run;
    if (backups_) {
        const QList<QTreeWidgetItem*> chosen = backups_->selectedItems();
        if (chosen.size() != 1)
            return;
        const int row = backups_->indexOfTopLevelItem(chosen.front());
        // Guards the lookup in copies_ below: the row comes from the tree, the path from the
        // parallel vector.
        if (row < 0 || size_t(row) >= copies_.size())
            return;
        const QString text = run.GuiStr(QStringLiteral("The project file will be replaced by the "
                                                       "backup copy; unsaved changes are lost.")) +
                             QStringLiteral("\n\n") + run.GuiStr(QStringLiteral("Proceed?"));
        if (windows_.desktop.message(this, text, run.GuiStr(QStringLiteral("Restore Project")), 4,
                                     32) != MessageBoxAnswer::Yes)
            return;
        choice_ = copies_[size_t(row)].path;
    } else if (name_) {
        const QString name = name_->text().trimmed();
        const QString problem = ProjectNameProblem(name);
        // An empty name never gets past this point, so AskSaveAs can read an empty choice as a
        // cancelled dialog.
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
        if (!projects_->currentItem())
            return;
        choice_ = projects_->currentItem()->text();
    }
    unload();
}

// Returns a file path for Restore and a project name for the other modes; empty when the dialog
// was left without OK.
QString ProjectListDialog::Ask(const EditorWindows& windows, QWidget* mainWindow,
                               ProjectListMode mode)
{
    ProjectListDialog dialog(windows, mainWindow, mode);
    dialog.showModal();
    return dialog.choice();
}

qint16 ProjectListDialog::encoding() const
{
    // Only Save As has an encoding list; the other modes report UTF-16 with a byte order mark.
    return encoding_ ? qint16(encoding_->currentData().toInt()) : qint16(EncodingUtf16LEBom);
}

std::optional<ProjectNameAnswer> ProjectListDialog::AskSaveAs(const EditorWindows& windows,
                                                              QWidget* mainWindow)
{
    ProjectListDialog dialog(windows, mainWindow, ProjectListMode::SaveAs);
    dialog.showModal();
    if (dialog.choice().isEmpty())
        return std::nullopt;
    // The encoding is read from the list after the dialog has closed, which works because the
    // dialog object, and its widgets with it, lives until this function returns.
    return ProjectNameAnswer{dialog.choice(), dialog.encoding()};
}

} // namespace rw
