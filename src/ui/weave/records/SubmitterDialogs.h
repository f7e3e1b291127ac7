// The submitter dialogs: "Submitter", one submitter record; "Submitters", the list that makes,
// orders and removes submitters and serves other dialogs as a picker; "Researchers", the
// submitters an individual or family names; "Submission", the project's submission record.
// Each works in an edit scope nested in its opener's: Cancel puts back everything it and the
// dialogs it opened wrote.
#pragma once

#include "edit/RecordEdits.h"
#include "edit/SubmitterEdits.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/RecordDialog.h"

#include <array>
#include <functional>
#include <map>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace rw {

class ComboBox;
class PictureButton;
class WindowOpeners;
struct SubmitterLine;
template <class T> class RowsModel;
using SubmitterLines = RowsModel<SubmitterLine>;

class SubmitterDialog : public RecordDialog {
    Q_OBJECT
public:
    // Row 0 makes a new submitter.
    SubmitterDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                    Row row, EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    // After OK the submitter's row; after Cancel the row opened (0 for a new submitter).
    Row result() const { return result_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void openAddress();
    void openMedia();
    void openLastChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAddress(Row addr, const QString& oneLine);
    void showChange();

    RecordEditing& edits_;
    Row row_;
    Row result_;
    SubmitterFields fields_;
    bool addressTyped_ = false; // the box holds a simple address the user may type
    QLineEdit* name_ = nullptr;
    QLineEdit* rfn_ = nullptr;
    QLineEdit* address_ = nullptr;
    std::array<ComboBox*, 3> languages_{};
    QLabel* changeDate_ = nullptr;
    QLabel* changeTime_ = nullptr;
    QLabel* changeNotes_ = nullptr; // ShapeCN
    QLabel* mediaMark_ = nullptr;   // Shape1(2)
    PictureButton* lastChange_ = nullptr;
};

class SubmittersDialog : public RecordDialog {
    Q_OBJECT
public:
    // The opener's kinds: 5 and 27 pick a submitter, 24 picks one for a researcher list after
    // managing the list, any other manages the list.
    enum class Mode { Picker, ResearcherPick, Manage };

    SubmittersDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                     Mode mode, EditScope* parentScope = nullptr, QWidget* parent = nullptr);
    ~SubmittersDialog() override;

    // After OK the identifier of the highlighted submitter (empty for none); empty after
    // Cancel and after References made a record current.
    const QString& result() const { return result_; }
    QTableView* grid() const { return grid_; }
    const std::vector<Row>& order() const { return order_; }
    // The submitter editor on a row (0 for New): the row written, 0 for none. The default
    // opens SubmitterDialog.
    std::function<Row(Row row)> editor;

    void highlightRow(int row); // from 1; 0 for none
    int highlightedRow() const { return highlighted_; }
    void newSubmitter();
    void editSubmitter();
    void removeSubmitter();
    void move(int delta);
    void showReferences();

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;

private:
    void loadGrid();
    Row openEditor(Row row);

    RecordEditing& edits_;
    Mode mode_;
    std::vector<Row> order_; // table rows in list order
    int highlighted_ = 0;
    bool activated_ = false;
    QString result_;
    SubmitterLines* model_ = nullptr;
    QTableView* grid_ = nullptr;
    std::map<int, PictureButton*> buttons_; // Command2(2) to Command2(7)
};

class ResearchersDialog : public RecordDialog {
    Q_OBJECT
public:
    ResearchersDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                      bool family, Row row, QWidget* parent = nullptr);
    ~ResearchersDialog() override;

    // True after an OK that changed a list.
    bool changed() const { return changed_; }
    QTableView* grid(int k) const { return grids_[size_t(k)]; }
    const ResearcherLists& lists() const { return lists_; }
    // The picker of a submitter to add; the default opens the submitter list.
    std::function<QString()> picker;

    void add(int k);
    void remove(int k);
    void highlightRow(int k, int row); // row from 1; 0 for none

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    void loadGrid(int k);

    RecordEditing& edits_;
    bool family_;
    Row row_; // the record loaded, whatever becomes current meanwhile
    ResearcherLists lists_;
    bool changed_ = false;
    std::array<SubmitterLines*, 3> models_{};
    std::array<QTableView*, 3> grids_{};
    std::array<PictureButton*, 3> removers_{};
    std::array<int, 3> highlighted_{};
};

class SubmissionDialog : public RecordDialog, public Relabelling {
    Q_OBJECT
public:
    // The submitter box says "(missing)" in the new language.
    void relabel(const Translation& now) override { showSubmitter(now); }

    SubmissionDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                     EditScope* parentScope = nullptr, QWidget* parent = nullptr);

    // The picker of the submitter; the default opens the submitter list as a picker.
    std::function<QString()> picker;
    void chooseSubmitter();
    bool changed() const { return changed_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSubmitter();
    void showSubmitter(const Translation& text);

    RecordEditing& edits_;
    QString submitterId_;
    bool changed_ = false;
    QLineEdit* submitter_ = nullptr;
    QLineEdit* familyFile_ = nullptr;
    QLineEdit* ancestors_ = nullptr;
    QLineEdit* descendants_ = nullptr;
    ComboBox* ordinance_ = nullptr;
    ComboBox* temple_ = nullptr;
};

// The researchers button of the person (family false) or family panel: true when the lists
// changed.
std::function<bool(const QString& ownerKey)> ResearchersOpener(const EditorWindows& windows,
                                                               QWidget* mainWindow, bool family);

// The Project menu's entries for the submitters, the submission and the header, and the
// submitter opener of the record dialogs.
void RegisterSubmitterDialogs(WindowOpeners& openers, const EditorWindows& windows,
                              QWidget* mainWindow);

} // namespace rw
