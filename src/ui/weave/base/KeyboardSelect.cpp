/*
 * Types characters of the chosen keyboard layout into text boxes, and lets the user pick that
 * layout. The filter and the dialog meet only in the KeyboardLayouts object they are given by
 * reference. The filter looks up the active layout at each key press, so a switch made with OK
 * needs no new filters.
 */
#include "ui/weave/base/KeyboardSelect.h"

#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "weave/EditorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace rw {

// The box is the parent, so the filter is destroyed together with the box it watches.
KeyboardInput::KeyboardInput(QWidget& box, const KeyboardLayouts& layouts)
    : QObject(&box), layouts_(layouts)
{
    box.installEventFilter(this);
}

bool KeyboardInput::eventFilter(QObject* watched, QEvent* event)
{
    // The replacement key sent below passes through this same filter; sending_ lets it by, or it
    // would be mapped a second time.
    if (event->type() != QEvent::KeyPress || sending_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const KeyboardEntry* layout = ActiveLayout(layouts_);
    // Keys that produce no text, such as the arrows, and shortcuts with Ctrl, Alt or Meta reach
    // the box unchanged.
    if (!layout || key->text().isEmpty() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString mapped = MapTyped(*layout, key->text());
    // When the layout changes nothing, the original event goes on with its real key code.
    if (mapped == key->text())
        return false;
    // The key code is unknown because only the text has been mapped. sendEvent delivers at once,
    // so a local event is enough.
    QKeyEvent replacement(QEvent::KeyPress, Qt::Key_unknown, key->modifiers(), mapped,
                          key->isAutoRepeat(), ushort(key->count()));
    sending_ = true;
    QCoreApplication::sendEvent(watched, &replacement);
    sending_ = false;
    // Swallows the original key; otherwise the box would receive both characters.
    return true;
}

std::function<void()> DesktopOnScreenKeyboard()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("onboard"));
    // An empty function tells the dialog to hide its check box.
    if (program.isEmpty())
        return {};
    return [program] { QProcess::startDetached(program, {}); };
}

KeyboardSelect::KeyboardSelect(EditorContext& editor, KeyboardLayouts& layouts,
                               KeyboardSelectSetup setup, QWidget* owner)
    : QDialog(owner), layouts_(layouts), setup_(std::move(setup))
{
    const auto gui = [&editor](const char* english) {
        return editor.run.GuiStr(QString::fromUtf8(english));
    };
    setObjectName(QStringLiteral("KeyboardSelect"));
    setWindowTitle(gui("Keyboard Selector"));
    setModal(true);
    auto* frame = new QGroupBox(gui("Keyboard Character Set"));
    list_ = new QComboBox;
    list_->setObjectName(QStringLiteral("kblist"));
    int selected = -1;
    // Every table entry is added in order, so list row and table index are the same number;
    // okCommand relies on that. If no entry is the active one, selected stays -1 and the list
    // shows no choice.
    for (size_t i = 0; i < layouts_.table.size(); ++i) {
        const KeyboardEntry& entry = layouts_.table[i];
        list_->addItem(entry.IsDefault ? entry.LocaleName + QStringLiteral(" - ") + gui("Default")
                                       : entry.LocaleName);
        if (entry.LayoutName == layouts_.ActiveKeyboard)
            selected = int(i);
    }
    list_->setCurrentIndex(selected);
    onScreen_ = new QCheckBox(gui("Launch On-Screen Keyboard"));
    onScreen_->setObjectName(QStringLiteral("OSK"));
    onScreen_->setVisible(bool(setup_.startOnScreenKeyboard));
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(list_);
    inner->addWidget(onScreen_);

    auto* ok = new PictureButton(QStringLiteral("Command2_0"));
    ok->setText(gui("OK"));
    ok->setDefault(true);
    auto* cancel = new PictureButton(QStringLiteral("Command2_1"));
    cancel->setText(gui("Cancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &KeyboardSelect::okCommand);
    connect(cancel, &QPushButton::clicked, this, &KeyboardSelect::cancelCommand);
    // activated comes only from the user's own choice, not from setCurrentIndex; after it, Enter
    // confirms.
    connect(list_, &QComboBox::activated, ok, [ok] { ok->setFocus(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(362, 157); // 5430 by 2355 twips
    ok->setFocus();
}

void KeyboardSelect::okCommand()
{
    const int row = list_->currentIndex();
    // Row -1 must be ruled out before it is used as an index. Choosing the layout already active
    // switches nothing.
    if (row >= 0 && layouts_.table[size_t(row)].LayoutName != layouts_.ActiveKeyboard)
        SwitchKeyboard(layouts_, layouts_.table[size_t(row)].LayoutName);
    if (onScreen_->isChecked() && setup_.startOnScreenKeyboard)
        setup_.startOnScreenKeyboard();
    accept();
}

void KeyboardSelect::cancelCommand()
{
    // Nothing needs undoing, since the layouts are changed only by okCommand.
    reject();
}

} // namespace rw
