// The thin controls of our windows, over Qt Widgets. Each takes its name from the window design
// (its objectName; use nameControl for an element of a control array) and offers the handful of
// conveniences the windows use, under the names the window code calls them by.
#pragma once

#include "platform/Colours.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace rw {

// A button showing a picture. While the mouse is over it, it takes the hover colour
// ButtonHoverColor; leaving it or clicking it gives it the button-face colour again. A sticky
// button stays lit when the mouse leaves it, until its window resets it
// (RestorePictureButtonColours): the record dialogs keep a button lit until the mouse reaches
// their background. A button without a caption is named by its tip for screen readers.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    explicit PictureButton(const QString& name, QWidget* parent = nullptr);

    void setPicture(const QIcon& picture);

    ColourValue backColor() const;
    void setBackColor(ColourValue colour);
    // True while the button shows the system's button-face colour.
    bool hasFaceColor() const { return !backColor_.has_value(); }
    void restoreFaceColor();
    void setStickyHover(bool sticky) { sticky_ = sticky; }

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyButtonColour(const QColor& colour);
    void nameByTip();

    std::optional<ColourValue> backColor_; // none: the button-face colour
    bool sticky_ = false;
    QString nameFromTip_; // the tip given as the accessible name, while it is that
};

// Gives every picture button of the window that is not showing the button-face colour its
// face colour back (the mouse has moved onto a frame or the window between the buttons).
void RestorePictureButtonColours(QWidget* window);

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& name, QWidget* parent = nullptr);
};

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent = nullptr);
};

// A drop-down list. ListIndex is -1 while no entry is selected; setting it selects the entry
// and runs the list's choice handlers (windows guard them while they fill their controls).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(const QString& name, QWidget* parent = nullptr);

    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }
};

// The width a drop-down list needs to show its entries first to last (all of them when last is
// -1) whole, as its style measures a list; longest, when given, is set to the entry that needs
// the most. Unlike the list's size hint it measures the entries as they are now.
int EntriesWidth(const QComboBox& list, int first = 0, int last = -1, int* longest = nullptr);

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(const QString& name, QWidget* parent = nullptr);

    void AddItem(const QString& text) { addItem(text); }
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index) { setCurrentRow(index); }
};

} // namespace rw
