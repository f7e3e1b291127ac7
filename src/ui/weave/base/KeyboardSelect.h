// The keyboard layouts in the editor's text boxes. KeyboardInput watches a text box and types
// the active layout's text in place of each character the desktop's keyboard types; the
// KeyboardSelect dialog ("Keyboard Selector") chooses the layout and can start the desktop's
// on-screen keyboard.
#pragma once

#include "weave/KeyboardLayouts.h"

#include <QDialog>
#include <QObject>

#include <functional>

class QCheckBox;
class QComboBox;

namespace rw {

class EditorContext;

class KeyboardInput : public QObject {
    Q_OBJECT
public:
    // Watches box (a line or a text box); layouts outlives it.
    KeyboardInput(QWidget& box, const KeyboardLayouts& layouts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const KeyboardLayouts& layouts_;
    bool sending_ = false; // the mapped key is on its way to the box
};

struct KeyboardSelectSetup {
    // Starts the on-screen keyboard; empty: none is installed, and the box is hidden.
    std::function<void()> startOnScreenKeyboard;
};

// The desktop's on-screen keyboard ("onboard"), when it is installed.
std::function<void()> DesktopOnScreenKeyboard();

class KeyboardSelect : public QDialog {
    Q_OBJECT
public:
    KeyboardSelect(EditorContext& editor, KeyboardLayouts& layouts, KeyboardSelectSetup setup,
                   QWidget* owner);

    void okCommand();
    void cancelCommand();

private:
    KeyboardLayouts& layouts_;
    KeyboardSelectSetup setup_;
    QComboBox* list_ = nullptr;
    QCheckBox* onScreen_ = nullptr;
};

} // namespace rw
