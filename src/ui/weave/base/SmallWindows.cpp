/*
 * Builds three small forms in code and drives a progress window for a running job. The exit
 * question keeps its answer in a field, which the static call reads once the modal showing has
 * ended. The about box lays out numbered labels and fills two of them by name, at construction and
 * again on relabelling. The progress window is fed by setters and ends through its Stop button or
 * through the job's view, whichever comes first.
 */
#include "ui/weave/base/SmallWindows.h"

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

ExitCheckDialog::ExitCheckDialog(FormRegistry& forms, const TextLookup& text, QWidget* owner)
    : Form(QStringLiteral("ExitCheck"), forms, owner)
{
    setWindowTitle(text.GuiStr(QStringLiteral("Data Changes Have Not Been Saved")));
    KeepWideForTitle(*this);
    // With the title bar's close button gone, the three buttons are the plain ways out; any other
    // ending keeps the Cancel set at load.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setPalette(QPalette(Qt::white));
    setAutoFillBackground(true);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1(0)"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new Label(QStringLiteral("txtlab"), this);
    question->setText(text.GuiStr(QStringLiteral("Save changes?")));
    // Left to right: save (item 0), do not save (item 2), cancel (item 1), each named in full.
    const struct {
        int item;
        ExitAnswer answer;
        const char* caption;
    } buttons[] = {{0, ExitAnswer::Save, "Save Changes"},
                   {2, ExitAnswer::Discard, "Do Not Save Changes"},
                   {1, ExitAnswer::Cancel, "Cancel Action"}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        auto* button = new PictureButton(elementName(QStringLiteral("Command2"), b.item), this);
        button->setText(text.GuiStr(QString::fromLatin1(b.caption)));
        button->setToolTip(button->text());
        // The answer is copied into the handler because the table is local to the constructor.
        connect(button, &QPushButton::clicked, this, [this, a = b.answer] { answerWith(a); });
        // Filed by item number, not by place in the row: the middle button, Do Not Save Changes,
        // goes to slot 2.
        buttons_[b.item] = button;
        row->addWidget(button);
    }
    buttons_[0]->setDefault(true);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(question, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
}

PictureButton* ExitCheckDialog::button(ExitAnswer answer) const
{
    // Must agree with the item numbers in the constructor's table: Save 0, Cancel 1, Discard 2.
    return buttons_[answer == ExitAnswer::Save ? 0 : answer == ExitAnswer::Cancel ? 1 : 2];
}

void ExitCheckDialog::onLoad()
{
    // Reset at each load, so an answer from an earlier showing cannot be returned again.
    answer_ = ExitAnswer::Cancel;
    QApplication::beep();
}

void ExitCheckDialog::answerWith(ExitAnswer answer)
{
    // Stored before the unload, so it is in place when the modal showing ends and Ask reads it.
    answer_ = answer;
    unload();
}

ExitAnswer ExitCheckDialog::Ask(FormRegistry& forms, const TextLookup& text, QWidget* owner)
{
    ExitCheckDialog dialog(forms, text, owner);
    dialog.showModal();
    return dialog.answer();
}

AboutDialog::AboutDialog(FormRegistry& forms, const TextLookup& text, DesktopServices& desktop,
                         QWidget* owner, std::function<void()> emailSupport,
                         const QString& supportAddress)
    : Form(QStringLiteral("About"), forms, owner), text_(text)
{
    setWindowTitle(text.GuiStr(QStringLiteral("About Rootweave")));
    KeepWideForTitle(*this);
    const QString web = QStringLiteral("https://rootweave.example.org/");
    const bool mailSet = !supportAddress.isEmpty();
    const QString mail = mailSet ? supportAddress : text.GuiStr(QStringLiteral("(none set)"));
    // The first number names the label and steers its layout below. Items 1 and 2 start empty
    // because showVersion writes them.
    const std::pair<int, QString> lines[] = {
        {0, QStringLiteral("Rootweave")},
        {1, {}},
        {2, {}},
        {4, text.GuiStr(QStringLiteral("Website:"))},
        {5, web},
        {6, text.GuiStr(QStringLiteral("eMail:"))},
        {7, mail},
        {8, text.GuiStr(QStringLiteral("A family-history editor for Linux desktops."))},
        {9, text.GuiStr(QStringLiteral("Built with Qt, ICU and FreeImage."))},
        {11, text.GuiStr(QStringLiteral("Copyright © The Rootweave developers"))},
        {12, text.GuiStr(QStringLiteral("(See Help for license agreement)"))},
    };
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const auto& [item, caption] : lines) {
        auto* label = new Label(elementName(QStringLiteral("Label1"), item), this);
        label->setText(caption);
        if (item == 5) {
            label->setCursor(Qt::PointingHandCursor);
            // The label reads this as rich text, so the address is escaped before it goes into the
            // markup.
            label->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(caption.toHtmlEscaped()));
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            // The desktop services are held by reference and must outlive the dialog.
            connect(label, &QLabel::linkActivated, this,
                    [&desktop](const QString& link) { desktop.openWebAddress(link); });
        }
        const bool paired = item == 4 || item == 6;
        const bool value = item == 5 || item == 7;
        // A value shares the row of the caption before it, so it must follow that caption in the
        // table. Item 4 takes row 3, column 0 and moves the counter to 4; item 5 then goes to row
        // 3, column 1. Other lines span both columns.
        grid->addWidget(label, value ? row - 1 : row, value ? 1 : 0, 1, paired || value ? 1 : 2);
        if (!value)
            ++row;
        // The address becomes a link only when there is both an address and a handler; otherwise
        // the text, even the "none set" wording, can just be selected. The link's target is a
        // dummy, as the handler takes no argument.
        if (item == 7 && emailSupport && mailSet) {
            label->setCursor(Qt::PointingHandCursor);
            label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            connect(label, &QLabel::linkActivated, this, [emailSupport] { emailSupport(); });
        } else if (item == 7) {
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
    auto* ok = new PictureButton(QStringLiteral("Command1"), this);
    ok->setText(text.GuiStr(QStringLiteral("OK")));
    ok->setToolTip(text.GuiStr(QStringLiteral("OK")));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { unload(); });
    grid->addWidget(ok, row, 0, 1, 2, Qt::AlignRight);
    // Needs the labels of items 1 and 2, so it runs after the loop.
    showVersion();
}

// Finds the two labels by object name and uses them unchecked, so both must exist under these
// names. Only the words go through the translation; the numbers and the closing bracket are added
// after it.
void AboutDialog::showVersion()
{
    findChild<QLabel*>(elementName(QStringLiteral("Label1"), 1))
        ->setText(text_.GuiStr(QStringLiteral("Version")) + u' ' + QString::number(ProgramVersion));
    findChild<QLabel*>(elementName(QStringLiteral("Label1"), 2))
        ->setText(text_.GuiStr(QStringLiteral("(Build ")) + QString::number(ProgramBuild) + u')');
}

ProgressWindow::ProgressWindow(FormRegistry& forms, const TextLookup& text, QWidget* owner)
    : Form(QStringLiteral("Progress"), forms, owner)
{
    setWindowTitle(text.GuiStr(QStringLiteral("Progress")));
    // Replaces the whole set of flags: a tool window with a title but no close button, which
    // leaves Stop as the visible way to close it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    step_ = new Label(QStringLiteral("Label2"), this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    second_ = new Label(QStringLiteral("Label1"), this);
    stop_ = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    stop_->setText(text.GuiStr(QStringLiteral("Stop")));
    stop_->setToolTip(text.GuiStr(QStringLiteral("Stop")));
    connect(stop_, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so onStop may be set after construction or left empty. It runs
        // before the window unloads.
        if (onStop)
            onStop();
        unload();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    layout->addWidget(second_);
    layout->addWidget(stop_, 0, Qt::AlignRight);
    setMinimumWidth(300);
}

void ProgressWindow::setStep(const QString& step)
{
    step_->setText(step);
}

void ProgressWindow::setSecondLine(const QString& line)
{
    second_->setText(line);
}

void ProgressWindow::setPercent(int percent)
{
    // The bar ignores a value outside its range, so without the clamp 130 would leave it where it
    // was instead of showing 100.
    bar_->setValue(std::clamp(percent, 0, 100));
}

void ProgressWindow::CenterMe()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect o = owner->frameGeometry();
    // The size must be settled before the sums below use it. With an owner at left 100 and 800
    // wide, a window 300 wide goes to 100 + (800 - 300) / 2 = 350.
    adjustSize();
    PlaceOnScreen(
        *this, QPoint(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2));
}

void ModalProgress::showProgress()
{
    // Set before showing, because Qt does not apply a change of modality to a window already
    // visible.
    window_.setWindowModality(Qt::ApplicationModal);
    window_.showModeless();
    window_.CenterMe();
}

void ModalProgress::hideProgress()
{
    // Stop may have unloaded the window already, in which case nothing is left to do.
    if (window_.isLoaded())
        window_.unload();
}

} // namespace rw
