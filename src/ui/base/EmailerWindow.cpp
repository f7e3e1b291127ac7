/*
 * Builds the window that sends a message to support and opens it from the program's menus and from
 * the error reporter. showModal() loads the window, which places it over its owner, and event()
 * then writes the texts at each show or activation and lets the window grow to hold them. A click
 * on the first button builds a request from the mode, the report text and the check box and hands
 * it on; success or Cancel ends in unload(). ShowEmailer() lends the desktop's mail service to the
 * hand-off in the error reporter's sources while the window is up.
 */
#include "ui/base/EmailerWindow.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopMessages.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/SystemWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QThread>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

namespace rw {
namespace {

// Examples of mail programs that take a message from the desktop.
constexpr const char* MailPrograms[] = {"Thunderbird (Mozilla)", "Evolution (GNOME)", "KMail (KDE)",
                                        "Geary (GNOME)",         "Claws Mail",        "Sylpheed"};

// The procedure is the name that goes into a report, not the C++ one: createClicked() reports as
// "Command1_Click".
ErrorSite EmailerSite(const char* procedure)
{
    return ErrorSite(QStringLiteral("RTPSEmailer"), QString::fromLatin1(procedure));
}

} // namespace

// The title set here stands only until the first showTexts(), which puts the mode's own title in
// its place.
EmailerWindow::EmailerWindow(FormRegistry& forms, RunContext& context, EmailerMode mode,
                             QString reportText, QWidget* parent)
    : Form(QString::fromLatin1(FormName), forms, parent), context_(context), mode_(mode),
      reportText_(std::move(reportText))
{
    buildControls();
    setWindowTitle(QStringLiteral("Program Error Notification - Email "));
    KeepWideForTitle(*this);
}

// Each control has the window or one of the two frames as its parent, so Qt deletes them with the
// window and no member is freed by hand.
void EmailerWindow::buildControls()
{
    title_ = new Label(QStringLiteral("Emailer"), this);
    mailProgramsFrame_ = new QGroupBox(QStringLiteral("For Desktop Email Programs"), this);
    mailProgramsFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* label4 = new Label(QStringLiteral("Label4"), mailProgramsFrame_);
    label4->setText(QStringLiteral("Including::"));
    auto* mailLayout = new QVBoxLayout(mailProgramsFrame_);
    mailLayout->addWidget(label4);
    // The index becomes part of the object name: the six examples are "Label1(0)" to "Label1(5)".
    for (int i = 0; i < int(std::size(MailPrograms)); ++i) {
        auto* example = new Label(QString(), mailProgramsFrame_);
        nameControl(example, QStringLiteral("Label1"), i);
        example->setText(QString::fromUtf8(MailPrograms[i]));
        mailLayout->addWidget(example);
    }
    howToCreate_ = new Label(QStringLiteral("Label2"), mailProgramsFrame_);
    howToCreate_->setWordWrap(true);
    // Wide enough for a wrapped text to read as lines, not as a column of words.
    howToCreate_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    attachGedcom_ = new QCheckBox(QStringLiteral("Attach GEDCOM file"), mailProgramsFrame_);
    attachGedcom_->setObjectName(QStringLiteral("Check1"));
    // Stays hidden until showTexts() learns from the mode's texts whether it is offered.
    // createClicked() reads its state even while it is hidden.
    attachGedcom_->setVisible(false);
    create_ = new PictureButton(QStringLiteral("Command1"), mailProgramsFrame_);
    create_->setText(QStringLiteral("Create eMail"));
    create_->setToolTip(QStringLiteral("Create eMail"));
    // Enter presses this button unless another button has the focus.
    create_->setDefault(true);
    mailLayout->addWidget(howToCreate_);
    mailLayout->addWidget(attachGedcom_);
    mailLayout->addWidget(create_);

    otherMethodsFrame_ = new QGroupBox(QStringLiteral("For Other Email Methods"), this);
    otherMethodsFrame_->setObjectName(QStringLiteral("Frame2"));
    byHand_ = new Label(QStringLiteral("Label3"), otherMethodsFrame_);
    byHand_->setWordWrap(true);
    byHand_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    cancel_ = new PictureButton(QStringLiteral("Command2"), otherMethodsFrame_);
    cancel_->setText(QStringLiteral("Cancel"));
    cancel_->setToolTip(QStringLiteral("Cancel"));
    auto* otherLayout = new QVBoxLayout(otherMethodsFrame_);
    otherLayout->addWidget(byHand_);
    otherLayout->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    auto* frames = new QHBoxLayout;
    frames->addWidget(mailProgramsFrame_);
    frames->addWidget(otherMethodsFrame_);
    layout->addLayout(frames);

    // Enter events go to the frames, not to the window around them, so eventFilter() sees them
    // only through this.
    for (QGroupBox* frame : {mailProgramsFrame_, otherMethodsFrame_})
        frame->installEventFilter(this);
    connect(create_, &QPushButton::clicked, this, &EmailerWindow::createClicked);
    connect(cancel_, &QPushButton::clicked, this, &EmailerWindow::cancelClicked);
}

// Form::load() calls this once per load and before the window is shown, as PlaceSharedDialog()
// requires.
void EmailerWindow::onLoad()
{
    centerOverOwner();
}

// Over the report window while it is shown, else over the editor's main window, else at the
// screen's top-left corner.
void EmailerWindow::centerOverOwner()
{
    Guard(context_.errorReporter(), EmailerSite("CenterMe"), [&] {
        // The placement reckons with the dialog's present size, so the size has to be settled
        // first.
        adjustSize();
        PlaceSharedDialog(*this, SharedDialog::Emailer);
    });
}

// Serves both the activation, with the lookup of the run, and relabel(), with that of the language
// just chosen.
void EmailerWindow::showTexts(const TextLookup& text)
{
    const EmailerTexts texts = EmailerWindowTexts(context_, mode_, text);
    howToCreate_->setText(texts.howToCreate);
    byHand_->setText(texts.byHand);
    attachGedcom_->setVisible(texts.attachCheckShown);
    setWindowTitle(texts.title);
    title_->setText(texts.title);
    // The wrapped texts came after the window took its size: it grows to show them whole.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the frames' own first
    layout()->activate();
    // The width comes first because the height of wrapped text depends on it. A window 400 wide
    // whose content needs 460 gets the height its texts take at 460, not the greater one at 400.
    const int w = qMax(width(), minimumSizeHint().width());
    const int h =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    // The window never shrinks: at 500 by 300 with texts that need 460 by 340 it becomes 500 by
    // 340, and at 500 by 360 it is left alone.
    if (w > width() || h > height())
        resize(w, qMax(h, height()));
}

void EmailerWindow::relabel(const Translation& now)
{
    showTexts(TranslationLookup(now));
}

// Rebuilt from the start on every activation, so the texts never grow.
void EmailerWindow::activated(QEvent::Type event)
{
    Guard(context_.errorReporter(), EmailerSite("Form_Activate"), [&] {
        showTexts(context_.textLookup());
        savedPointer_ = context_.shell().screenMousePointer();
        SetScreenMousepointer(context_, MousePointer::Default);
        // A mere Show refreshes the texts and the pointer; the snap is looked at only when the
        // window becomes the active one.
        if (event == QEvent::WindowActivate)
            CheckMouseSnap(this, context_.flags().mouseSnap, context_.flags().noMouseSnap);
    });
}

// The texts are written before the base class handles the event. Form::showEvent() then brings the
// window onto the screen at its grown size, not at the one it had before its texts.
bool EmailerWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        activated(event->type());
    return Form::event(event);
}

bool EmailerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter &&
        (watched == mailProgramsFrame_ || watched == otherMethodsFrame_))
        RestorePictureButtonColours(this);
    return Form::eventFilter(watched, event);
}

// Form::unload() calls this only while the window is loaded, so a second unload() does not come
// here. Returning true means that this window never refuses to close.
bool EmailerWindow::onUnload()
{
    SetScreenMousepointer(context_, savedPointer_);
    return true;
}

void EmailerWindow::createClicked()
{
    Guard(context_.errorReporter(), EmailerSite("Command1_Click"), [&] {
        QToolTip::hideText();
        create_->restoreFaceColor();
        // Cleared before the request is built, so a click that yields no request does not keep the
        // failure of an earlier one.
        emailFailed_ = false;
        const std::optional<SupportEmailRequest> request =
            SupportEmailFor(context_, mode_, reportText_, attachGedcom_->isChecked());
        if (!request)
            return;
        const QString sendTo = context_.errorReporter().sources().supportEmail.supportAddress;
        emailFailed_ = !EmailRTPS(context_, sendTo, request->subject, request->text,
                                  request->attachment, [this] { hide(); });
        // Hiding alone would leave the form loaded and registered; unload() also takes it out of
        // the registry. After a failure it stays loaded for another try.
        if (!emailFailed_)
            unload();
    });
}

// unload() hides the window, which ends exec() and lets ShowEmailer() go on.
void EmailerWindow::cancelClicked()
{
    QToolTip::hideText();
    cancel_->restoreFaceColor();
    unload();
}

void ShowEmailer(FormRegistry& forms, RunContext& context, DesktopServices& desktop,
                 EmailerMode mode, const QString& reportText)
{
    // The window is declared before the messages object that points to it, so it is destroyed
    // after that object.
    EmailerWindow window(forms, context, mode, reportText);
    // While the window is up, its messages and its e-mail go through the desktop services.
    const DesktopMessages messages(context, desktop, &window);
    auto& handOff = context.errorReporter().sources().supportEmail.handOff;
    // The lambda holds desktop by reference and is meant for this call only. The earlier hand-off
    // is kept and put back below, so a window opened while another is up gives the outer one its
    // own back.
    const auto keptHandOff = std::exchange(
        handOff, [&desktop](const EmailMessage& message, const EmailHandOffOptions& options) {
            return desktop.composeEmail(message, options);
        });
    window.showModal();
    // Does nothing when a button has already unloaded the window; it matters when the modal run
    // ended by hiding alone.
    window.unload();
    handOff = keptHandOff;
}

// The address is looked at before a window is made, so without one the user sees the message box
// only.
void clickmenuemail(FormRegistry& forms, RunContext& context, DesktopServices& desktop)
{
    if (context.errorReporter().sources().supportEmail.supportAddress.isEmpty()) {
        desktop.message(QApplication::activeWindow(), NoSupportAddressText(context.textLookup()),
                        context.GuiStr(QStringLiteral("Create Email To RTPS Support")), 0, 64);
        return;
    }
    ShowEmailer(forms, context, desktop, EmailerMode::Ordinary);
}

// The callback stays in the error reporter's sources and holds references, so forms, context and
// desktop must live as long as it can be called.
void InstallErrorEmailer(FormRegistry& forms, RunContext& context, DesktopServices& desktop)
{
    ErrorReportSources& sources = context.errorReporter().sources();
    sources.showEmailer = [&forms, &context, &desktop](const QString& report) {
        const auto show = [&] {
            ShowEmailer(forms, context, desktop, EmailerMode::ErrorReport, report);
        };
        // Widgets may be used on the application's thread only. A blocking call from that thread
        // to itself would never return, hence the direct call. From another thread the call must
        // block, since show refers to report and to locals of this callback that are gone once it
        // returns.
        if (QThread::currentThread() == qApp->thread())
            show();
        else
            QMetaObject::invokeMethod(qApp, show, Qt::BlockingQueuedConnection);
    };
}

} // namespace rw
