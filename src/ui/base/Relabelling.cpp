#include "ui/base/Relabelling.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace rw {

void RelabelOpenWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* relabelling = dynamic_cast<Relabelling*>(window))
            relabelling->relabel();
}

bool SetControlCaption(QObject& control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText); // a caption is text, never mark-up
        label->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
        frame->setTitle(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(&control)) {
        menu->setTitle(caption);
    } else if (auto* entry = qobject_cast<QAction*>(&control)) {
        entry->setText(caption);
    } else {
        return false;
    }
    return true;
}

void SetControlToolTip(QObject& control, const QString& tip)
{
    if (auto* widget = qobject_cast<QWidget*>(&control))
        widget->setToolTip(tip);
    else if (auto* entry = qobject_cast<QAction*>(&control))
        entry->setToolTip(tip);
}

void LanguageCaptions::keep(QObject* control, const QString& english, bool tip)
{
    kept_.push_back({control, english, tip});
    const QString shown = text(english);
    SetControlCaption(*control, shown);
    if (tip)
        SetControlToolTip(*control, shown);
}

void LanguageCaptions::relabel() const
{
    for (const Kept& k : kept_) {
        if (!k.control)
            continue;
        const QString shown = text(k.english);
        SetControlCaption(*k.control, shown);
        if (k.tip)
            SetControlToolTip(*k.control, shown);
    }
}

} // namespace rw
