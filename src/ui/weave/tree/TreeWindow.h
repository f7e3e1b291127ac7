// TreeView: the family view in a window of its own beside the main window, used when the
// editor's option puts the tree there ("UTVF=1"). Modeless and owned by the main window; its
// own history, its canvas and a strip of five buttons (Help, Add Family, Previous, Next, OK).
// It keeps its rectangle in the settings ("TVWL=" ... "TVWH="), never gets smaller than 476 x
// 300 pixels, and comes back to its design size when maximised and to its smallest size at its
// last bottom-right corner when minimised.
#pragma once

#include "tree/TreeView.h"
#include "ui/base/Relabelling.h"

#include <QWidget>

class QTimer;
class QToolButton;

namespace rw {

class DesktopServices;
class EditorContext;
class TreeCanvas;

class TreeWindow : public QWidget, public TreeHost, public Relabelling {
    Q_OBJECT
public:
    // The title, built from the partners' names, follows a switch of language.
    void relabel(const Translation&) override { view_.relabel(); }

    // main: the main window's side of the tree (current records, panels), to which the window
    // hands what the user selects.
    TreeWindow(EditorContext& editor, DesktopServices& desktop, DisplayContext& display,
               TreeHost& main, QWidget* owner);
    ~TreeWindow() override;

    static constexpr QSize MinimumSize{476, 300};
    static constexpr QSize DesignSize{733, 449}; // 10995 x 6735 twips

    TreeView& view() { return view_; }
    TreeCanvas* canvas() const { return canvas_; }
    void setRecordEditor(TreeRecordEditor* editor) { view_.setEditor(editor); }
    // Shows the tree of the current family (again after it was hidden).
    void showCurrentFamily();

    // TreeHost: the records and panels are the main window's.
    bool hostIsMain() const override { return false; }
    Row currentIndi() const override { return main_.currentIndi(); }
    void setCurrentIndi(Row person) override { main_.setCurrentIndi(person); }
    Row currentFam() const override { return main_.currentFam(); }
    void setCurrentFam(Row family) override { main_.setCurrentFam(family); }
    void loadIndiFrame(bool addToVisits) override { main_.loadIndiFrame(addToVisits); }
    void loadFamFrame() override { main_.loadFamFrame(); }
    void treeDrawn() override;
    void freezeMainWindow(bool frozen) override { main_.freezeMainWindow(frozen); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeButtons();
    void restoreRectangle();
    void saveRectangle();
    void centreMe();
    void addFamily();
    bool addFamilyAllowed() const;

    EditorContext& editor_;
    DesktopServices& desktop_;
    TreeHost& main_;
    TreeView view_;
    TreeCanvas* canvas_ = nullptr;
    QWidget* strip_ = nullptr;
    QToolButton* help_ = nullptr;
    QToolButton* addFamily_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* ok_ = nullptr;
    QTimer* anchorTimer_ = nullptr;
    QTimer* saveTimer_ = nullptr;
    QPoint anchor_; // bottom-right corner sampled every 1500 ms; null before the first sample
};

} // namespace rw
