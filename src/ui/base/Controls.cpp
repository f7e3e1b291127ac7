/*
 * Implements the window controls over Qt widgets. Label, TextBox and ComboBox only store their
 * design name as objectName; PictureButton has the real behaviour. It holds an optional colour,
 * set on entering and cleared on clicking or, unless sticky, on leaving, and each change is
 * applied through the widget's palette. EntriesWidth measures a drop-down list without changing
 * it.
 */
#include "ui/base/Controls.h"

#include <QApplication>
#include <QEnterEvent>
#include <QStyleOptionComboBox>

namespace rw {

PictureButton::PictureButton(const QString& name, QWidget* parent) : QPushButton(parent)
{
    setObjectName(name);
    // Connected in the constructor, so it runs before click handlers that a window connects later;
    // a colour set by such a handler therefore stays.
    connect(this, &QPushButton::clicked, this, &PictureButton::restoreFaceColor);
}

void PictureButton::setPicture(const QIcon& picture)
{
    setIcon(picture);
}

ColourValue PictureButton::backColor() const
{
    return backColor_.value_or(ColourFromQColor(QApplication::palette().color(QPalette::Button)));
}

void PictureButton::setBackColor(ColourValue colour)
{
    backColor_ = colour;
    applyButtonColour(ColourToQColor(colour));
}

void PictureButton::restoreFaceColor()
{
    if (!backColor_)
        return;
    backColor_.reset();
    applyButtonColour(QApplication::palette().color(QPalette::Button));
}

bool PictureButton::event(QEvent* event)
{
    // Qt sends this event once the new tip is stored, so nameByTip reads the new text.
    if (event->type() == QEvent::ToolTipChange)
        nameByTip();
    return QPushButton::event(event);
}

// Without a name of its own a button that shows only a picture is read out by the caption of
// the frame around it, the same for every button there: its tip says what it does.
void PictureButton::nameByTip()
{
    const QString name = accessibleName();
    // A name counts as the button's own only if it did not come from a tip. After the tip "Save"
    // the name is "Save" and follows a change to "Save all"; a name the window set to "Store file"
    // stays.
    const bool ownName = !name.isEmpty() && name != nameFromTip_ && name != toolTip();
    if (!text().isEmpty() || ownName)
        return;
    nameFromTip_ = toolTip();
    setAccessibleName(nameFromTip_);
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    if (backColor() != ButtonHoverColor)
        setBackColor(ButtonHoverColor);
    QPushButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    if (!sticky_)
        restoreFaceColor();
    QPushButton::leaveEvent(event);
}

void PictureButton::applyButtonColour(const QColor& colour)
{
    QPalette shades = palette();
    shades.setColor(QPalette::Button, colour);
    setPalette(shades);
    update();
}

void RestorePictureButtonColours(QWidget* window)
{
    for (PictureButton* button : window->findChildren<PictureButton*>())
        button->restoreFaceColor();
}

Label::Label(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
}

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
}

ComboBox::ComboBox(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
}

// Qt selects the first entry added to an empty list; our lists leave the choice to the window.
int EntriesWidth(const QComboBox& list, int first, int last, int* longest)
{
    if (last < 0)
        last = list.count() - 1;
    const QFontMetrics metrics = list.fontMetrics();
    int widest = 0;
    bool icons = false;
    for (int i = first; i <= last; ++i) {
        // The strict comparison lets the first of equally wide entries win.
        if (const int width = metrics.boundingRect(list.itemText(i)).width(); width > widest) {
            widest = width;
            if (longest)
                *longest = i;
        }
        icons = icons || !list.itemIcon(i).isNull();
    }
    // One icon anywhere widens the whole result: texts of 40 and 60 pixels with 16-pixel icons
    // need 60 + 16 + 4 = 80, before the style adds its frame and arrow.
    if (icons)
        widest += list.iconSize().width() + 4;
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.frame = list.hasFrame();
    return list.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), &list)
        .width();
}

ListBox::ListBox(const QString& name, QWidget* parent) : QListWidget(parent)
{
    setObjectName(name);
}

QString ListBox::List(int index) const
{
    // item gives null outside the list, so List(ListIndex()) is empty when no row is current.
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

} // namespace rw
