#include "ui/weave/base/StackedDialog.h"

#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace rw {

namespace {

// The frame a window has, or, until the window manager has framed a new window, the one it
// will have (ExpectedFrame); where no manager frames windows, the platform's own frame that the
// window, or else the main window, has.
QMargins FrameOf(const QWidget& window, const QWidget* mainWindow)
{
    if (const QMargins expected = ExpectedFrame(window); !expected.isNull())
        return expected;
    const auto margins = [](const QWidget& w) {
        const QRect frame = w.frameGeometry(), inner = w.geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    };
    const QMargins own = margins(window);
    return !own.isNull() || !mainWindow ? own : margins(*mainWindow);
}

// A window's outer size, its frame as FrameOf tells it.
QSize OuterSize(const QWidget& window, const QWidget* mainWindow)
{
    const QMargins frame = FrameOf(window, mainWindow);
    return window.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// Puts each window's outer corner where the stack says, as far in as the screen needs to show
// the window whole. The stack's sizes place the pile; each window keeps the size it has, so a
// dialog that grew, or that the user made larger, comes back whole when a child closes.
void PlaceWindows(const std::vector<WindowMove>& moves)
{
    for (const WindowMove& move : moves)
        PlaceOnScreen(*reinterpret_cast<QWidget*>(move.Hwnd), QPoint(move.left, move.top));
}

} // namespace

QString EditorGui(const EditorWindows& windows, const char* english)
{
    return windows.editor.run.GuiStr(QString::fromUtf8(english));
}

StackedDialog::StackedDialog(const QString& name, const EditorWindows& windows, QWidget* mainWindow,
                             QString captionWord, QWidget* parent)
    : Form(name, windows.forms, parent ? parent : mainWindow), windows_(windows),
      stack_(windows.editor.formStack), mainWindow_(mainWindow),
      captionWord_(std::move(captionWord))
{
    // Moves over the background reset the lit buttons.
    setMouseTracking(true);
}

StackedDialog::~StackedDialog()
{
    stack_.forgetWindow(StackHandle(this));
}

PictureButton* StackedDialog::addHelpButton(QBoxLayout& row, int context)
{
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setPicture(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setToolTip(windows_.editor.run.GuiStr(QStringLiteral("Help")));
    connect(help, &QPushButton::clicked, this,
            [this, context] { windows_.desktop.showHelp(context); });
    row.addWidget(help);
    return help;
}

namespace {

void PaintBackground(QWidget& widget, ColourValue colour)
{
    QPalette back = widget.palette();
    back.setColor(QPalette::Window, ColourToQColor(colour));
    widget.setPalette(back);
    widget.setAutoFillBackground(true);
}

} // namespace

void PaintSchemeColour(QWidget& widget, const EditorSettings& settings,
                       ColourValue ColourScheme::*colour)
{
    PaintBackground(widget, SetRTWVColors(settings.InterfaceContrast).*colour);
}

void PaintDialogColours(QWidget& window, QWidget* frame, ColourValue ColourScheme::*frameColour,
                        int contrast)
{
    const ColourScheme colours = SetRTWVColors(contrast);
    PaintBackground(window, colours.FormBackColor);
    if (!frame)
        return;
    PaintBackground(*frame, colours.*frameColour);
    frame->setMouseTracking(true);
    frame->installEventFilter(&window);
}

bool CascadeRelease(EditorContext& editor, QObject* watched, QEvent* event, QPushButton* ok,
                    QPushButton* cancel, const std::function<void(bool ok)>& press)
{
    if (event->type() != QEvent::MouseButtonRelease || !watched ||
        (watched != ok && watched != cancel))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool over = static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    // A release away from the button performs nothing, so it arms nothing either.
    FormStack& stack = editor.formStack;
    stack.CascadeOK = false;
    stack.CascadeCancel = false;
    const bool right = mouse->button() == Qt::RightButton && editor.settings.CascadeCloseRight == 1;
    const bool shifted =
        (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        editor.settings.CascadeCloseShift == 1;
    if (over && (right || shifted)) {
        stack.CascadeOK = watched == ok;
        stack.CascadeCancel = watched == cancel;
    }
    if (mouse->button() != Qt::RightButton || !over)
        return false;
    // The right button does not click a push button: press it here.
    press(watched == ok);
    return true;
}

void StackedDialog::paintColours(QWidget* frame, ColourValue ColourScheme::*frameColour)
{
    frame_ = frame;
    PaintDialogColours(*this, frame, frameColour, windows_.editor.settings.InterfaceContrast);
}

void StackedDialog::mouseMoveEvent(QMouseEvent* event)
{
    RestorePictureButtonColours(this);
    Form::mouseMoveEvent(event);
}

void StackedDialog::addOkCancel(QBoxLayout& row)
{
    auto* ok = new PictureButton(elementName(QStringLiteral("Command2"), 0), this);
    ok->setText(windows_.editor.run.GuiStr(QStringLiteral("OK")));
    auto* cancel = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    cancel->setText(windows_.editor.run.GuiStr(QStringLiteral("Cancel")));
    row.addStretch();
    row.addWidget(ok);
    row.addWidget(cancel);
    setOkButton(ok);
    setCancelButton(cancel);
}

void StackedDialog::setOkButton(QPushButton* button)
{
    ok_ = button;
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this] { acceptDialog(); });
}

void StackedDialog::setCancelButton(QPushButton* button)
{
    cancel_ = button;
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this] { cancelDialog(); });
}

QRectF StackedDialog::mainPlace() const
{
    return mainWindow_ ? QRectF(WindowFrame(*mainWindow_)) : QRectF();
}

QString StackedDialog::gui(const char* english) const
{
    return EditorGui(windows_, english);
}

void StackedDialog::onLoad()
{
    placed_ = false;
    for (PictureButton* button : findChildren<PictureButton*>())
        button->setStickyHover(true);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(button == enter_);
    }
    FormStack& stack = windows_.editor.formStack;
    SizeToContent(*this);
    const QSize outer = OuterSize(*this, mainWindow_);
    stack.AddFormStack(StackHandle(this), outer.width(), outer.height(), captionWord_, mainPlace());
    setWindowTitle(stack.FormStackCaption() + (titleWord_.isEmpty() ? captionWord_ : titleWord_));
}

void StackedDialog::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // Shown, the window may know its frame: the stack places it by its outer size.
        placeInStack();
    }
}

void StackedDialog::placeInStack()
{
    recordSize();
    PlaceWindows(windows_.editor.formStack.AdjustWindows(mainPlace()));
}

void StackedDialog::recordSize()
{
    FormStack& stack = windows_.editor.formStack;
    if (stack.FormStackCount() < 1 || stack.row(stack.FormStackCount()).Hwnd != StackHandle(this))
        return;
    const QSize outer = OuterSize(*this, mainWindow_);
    stack.setTopSize(outer.width(), outer.height());
}

bool StackedDialog::onUnload()
{
    PlaceWindows(windows_.editor.formStack.RemoveFromFormStack(mainPlace()));
    return true;
}

void StackedDialog::closeEvent(QCloseEvent* event)
{
    if (!isLoaded()) {
        event->accept();
        return;
    }
    // Closed from its title bar or with Escape: OK or Cancel by the preference.
    event->ignore();
    if (windows_.editor.settings.CloseButtonIsOK == 1 && ok_ && ok_->isEnabled())
        acceptDialog();
    else
        cancelDialog();
}

void StackedDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->isEnabled())
            button->click();
        else if (enter_ && enter_->isEnabled() &&
                 (qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus)))
            enter_->click();
        // Enter on a list's row does what a double-click on it does, as lists do on the
        // desktop (the list passes the key on once it has told its own activation).
        if (auto* list = qobject_cast<QAbstractItemView*>(focus);
            list && list->isEnabled() && list->currentIndex().isValid())
            Q_EMIT list->doubleClicked(list->currentIndex());
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

bool StackedDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == frame_)
        RestorePictureButtonColours(this);
    if (CascadeRelease(windows_.editor, watched, event, ok_, cancel_,
                       [this](bool ok) { ok ? acceptDialog() : cancelDialog(); }))
        return true;
    return Form::eventFilter(watched, event);
}

int StackedDialog::openChild(Form& child)
{
    const int result = showChild(child);
    continueCascade();
    return result;
}

int StackedDialog::showChild(Form& child)
{
    // The place and the size it has now (it may have grown, or been dragged larger, since it
    // joined) are the ones the pile is placed by while the child is open and after.
    const QRect frame = WindowFrame(*this);
    windows_.editor.formStack.recordPosition(frame.left(), frame.top());
    recordSize();
    // Only a chain closed from inside this child closes this dialog: flags left from an
    // earlier release that closed nothing are dropped.
    windows_.editor.formStack.CascadeOK = false;
    windows_.editor.formStack.CascadeCancel = false;
    return child.showModal();
}

void StackedDialog::continueCascade()
{
    if (windows_.editor.formStack.CascadeOK && ok_)
        acceptDialog();
    else if (windows_.editor.formStack.CascadeCancel && cancel_)
        cancelDialog();
}

} // namespace rw
