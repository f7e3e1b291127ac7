// RTPSSelector, "Subject Individual": the report's subject chosen from a surname list and the
// list of the persons with that surname, both fed from the sorted subject table; "Find..."
// opens the word search and "Recover Configuration" brings back a subject's saved settings.
// FindIndividualDialog (RTPSSearch): the word search over the same table.
#pragma once

#include "press/FindIndividual.h"
#include "press/SubjectTable.h"
#include "ui/base/Relabelling.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QListView;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace rw {

class DesktopServices;
class TextOrder;

using Translate = std::function<QString(const QString&)>;

struct SubjectLine;
template <class T> class RowsModel;
using SubjectLines = RowsModel<SubjectLine>;

class SubjectDialog : public QDialog {
    Q_OBJECT
public:
    SubjectDialog(const SelectionTable& table, const TextOrder& order, FindMemory& find,
                  DesktopServices& desktop, Translate tr, QWidget* parent = nullptr);
    ~SubjectDialog() override;

    // The lists set for the stored subject (or the fallback person); what preselect found.
    Preselection preselect(const QString& subjectId);
    // The record id of the person selected in the first-name list; empty when none.
    QString chosenId() const;
    // "Recover Configuration": shown only with a handler. It is given the copy the user chose
    // and answers whether the settings were taken.
    void setRecovery(const QString& folder, std::function<bool(const QString&)> recover);

    // The surname item's position and the row selected (tests read them).
    QComboBox* surnameList() const { return last_; }
    QComboBox* firstNameList() const { return first_; }

    // The commands.
    void findCommand();
    void recoverCommand();

private:
    void fillBySurname(int item);
    void selectRow(qsizetype row);

    const SelectionTable& table_;
    const TextOrder& order_;
    FindMemory& find_;
    DesktopServices& desktop_;
    Translate tr_;
    QStringListModel* surnames_ = nullptr;
    SubjectLines* firstNames_ = nullptr;
    QComboBox* last_ = nullptr;
    QComboBox* first_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QPushButton* recoverButton_ = nullptr;
    QString recoverFolder_;
    std::function<bool(const QString&)> recover_;
};

class FindIndividualDialog : public QDialog, public Relabelling {
    Q_OBJECT
public:
    FindIndividualDialog(const SelectionTable& table, FindMemory& memory, Translate tr,
                         QWidget* parent = nullptr);
    ~FindIndividualDialog() override;

    // The table row chosen with "Select"; -1 before.
    qsizetype chosenRow() const { return chosen_; }
    void search();
    void select();

    QLineEdit* searchBox() const { return text_; }
    QRadioButton* anyWord() const { return any_; }
    QListView* results() const { return list_; }
    QPushButton* selectButton() const { return select_; }
    // The message line of a search that found nothing (or too much) in the language now in
    // force.
    void relabel(const Translation& now) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const SelectionTable& table_;
    FindMemory& memory_;
    Translate tr_;
    SubjectLines* model_ = nullptr;
    QString message_; // the English of the message line the list shows, if any
    QLineEdit* text_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* any_ = nullptr;
    QListView* list_ = nullptr;
    QPushButton* select_ = nullptr;
    qsizetype chosen_ = -1;
    bool replayed_ = false;
};

} // namespace rw
