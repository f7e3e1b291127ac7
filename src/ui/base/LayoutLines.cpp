/*
 * Lists a named window's captions and tool tips as layout-file lines, then either appends them to
 * a collecting folder or compares them with a layout file. In the comparing case it also puts the
 * window through each requested interface language: it takes a snapshot of the texts, re-labels,
 * settles the layout, gathers geometry and leftover-English problems, optionally saves a picture,
 * and restores the snapshot. Environment variables choose among these paths. The one piece of
 * shared state is the process-wide look switch, which has to be set before a language look for
 * lookups made while painting to follow that language.
 */
#include "ui/base/LayoutLines.h"

#include "ui/base/DialogPlacement.h"

#include "i18n/GuiLayout.h"
#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/EnglishLeftovers.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/Relabelling.h"
#include "ui/base/WindowChecks.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace rw {

namespace {

// Names starting with "qt_" are those Qt gives its own internal child widgets, so they are no
// texts of the program. A name holding "=" or starting with "[" is refused because it could not
// stand as a plain key in a sectioned key file.
bool LayoutName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(u"qt_") && !name.contains(u'=') &&
           !name.startsWith(u'[');
}

// Appends, so what earlier windows of the same name wrote stays and the same key can occur more
// than once in the file. A file that cannot be opened is passed over silently.
void AddLayoutLines(QWidget* window, const QString& folder)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(window->objectName() + QStringLiteral(".txt")));
    if (!file.open(QIODevice::Append))
        return;
    QByteArray text;
    for (const LayoutLine& line : WindowLayoutLines(window)) {
        QString value = line.value;
        // Each entry must stay on one line with one separating tab: a value of "Save", line break,
        // "as" is written as "Save[CR]as", and a tab inside the value becomes a space.
        value.replace(u'\n', QStringLiteral("[CR]")).replace(u'\t', u' ');
        text += (line.key + u'\t' + value + u'\n').toUtf8();
    }
    file.write(text);
}

// Lays the window out at once at the size its new texts need, as the event loop would: a
// window's own resize reaches it through the window system later.
void SettleLayout(QWidget& window)
{
    // A null receiver delivers the pending layout requests of all objects, so nested layouts have
    // taken in their new captions before the window's own layout is computed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window.layout()) {
        // As a resize would: the menu bar's room first, the rest to the layout.
        layout->invalidate();
        // activate() does nothing while the layout still counts as done, hence the invalidate()
        // before it. Resizing children can post further layout requests, which the second delivery
        // below works off.
        layout->activate();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Follows nested layouts, but not the layouts of the widgets inside them, so it answers only for
// widgets managed directly by this layout tree. Spacers have neither widget nor layout and match
// nothing.
bool HoldsWidget(const QLayout& layout, const QWidget* widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == widget || (item->layout() && HoldsWidget(*item->layout(), widget)))
            return true;
    }
    return false;
}

// A control the window places itself, which no layout puts back.
bool PlacedByHand(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && !widget.isWindow() &&
           (!parent->layout() || !HoldsWidget(*parent->layout(), &widget));
}

// The texts of a window that a language changes, to give back after a look in another one.
class WindowTexts {
public:
    // english: the texts the window shows now, which its own relabel() is given back.
    WindowTexts(QWidget& window, Translation english)
        : window_(&window), relabelling_(dynamic_cast<Relabelling*>(&window)),
          english_(std::move(english)), size_(window.size())
    {
        // The snapshot is taken in the constructor, so the object must exist before anything
        // re-labels the window.
        keep(window);
        for (QObject* control : window.findChildren<QObject*>())
            keep(*control);
    }
    void restore() const
    {
        // The window's own relabel() goes first, because it may word controls from the window's
        // state; the kept texts are then put over whatever it wrote.
        if (relabelling_ && window_)
            relabelling_->relabel(english_);
        for (const Kept& k : kept_) {
            // The control was deleted since the snapshot. Controls created since then have no
            // entry and are left as they are.
            if (!k.control)
                continue;
            // Memory that the look added has to go, or a later re-labelling would start from it.
            // Setting an invalid QVariant removes a dynamic property; the loop runs over a copy of
            // the names, so removing is harmless to it.
            for (const QByteArray& name : k.control->dynamicPropertyNames())
                if (IsLanguageMemory(name) && !k.memory.contains(name))
                    k.control->setProperty(name.constData(), QVariant());
            for (const auto& [name, value] : k.memory.asKeyValueRange())
                k.control->setProperty(name.constData(), value);
            if (k.caption)
                SetControlCaption(*k.control, *k.caption);
            if (k.painted)
                SetPaintedText(*k.control, *k.painted);
            SetControlToolTip(*k.control, k.tip);
            auto* widget = qobject_cast<QWidget*>(k.control.data());
            if (widget && widget->isWindow())
                widget->setWindowTitle(k.title);
            if (auto* list = qobject_cast<QComboBox*>(widget)) {
                // Rewording the entries is not a choice by the user, so the list's own signals
                // stay quiet meanwhile.
                const QSignalBlocker quiet(list);
                // Both bounds matter, as the list may have been refilled: with 3 texts kept and 5
                // entries now, only entries 0 to 2 are reworded.
                for (int i = 0; i < list->count() && i < k.items.size(); ++i)
                    list->setItemText(i, k.items[i]);
                RemeasureList(*list);
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count() && i < k.items.size(); ++i)
                    tabs->setTabText(i, k.items[i]);
            } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
                spin->setSpecialValueText(k.items.value(0));
            } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
                box->setPlaceholderText(k.items.value(0));
            } else if (auto* view = qobject_cast<QAbstractItemView*>(widget);
                       view && view->model()) {
                QAbstractItemModel* model = view->model();
                for (int c = 0; c < model->columnCount() && c < k.items.size(); ++c)
                    if (model->headerData(c, Qt::Horizontal).toString() != k.items[c])
                        model->setHeaderData(c, Qt::Horizontal, k.items[c], Qt::DisplayRole);
            }
        }
        // Lets the layouts take in the shorter texts first; otherwise a minimum size left by
        // longer captions could keep the window from shrinking to its old size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!window_)
            return;
        window_->resize(size_);
        SettleLayout(*window_);
        // Panels the window moves itself go back where they were.
        for (const Kept& k : kept_) {
            // Runs after the resize, since the window's resize handling may move these controls
            // again. Controls in a layout are skipped: the layout has already placed them.
            auto* widget = qobject_cast<QWidget*>(k.control.data());
            if (widget && PlacedByHand(*widget))
                widget->setGeometry(k.geometry);
        }
    }

private:
    // One object's state at the snapshot. The pointer is weak, so an entry does not keep its
    // control alive.
    struct Kept {
        QPointer<QObject> control;
        // No value means the control has no caption at all, which differs from an empty caption:
        // only the latter is written back.
        std::optional<QString> caption;
        std::optional<QString> painted;
        QString tip;
        QString title;
        // The meaning depends on the control's class: list entries, tab texts, column headings, or
        // a single special-value or placeholder text. keep() and restore() must therefore test the
        // classes alike.
        QStringList items;
        QRect geometry;
        QHash<QByteArray, QVariant> memory; // what the re-labelling remembers on the control
    };
    void keep(QObject& control)
    {
        Kept k{
            &control, ControlCaption(control), PaintedText(control), QString(), QString(), {}, {},
            {}};
        for (const QByteArray& name : control.dynamicPropertyNames())
            if (IsLanguageMemory(name))
                k.memory.insert(name, control.property(name.constData()));
        if (auto* widget = qobject_cast<QWidget*>(&control)) {
            k.tip = widget->toolTip();
            k.title = widget->windowTitle();
            k.geometry = widget->geometry();
            if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
                for (int i = 0; i < list->count(); ++i)
                    k.items << list->itemText(i);
            } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i)
                    k.items << tabs->tabText(i);
            } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
                k.items << spin->specialValueText();
            } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
                k.items << box->placeholderText();
            } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
                       view && view->model()) {
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    k.items << view->model()->headerData(c, Qt::Horizontal).toString();
            }
        } else if (auto* entry = qobject_cast<QAction*>(&control)) {
            k.tip = ControlToolTip(*entry);
        }
        kept_.push_back(std::move(k));
    }

    QPointer<QWidget> window_;
    // Null when the window does not implement Relabelling. It points into the window itself, so it
    // may be used only while window_ is not null.
    Relabelling* relabelling_;
    Translation english_;
    QSize size_;
    std::vector<Kept> kept_;
};

// Merges both variables, so "Deutsch Finnish" in one and "Finnish" in the other gives two looks.
// "all" in either replaces the whole list. Languages not installed in the folder drop out without
// a problem, and with both variables unset no language is looked at.
QStringList LanguagesToLookAt(const QString& folder)
{
    QStringList names = qEnvironmentVariable("RW_CHECK_LANGUAGES").split(u' ', Qt::SkipEmptyParts);
    names << qEnvironmentVariable("RW_SHOOT_LANGUAGES").split(u' ', Qt::SkipEmptyParts);
    if (names.contains(QStringLiteral("all"))) {
        names.clear();
        for (int seq = FirstLanguageSeq + 1; seq <= LastFlaggedLanguageSeq; ++seq)
            names << LangFileName(LangFromSeq(seq));
    }
    names.removeDuplicates();
    QStringList installed;
    for (const QString& base : names)
        if (InterfaceLanguageInstalled(folder, base))
            installed << base;
    return installed;
}

// Adds to the file RW_WINDOW_REPORT names, when it names one, a line for the window's look in a
// language and one for each problem found there: "<Base> TAB <name> TAB <problem>", the problem
// "-" for the look itself. Test programs run side by side add to one file.
void ReportLook(const QString& base, const QString& name, const QStringList& found)
{
    const QString path = qEnvironmentVariable("RW_WINDOW_REPORT");
    if (path.isEmpty())
        return;
    QByteArray lines;
    // A look with two problems adds three lines, and one without problems still adds its "-" line,
    // which shows that the look took place.
    for (QString problem : QStringList{QStringLiteral("-")} + found)
        lines +=
            (base + u'\t' + name + u'\t' + problem.replace(u'\n', QStringLiteral("[CR]")) + u'\n')
                .toUtf8();
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(lines); // one write: the lines of two programs do not interleave
}

// Holds an empty function until a test sets one, so callers check it before calling.
LanguageLookSwitch& LookSwitch()
{
    static LanguageLookSwitch change;
    return change;
}

// The window's problems in each language to look at, each named with its language.
QStringList LanguageProblems(QWidget* window, const QString& name, const QString& folder,
                             const QString& shots)
{
    QStringList problems;
    const bool checkEnglish = TextsChecked();
    for (const QString& base : LanguagesToLookAt(folder)) {
        // Declared before the layout object, which keeps a pointer to these tables, and so
        // destroyed after it.
        GuiStrings strings;
        try {
            strings.LoadGUIStringFile(folder + base + QStringLiteral(".str"));
        } catch (const std::exception&) {
            // The look still goes on with the entries the tables hold. This problem goes into the
            // returned list but not into the report file.
            problems << base + QStringLiteral(".str is damaged");
        }
        LanguageSupport layout;
        // The empty font name leaves the window's fonts alone; the snapshot does not keep fonts
        // and could not give them back.
        layout.Start(folder + base + QStringLiteral(".gui"), QString(), &strings);
        const WindowTexts english(*window, [](const QString& text) { return text; });
        if (LookSwitch())
            LookSwitch()(&strings);
        // The tables' texts come first, then the layout file's, which ApplyToForm puts only over
        // controls showing the English text or its translation from these tables.
        RelabelWindow(*window, ShownTexts(),
                      [&strings](const QString& text) { return strings.GuiStr(text); });
        layout.ApplyToForm(*window);
        SettleLayout(*window);
        // As the program's switch does: an open dialog grows to its longer captions.
        if (qobject_cast<QDialog*>(window))
            GrowToContent(*window);
        QStringList found = WindowGeometryProblems(window);
        if (checkEnglish)
            found << EnglishLeftoverProblems(window, EnglishLeftovers(strings));
        ReportLook(base, name, found);
        for (const QString& problem : std::as_const(found))
            problems << base + QStringLiteral(": ") + problem;
        if (!shots.isEmpty()) {
            QDir().mkpath(QDir(shots).filePath(base));
            window->grab().save(QDir(shots).filePath(base + u'/' + name + QStringLiteral(".png")));
        }
        // Must come before restore(), so that headings a model looks up are English again when
        // compared, and before the tables go out of scope at the end of this pass.
        if (LookSwitch())
            LookSwitch()(nullptr);
        english.restore();
    }
    return problems;
}

} // namespace

const QWidget* OwningWindow(const QObject* control)
{
    // A menu entry is no widget, so the climb first reaches its menu, then goes from submenu to
    // menu up to the menu bar or button, and from there to the window. Null when no ancestor is a
    // widget.
    const QObject* object = control;
    while (object && !object->isWidgetType())
        object = object->parent();
    const auto* widget = static_cast<const QWidget*>(object);
    while (qobject_cast<const QMenu*>(widget) && widget->parentWidget())
        widget = widget->parentWidget();
    return widget ? widget->window() : nullptr;
}

void SetLanguageLookSwitch(LanguageLookSwitch change)
{
    LookSwitch() = std::move(change);
}

QList<LayoutLine> WindowLayoutLines(QWidget* window)
{
    QList<LayoutLine> lines;
    // A window without a usable name has no section, so its named controls give no lines either.
    if (!LayoutName(window->objectName()))
        return lines;
    if (!window->windowTitle().isEmpty())
        lines.append({window->objectName(), window->windowTitle()});
    for (const QObject* control : window->findChildren<QObject*>()) {
        const QString name = control->objectName();
        if (!LayoutName(name) || OwningWindow(control) != window)
            continue;
        // A control of a kind that has no caption is passed over together with its tool tip. One
        // with an empty caption still gives its tip: a picture button "cmdSave" may give only
        // "cmdSave.Tip".
        const std::optional<QString> caption = ControlCaption(*control);
        if (!caption)
            continue;
        if (!caption->isEmpty())
            lines.append({name, *caption});
        const QString tip = ControlToolTip(*control);
        if (!tip.isEmpty())
            lines.append({name + QStringLiteral(".Tip"), tip});
    }
    return lines;
}

QStringList MissingLayoutLines(QWidget* window, const QString& layoutFile)
{
    // Stays empty when the file cannot be read, so every line of the window is then reported.
    QSet<QString> keys; // the window's keys in the file, folded
    const QString section = window->objectName().toLower();
    if (const std::optional<TextFileContents> contents = ReadTextFile(layoutFile, CodePage())) {
        GuiLayout::forEachEntry(
            contents->text, [&](const QString& window, const QString& key, const QString&, int) {
                if (window.toLower() == section)
                    keys.insert(key.toLower());
            });
    }
    QStringList problems;
    for (const LayoutLine& line : WindowLayoutLines(window)) {
        if (!keys.contains(line.key.toLower()))
            problems << QStringLiteral("[%1] %2 (\"%3\") is not in the layout file: run make "
                                       "gui-layout")
                            .arg(window->objectName(), line.key, line.value);
    }
    // Elements sharing a name and a text would otherwise repeat the same problem.
    problems.removeDuplicates();
    return problems;
}

QStringList LayoutAndLanguageProblems(QWidget* window, const QString& name,
                                      const QString& shotsFolder)
{
    const QString collect = qEnvironmentVariable("RW_LAYOUT_COLLECT_DIR");
    // Collecting takes precedence: nothing is checked in that run, even when a layout file is
    // named too.
    if (!collect.isEmpty()) {
        AddLayoutLines(window, collect);
        return {};
    }
    const QString layoutFile = qEnvironmentVariable("RW_LAYOUT_FILE");
    if (layoutFile.isEmpty())
        return {};
    // The language files are looked for beside the layout file. The slash is needed because
    // LanguageProblems joins folder and base name directly.
    return MissingLayoutLines(window, layoutFile) +
           LanguageProblems(window, name, QFileInfo(layoutFile).path() + u'/', shotsFolder);
}

} // namespace rw
