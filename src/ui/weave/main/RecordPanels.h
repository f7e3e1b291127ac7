// The person panel (Frame1) and the family panel (Frame3) of the main window: the current
// individual and family with their names, sex, partners, children, events and markers, and the
// buttons that link, unlink, create and delete. Every edit goes through RecordEditing; the
// record dialogs behind the other buttons are reached through PanelDialogOpener.
#pragma once

#include "edit/PanelContent.h"
#include "edit/Prompts.h"
#include "edit/RecordEdits.h"

#include <QObject>
#include <QPixmap>

#include <array>
#include <functional>
#include <map>

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTableView;
class QToolButton;

namespace rw {

class DisplayContext;
class EditorContext;
struct EditNotice;
template <class T> class RowsModel;
using PanelEventModel = RowsModel<PanelEvent>;

// Opens the record dialog behind a panel button (the notes, sources, media, events, names and
// the others) for the owner key ("I12", "E3", "G7", "F9"); true when the record changed.
class PanelDialogOpener {
public:
    virtual ~PanelDialogOpener() = default;
    // False when no dialog stands behind the button yet.
    virtual bool hasPanelDialog(int button) const = 0;
    virtual bool openPanelDialog(int button, const QString& ownerKey) = 0;
    // The event editor for one event of the owner ("I12" or "E3").
    virtual void openEvent(Row event, const QString& ownerKey) = 0;
};

// The preferred picture of an individual, fitted into a box of the given size; a null pixmap
// leaves the box blank. The media subsystem provides it; until then the box stays blank.
class PanelPictureSource {
public:
    virtual ~PanelPictureSource() = default;
    virtual QPixmap preferredPicture(Row indi, QSize box) = 0;
};

// What the panels ask of the main window.
struct PanelWindow {
    // The editor's message box: 6 Yes, 7 No.
    std::function<int(const QString& text, int buttons, int icon, const QString& title)> ask;
    std::function<void(const QString& text)> statusError;
    // The ready line: the project's counts of individuals and families.
    std::function<void()> statusReady;
    // Makes a record current the way every navigation does (the visit history, the record list,
    // the family view); without it the panels only show the record.
    std::function<void(bool family, Row record)> showRecord;
    std::function<void()> beep;
    // Before a button's dialog opens: the dialog stack back to the main window (and the family
    // view's window, while it is open) with the word the dialog's caption begins with.
    std::function<void(const QString& word)> stackBase;
};

class RecordPanels : public QObject {
    Q_OBJECT
public:
    // The person panel's "Names" and "Aliases" buttons.
    static constexpr int NamesButton = 15;
    static constexpr int AliasesButton = 7;

    RecordPanels(EditorContext& editor, PanelWindow window, QFrame* personFrame,
                 QFrame* familyFrame, QObject* parent = nullptr);
    ~RecordPanels() override;

    RecordEditing& editing() { return edit_; }
    // The record dialogs; until one is set their buttons say that the dialog is not there.
    void setDialogs(PanelDialogOpener* dialogs) { dialogs_ = dialogs; }
    void setPictures(PanelPictureSource* pictures) { pictures_ = pictures; }
    // The family panel's "Family Tree " button, Command4(12), which the record actions serve.
    QAbstractButton* familyTreeButton() const;
    // After a load: the view state's records, or the first individual and its first family.
    void showLoaded(Row indi, Row fam);
    Row currentIndi() const { return person_.indi; }
    Row currentFam() const { return family_.fam; }

    // Makes the record current (the view state's CurrentIndi or CurrentFam) and shows it (0 for
    // none); then tells onIndiShown or onFamShown, unless the family view asked for it.
    void showIndi(Row indi);
    void showFam(Row fam);
    // The family view moved to the view state's current individual or family.
    void followTree(bool individual);
    std::function<void()> onIndiShown;
    std::function<void()> onFamShown;
    // After a deletion: the deleted record's bookmark and to-do entry (as the lists write it)
    // for the window to take out of its lists.
    std::function<void(const QString& entry)> onRecordDeleted;
    void reload();
    // The next reload of the panels leaves the status line as it is: a dialog's confirmation
    // written there stays until the command that opened the dialog ends.
    void holdStatusLine() { holdStatus_ = true; }
    // Stores what a name box or the child count holds while it is still being typed in (a box
    // commits when the focus leaves it; a menu command or Ctrl+S does not move the focus).
    void commitEditing();
    // After the name of the individual changed in the name boxes: the panels' texts that show
    // the name are written afresh in place, so the lists keep their order and selection.
    void CheckTreeLists(Row indi);
    // An edit made elsewhere (a dialog, a check window, a merge): the panels show the records
    // afresh when it changed anything. The panels' own edits they show themselves.
    void followEdit(const EditNotice& notice);

    // The buttons' commands, as a click runs them.
    void pressButton(int index);
    void newIndividual(NewIndiRole role);
    // The given-names box takes the focus: the name of a new individual is typed there.
    void focusGivenNames();
    void newFamily();
    // After the question; false when it was answered No (or there is nothing to delete).
    bool deleteIndividual();
    bool deleteFamily();
    // Takes the child out of the shown family after the question; the child stays current.
    void removeChild(Row child);
    // The child selected in the children list (from 0), -1 for none.
    void selectChild(int position);

    // What the relatives lists do on a click, a double-click and a right click. A click makes
    // the family or individual of the entry current; a double-click on a spouse family goes to
    // the other partner, on the husband or wife to their parents' family, on a child to the
    // child's own family.
    void clickParent(int position);
    void clickSpouse(int position);
    void doubleClickSpouse();
    void clickPartner(bool wife);
    void doubleClickPartner(bool wife);
    void clickChild(int position);
    void doubleClickChild();
    // The grandparent (0), great-grandparent (1), grandchild (2) and great-grandchild (3) lists.
    void clickGrand(int list, int position);
    // Shows or hides the event grid of the person (or family) panel.
    void toggleEventGrid(bool family);
    void toggleDescriptions();

    QToolButton* button(int index) const;

private:
    class OwnEdit;

    void buildPerson(QFrame* frame);
    void buildFamily(QFrame* frame);
    QToolButton* addButton(QWidget* parent, int index);
    void fillPerson();
    void fillPersonHeader();
    void paintPersonFrame();
    QPixmap blankPicture(QStringView sex);
    void fillFamily();
    void fillFamilyPartners();
    std::pair<QStringListModel*, const RelativesList*> listOf(PanelList list) const;
    void familyButtons();
    void showConnections();
    void showReady();
    void openEvent(bool family, int row);
    void setStackBase(const QString& english);
    void sortEvents(bool family, int column);
    void personEdited();
    void childCountEdited();
    bool confirm(ConfirmAction action, Row indi);
    void link(Text FamRecord::*role);
    QString ownerKey(int index) const;
    void moveFamily(int index);
    void clickFamily(QListView* list, const RelativesList& families, int position);
    void goTo(bool family, Row record);
    void buildGrandLists(QFrame* frame, QBoxLayout* box, int first);
    void fillGrandLists(int first);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool childCountKey(const QKeyEvent& key);

    EditorContext& editor_;
    std::unique_ptr<DisplayContext> display_;
    RecordEditing edit_;
    PanelDialogOpener* dialogs_ = nullptr;
    PanelPictureSource* pictures_ = nullptr;
    PanelWindow window_;
    PersonPanelContent person_;
    FamilyPanelContent family_;
    bool filling_ = false;
    bool holdStatus_ = false;
    bool descriptions_ = false; // the person grid shows descriptions, not places
    bool followingTree_ = false;
    bool addingChild_ = false; // a new child raises the family's count without a word
    int ownEdits_ = 0;         // the panels' own edits under way (OwnEdit)
    int selectedChild_ = -1;

    QFrame* personFrame_ = nullptr;
    QFrame* familyFrame_ = nullptr;
    QLabel* personCaption_ = nullptr;
    QLabel* idLabel_ = nullptr;
    std::array<QLineEdit*, 6> nameBoxes_{};
    QComboBox* sex_ = nullptr;
    QLabel* picture_ = nullptr;
    std::map<QString, QPixmap> blankPictures_; // by file name, read once
    QListView* parents_ = nullptr;
    QListView* spouses_ = nullptr;
    QStringListModel* parentsModel_ = nullptr;
    QStringListModel* spousesModel_ = nullptr;
    QTableView* personEvents_ = nullptr;
    PanelEventModel* personEventsModel_ = nullptr;

    QLabel* familyCaption_ = nullptr;
    QLabel* husbandLabel_ = nullptr;
    QLabel* wifeLabel_ = nullptr;
    QLabel* husband_ = nullptr;
    QLabel* wife_ = nullptr;
    QPushButton* familyTree_ = nullptr; // Command4(12)
    QComboBox* married_ = nullptr;
    QLineEdit* childCount_ = nullptr;
    QListView* children_ = nullptr;
    QStringListModel* childrenModel_ = nullptr;
    QTableView* familyEvents_ = nullptr;
    PanelEventModel* familyEventsModel_ = nullptr;

    std::array<QListView*, 4> grand_{};
    std::array<QStringListModel*, 4> grandModels_{};
    std::array<QLabel*, 4> grandLabels_{};

    std::map<int, QToolButton*> buttons_;
};

} // namespace rw
