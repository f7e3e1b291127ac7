// The project dialogs of the editor's File menu: the name of a new or imported project with the
// encoding of its file ("Project Name"), and the list of projects ("Projects") in which the user
// selects a project to open, names the target of Save As, or picks a backup to restore.
#pragma once

#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/ProjectCommands.h"

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace rw {

class DesktopServices;
template <class T> class RowsModel;

// What the name dialog is for: a new project, or the project an import makes.
enum class ProjectNameMode { NewProject = 51, Import = 52 };

struct ProjectNameAnswer {
    QString name;
    qint16 encoding = 3; // 0 ANSI, 2 UTF-8, 3 UTF-16LE
};

class ProjectNameDialog : public StackedDialog {
    Q_OBJECT
public:
    ProjectNameDialog(const EditorWindows& windows, QWidget* mainWindow, ProjectNameMode mode,
                      const QString& proposal);

    QLineEdit* nameBox() const { return name_; }
    QComboBox* encodingList() const { return encoding_; }
    QLabel* problemLine() const { return problem_; }
    std::optional<ProjectNameAnswer> answer() const { return answer_; }

    // Shows the dialog modally; the name and encoding, or nothing when cancelled.
    static std::optional<ProjectNameAnswer> Ask(const EditorWindows& windows, QWidget* mainWindow,
                                                ProjectNameMode mode, const QString& proposal);

    void acceptDialog() override;

private:
    const EditorWindows& windows_;
    QLineEdit* name_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QLabel* problem_ = nullptr;
    std::optional<ProjectNameAnswer> answer_;
};

// The project list in one of its modes.
enum class ProjectListMode { Select = 50, SaveAs = 53, Restore = 54 };

class ProjectListDialog : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    ProjectListDialog(const EditorWindows& windows, QWidget* mainWindow, ProjectListMode mode);

    // The backups' methods follow a switch of language.
    void relabel(const Translation& now) override;

    QListView* projectList() const { return projects_; }
    QTreeView* backupList() const { return backups_; }
    QLineEdit* nameBox() const { return name_; }
    // Select and Save As: the project's name; Restore: the backup file.
    QString choice() const { return choice_; }

    // Shows the dialog modally; the choice, or empty when cancelled.
    static QString Ask(const EditorWindows& windows, QWidget* mainWindow, ProjectListMode mode);
    // Save As: the name of the copy and the encoding it is written in, or nothing.
    static std::optional<ProjectNameAnswer> AskSaveAs(const EditorWindows& windows,
                                                      QWidget* mainWindow);
    QComboBox* encodingList() const { return encoding_; }
    qint16 encoding() const;

    void acceptDialog() override;
    // Removes the chosen project (never the open one) or the selected backups, after asking.
    void removeChosen();
    QPushButton* removeButton() const { return remove_; }

private:
    void fill();
    void followChoice();
    int rowOfProject(const QString& name) const; // -1 for none
    QString currentProject() const;              // empty for none
    // The current project when the user chose it: a list that takes the focus from the keyboard
    // makes its first row current without choosing it. Empty for none.
    QString chosenProject() const;
    std::vector<int> chosenBackups() const; // rows, ascending

    const EditorWindows& windows_;
    ProjectListMode mode_;
    RowsModel<QString>* projectRows_ = nullptr;
    RowsModel<BackupCopy>* backupRows_ = nullptr;
    QListView* projects_ = nullptr;
    QTreeView* backups_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* encoding_ = nullptr; // Save As only
    QPushButton* remove_ = nullptr;
    QString choice_;
};

} // namespace rw
