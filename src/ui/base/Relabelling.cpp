#include "ui/base/Relabelling.h"

#include "i18n/GuiStrings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>

namespace rw {

ShownTexts::ShownTexts(const GuiStrings& strings)
{
    for (qint32 n = 1; n <= strings.GuiTextCount(); ++n) {
        const QString english =
            strings.englishText(n).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const QString shown =
            strings.translation(n).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (!english_.contains(shown))
            english_.insert(shown, english);
    }
}

namespace {

using Translate = std::function<QString(const QString&)>;

void RelabelControl(QObject& control, const Translate& translate)
{
    if (const std::optional<QString> caption = ControlCaption(control)) {
        const QString shown = translate(*caption);
        if (shown != *caption)
            SetControlCaption(control, shown);
    }
    if (const QString tip = ControlToolTip(control); !tip.isEmpty()) {
        const QString shown = translate(tip);
        if (shown != tip)
            SetControlToolTip(control, shown);
    }
    auto* widget = qobject_cast<QWidget*>(&control);
    if (!widget)
        return;
    if (widget->isWindow() && !widget->windowTitle().isEmpty())
        widget->setWindowTitle(translate(widget->windowTitle()));
    if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable()) {
        const QSignalBlocker quiet(list); // the choice stays the same
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, translate(list->itemText(i)));
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, translate(tabs->tabText(i)));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
        QAbstractItemModel* model = view->model();
        // Column headings are the model's texts, asked for in the interface language anew.
        if (model->columnCount() > 0)
            Q_EMIT model->headerDataChanged(Qt::Horizontal, 0, model->columnCount() - 1);
    }
}

// Each control once: a menu is a window of its own and a child of its window too.
void RelabelOnce(QWidget& window, const Translate& translate, QSet<QObject*>& done)
{
    if (!done.contains(&window)) {
        done.insert(&window);
        RelabelControl(window, translate);
    }
    for (QObject* control : window.findChildren<QObject*>()) {
        if (!done.contains(control)) {
            done.insert(control);
            RelabelControl(*control, translate);
        }
    }
}

Translate Through(const ShownTexts& before, const Translate& now)
{
    return [&before, &now](const QString& shown) { return now(before.english(shown)); };
}

} // namespace

void RelabelWindow(QWidget& window, const ShownTexts& before, const Translate& now)
{
    QSet<QObject*> done;
    RelabelOnce(window, Through(before, now), done);
}

void RelabelOpenWindows(const ShownTexts& before, const Translate& now)
{
    const Translate translate = Through(before, now);
    QSet<QObject*> done;
    for (QWidget* window : QApplication::topLevelWidgets())
        RelabelOnce(*window, translate, done);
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

std::optional<QString> ControlCaption(const QObject& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    if (const auto* menu = qobject_cast<const QMenu*>(&control))
        return menu->title();
    if (const auto* entry = qobject_cast<const QAction*>(&control))
        return entry->text();
    return std::nullopt;
}

QString ControlToolTip(const QObject& control)
{
    if (const auto* widget = qobject_cast<const QWidget*>(&control))
        return widget->toolTip();
    if (const auto* entry = qobject_cast<const QAction*>(&control)) {
        // An entry without a tip of its own answers its stripped text, as its icon text does.
        const QString tip = entry->toolTip();
        return tip == entry->iconText() ? QString() : tip;
    }
    return {};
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
