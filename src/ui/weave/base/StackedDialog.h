// StackedDialog: a dialog of the editor that joins the stack of open dialogs when it loads and
// leaves it when it unloads. Its caption is the breadcrumb of the levels beneath followed by its
// own word; the stack is placed over the main window by the user's placement mode at its first
// showing and again whenever a dialog of the stack opens or closes. Its OK and Cancel can close
// the whole chain down to the main window (released with the right button, or with Shift, Ctrl
// or Alt, when the preferences allow), and its title bar's close acts as OK when the preference
// says so and OK is enabled, otherwise as Cancel.
//
// It is painted in the editor's colours (the window's background, its working frame in the
// colour of the kind of record it edits). Its picture buttons light up under the mouse and stay
// lit until the mouse reaches the background of the window or of its frame. Its help button
// opens the dialog's own help page. Enter or Space press the button that has the focus; Enter in
// a box presses nothing, so a dialog never closes under a user still typing, unless the dialog
// names an Enter button: a dialog of one or two boxes (a name and its encoding) is done when
// the box is filled, and Enter there presses that button, drawn as the default one.
#pragma once

#include "display/ColourScheme.h"
#include "ui/base/Form.h"
#include "weave/FormStack.h"

#include <functional>

class QBoxLayout;
class QPushButton;

namespace rw {

class DesktopServices;
class EditorContext;
class PictureButton;
struct EditorSettings;
struct EditorWindows;

// Paints the widget's background in a colour of the editor's scheme at the user's contrast.
void PaintSchemeColour(QWidget& widget, const EditorSettings& settings,
                       ColourValue ColourScheme::*colour);

// The handle by which the stack names a window.
inline quintptr StackHandle(QWidget* window)
{
    return reinterpret_cast<quintptr>(window);
}

// Paints a dialog's background and its frame of working controls (which may be null) in
// frameColour of the editor's colour scheme; a mouse move over the frame reaches the window's
// event filter, so the window can put its lit buttons back.
void PaintDialogColours(QWidget& window, QWidget* frame, ColourValue ColourScheme::*frameColour,
                        int contrast);

// A mouse button released over a dialog's OK or Cancel. By the preferences a release of the right
// button, or one with Shift, Ctrl or Alt held, marks the whole chain of dialogs to close the same
// way (the stack's CascadeOK or CascadeCancel); any other release clears the marks. The right
// button does not click a push button, so over the button it presses it here (press(true) for
// OK) and answers true: the event is taken.
bool CascadeRelease(EditorContext& editor, QObject* watched, QEvent* event, QPushButton* ok,
                    QPushButton* cancel, const std::function<void(bool ok)>& press);

class StackedDialog : public Form {
    Q_OBJECT
public:
    StackedDialog(const QString& name, const EditorWindows& windows, QWidget* mainWindow,
                  QString captionWord, QWidget* parent = nullptr);
    ~StackedDialog() override;

    void setOkButton(QPushButton* button);
    // Appends a stretch and the dialog's OK ("Command2(0)") and Cancel ("Command2(1)") buttons
    // to the row of buttons at its foot.
    void addOkCancel(QBoxLayout& row);
    void setCancelButton(QPushButton* button);
    // The button Enter presses in a one-line box or a closed drop-down list of the dialog.
    void setEnterButton(QPushButton* button) { enter_ = button; }
    QPushButton* okButton() const { return ok_; }
    QWidget* mainWindow() const { return mainWindow_; }
    // The word that ends the dialog's own caption when it differs from the word it puts on
    // the stack for the dialogs above it ("Branches" over "Branch"); set before it loads.
    void setTitleWord(const QString& word) { titleWord_ = word; }
    // The size the dialog opens at when its layout asks for less; it can still be made smaller.
    void setPreferredSize(QSize size) { preferred_ = size; }
    QSize sizeHint() const override { return Form::sizeHint().expandedTo(preferred_); }
    // Adds the help button "HelpCommand" to the row: it opens the help page of context.
    PictureButton* addHelpButton(QBoxLayout& row, int context);
    // Paints the window's background and its frame of working controls (none: the background
    // alone) in frameColour of the editor's colour scheme.
    void paintColours(QWidget* frame = nullptr, ColourValue ColourScheme::*frameColour = nullptr);

    // Opens a child dialog modally from this one, recording this dialog's place first; when the
    // child has closed in the cascading way, this dialog presses its own OK or Cancel. The child
    // may be a plain form (the date dialog) that closes the chain by the same rule.
    int openChild(Form& child);
    // The two halves of openChild, for a handler that takes what the child changed before the
    // cascade goes on: showChild opens the child, continueCascade (the handler's last step)
    // presses OK or Cancel when the child closed the chain.
    int showChild(Form& child);
    void continueCascade();

    // What OK and Cancel do; by default both unload the dialog.
    virtual void acceptDialog() { unload(); }
    virtual void cancelDialog() { unload(); }

protected:
    // A text of the dialog in the interface language of the moment (EditorGui).
    QString gui(const char* english) const;

    void onLoad() override;
    bool onUnload() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF mainPlace() const;
    // Its outer size into its row of the stack, while it is the top dialog.
    void recordSize();
    // Places the pile by the sizes of its rows, each window whole on the screen.
    void placeInStack();

    const EditorWindows& windows_;
    FormStack& stack_; // the editor's, which outlives every dialog
    QWidget* mainWindow_;
    QWidget* frame_ = nullptr;
    QSize preferred_;
    QString captionWord_;
    QString titleWord_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* enter_ = nullptr;
    bool placed_ = false;
};

} // namespace rw
