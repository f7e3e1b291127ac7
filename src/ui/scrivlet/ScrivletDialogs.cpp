/*
 * Builds four dialogs in code and carries out what their buttons ask for. Each constructor creates
 * the widgets under fixed object names, hands the finished dialog to services.applyLayout and has
 * it centred over its owner, the copy buffer only once it is shown. The options dialog works on
 * its own copy of the settings and writes the choices into it on OK. The About box and the e-mail
 * window keep a reference to the services, which must outlive them, and fill their changeable
 * texts through relabel, so that the constructor and a later change of language share one path.
 */
#include "ui/scrivlet/ScrivletDialogs.h"

#include "platform/Email.h"
#include "textedit/ScrivletVersion.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/scrivlet/ScrivletWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QStringListModel>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace rw::scrivlet {
namespace {

// Names repeat from dialog to dialog: "Command1" is OK in three of them and the create button in
// the e-mail window. A lookup by name must therefore start from the dialog that is meant.
PictureButton* DialogButton(QWidget* parent, const char* name, const QString& text)
{
    auto* made = new PictureButton(QString::fromLatin1(name), parent);
    made->setText(text);
    made->setToolTip(text);
    return made;
}

// Gives the text the look of a link only. The click comes from a ClickFilter that the caller
// installs, so a label without one shows the hand cursor but does nothing.
QLabel* LinkLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(colours);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// A label that runs a command when clicked.
class ClickFilter : public QObject {
public:
    // The label watched is best passed as the parent too, as the About box does: Qt then deletes
    // the filter together with the label.
    ClickFilter(QObject* parent, std::function<void()> click)
        : QObject(parent), click_(std::move(click))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the type of the event is looked at, so the release of any mouse button runs the
        // command. Returning true ends the event here, and the label does not handle it as well.
        if (event->type() == QEvent::MouseButtonRelease) {
            click_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
};

} // namespace

void CenterOverParent(QWidget* dialog)
{
    // The parent may be a widget deep inside a window; window() climbs to the top-level one, whose
    // frame is the area to centre in. A dialog without a parent keeps its size and place.
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // Must come before the sums below: a dialog not yet shown has no final size until its layout
    // is asked for one.
    dialog->adjustSize();
    const QRect area = owner->frameGeometry();
    // nearbyint rounds a half to the even number in the default rounding mode. An owner 805 wide
    // and a dialog 500 wide leave 305, half is 152.5, and the dialog starts 152 from the owner's
    // left edge; with 807 the half is 153.5 and gives 154. A dialog larger than its owner gets a
    // negative offset and sticks out on both sides.
    PlaceOnScreen(
        *dialog,
        QPoint(int(std::nearbyint((area.width() - dialog->width()) / 2.0)) + area.left(),
               int(std::nearbyint((area.height() - dialog->height()) / 2.0)) + area.top()));
}

// ---- copy buffer -----------------------------------------------------------------------------

QStringList CopyBufferWindow::ListTexts(const std::vector<textedit::CopiedLine>& lines)
{
    QStringList texts;
    // A line of level 2 gets ten blanks before its text, one of level 0 none.
    for (const textedit::CopiedLine& line : lines)
        texts << (line.level < 1 ? line.text : QString(5 * line.level, u' ') + line.text);
    return texts;
}

CopyBufferWindow::CopyBufferWindow(const ScrivletServices& services,
                                   const std::vector<textedit::CopiedLine>& lines, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ScrvClip"));
    setWindowTitle(services.gui("Scrivlet Copy Buffer"));
    // The buffer may hold a whole file's lines: a view over one list of texts, rows of one height.
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its model, so the list is made the model's parent and
    // frees it. The texts are copied out here, and later changes to the buffer do not reach the
    // window.
    list_->setModel(new QStringListModel(ListTexts(lines), list_));
    list_->setMinimumSize(520, 300);
    ok_ = DialogButton(this, "Command1", services.gui("OK"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    services.applyLayout(*this);
}

// Runs at each showing, so the window is centred again if it is opened a second time. The focus
// goes to OK because the list, created first, would otherwise come first in the tab order.
void CopyBufferWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOverParent(this);
    ok_->setFocus();
}

// ---- options ---------------------------------------------------------------------------------

QStringList OptionsWindow::InstalledFonts()
{
    // On Windows a family name with a leading "@" is the variant for vertical writing, of no use
    // for the rows of an editor. The sort ignores case, so that names in small letters are not
    // gathered at the end.
    QStringList fonts;
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(u'@'))
            fonts << family;
    fonts.sort(Qt::CaseInsensitive);
    return fonts;
}

OptionsWindow::OptionsWindow(const ScrivletServices& services,
                             const textedit::ScrivletSettings& settings, const QStringList& fonts,
                             QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("ScrvOpt"));
    setWindowTitle(services.gui("Scrivlet Pro Options"));
    auto* fontFrame = new QGroupBox(services.gui("Display Fonts"), this);
    fontFrame->setObjectName(QStringLiteral("Opts_Frame26"));
    auto* grid = new QGridLayout(fontFrame);
    // Makes one row of the font grid: caption, list and sample. The box and sample arguments are
    // references to the member pointers, which are set here and are null until their row has been
    // made.
    auto row = [&](int at, const QString& caption, const char* labelName, const char* boxName,
                   const char* sampleName, const QString& chosen, QComboBox*& box,
                   QLabel*& sample) {
        auto* label = new QLabel(caption, fontFrame);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = new QComboBox(fontFrame);
        box->setObjectName(QString::fromLatin1(boxName));
        box->addItems(fonts);
        // indexOf gives -1 for a font that is not in the list, which leaves the box without a
        // choice; accept relies on that to keep the stored name. The change signal is connected
        // further down, so filling the box does not set it off.
        box->setCurrentIndex(int(fonts.indexOf(chosen)));
        sample = new QLabel(services.gui("(Example)"), fontFrame);
        sample->setObjectName(QString::fromLatin1(sampleName));
        // Twice the width of the text in the label's own font leaves room for wider fonts, so the
        // grid need not shift with each choice.
        sample->setMinimumWidth(sample->fontMetrics().horizontalAdvance(sample->text()) * 2);
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
        grid->addWidget(sample, at, 2);
        // The connected function runs long after this lambda has returned, so it takes plain
        // copies of the two pointers.
        QComboBox* self = box;
        QLabel* example = sample;
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, self, example] { showSample(self, example); });
    };
    row(0, services.gui("ANSI font:"), "Opts_Label16", "Opts_Combo6", "fontex1", settings.ansiFont,
        ansiFont_, ansiSample_);
    row(1, services.gui("Unicode font:"), "Label1", "Combo1", "fontex2", settings.unicodeFont,
        unicodeFont_, unicodeSample_);

    auto* nameFrame = new QGroupBox(services.gui("Format NAMEs as..."), this);
    nameFrame->setObjectName(QStringLiteral("Frame1"));
    auto* names = new QVBoxLayout(nameFrame);
    // Both buttons have the same parent, which is what makes Qt treat them as alternatives. Any
    // nameFixMode other than 1 selects the full form, and OK then stores it as 0.
    fullNames_ = new QRadioButton(QStringLiteral("NPFX GIVN /SPFX SURN/ NSFX"), nameFrame);
    fullNames_->setObjectName(QStringLiteral("Option1(0)"));
    simpleNames_ = new QRadioButton(QStringLiteral("GIVN /SURN/"), nameFrame);
    simpleNames_->setObjectName(QStringLiteral("Option1(1)"));
    (settings.nameFixMode == 1 ? simpleNames_ : fullNames_)->setChecked(true);
    names->addWidget(fullNames_);
    names->addWidget(simpleNames_);

    PictureButton* cancel = DialogButton(this, "Command2", services.gui("Cancel"));
    // showSample looks this button up by its name, so the two must be changed together.
    PictureButton* ok = DialogButton(this, "Command1", services.gui("OK"));
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontFrame);
    layout->addWidget(nameFrame);
    layout->addLayout(buttons);
    // The boxes were set before their signals were connected, so the first samples have to be
    // drawn by hand.
    showSample(ansiFont_, ansiSample_);
    showSample(unicodeFont_, unicodeSample_);
    services.applyLayout(*this);
    CenterOverParent(this);
    // Cleared last: while it is set, showSample leaves the focus alone, and the dialog opens with
    // its normal focus.
    loading_ = false;
}

void OptionsWindow::showSample(QComboBox* box, QLabel* sample)
{
    // With no choice in the box the sample keeps the font it has.
    if (box->currentIndex() >= 0) {
        QFont font(box->currentText());
        font.setPointSize(8);
        sample->setFont(font);
    }
    // After a pick by the user the focus moves on to OK, so the next key press can confirm the
    // dialog.
    if (!loading_)
        findChild<QWidget*>(QStringLiteral("Command1"))->setFocus();
}

void OptionsWindow::accept()
{
    // The choices go into settings_ before the base call closes the dialog, since the caller reads
    // settings() afterwards. Cancel goes through reject and never gets here.
    settings_.nameFixMode = simpleNames_->isChecked() ? 1 : 0;
    // A stored font that is not installed stays chosen until another is picked.
    if (ansiFont_->currentIndex() >= 0)
        settings_.ansiFont = ansiFont_->currentText();
    if (unicodeFont_->currentIndex() >= 0)
        settings_.unicodeFont = unicodeFont_->currentText();
    QDialog::accept();
}

// ---- About -----------------------------------------------------------------------------------

AboutBox::AboutBox(const ScrivletServices& services, QString gedFile, QWidget* parent)
    : QDialog(parent), services_(services), gedFile_(std::move(gedFile))
{
    setObjectName(QStringLiteral("ScrivletAbout"));
    setWindowTitle(services_.gui("About Scrivlet"));
    KeepWideForTitle(*this);
    auto centred = [&](const char* name, const QString& text, bool bold) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
        return label;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centred("Label1", QStringLiteral("Scrivlet Pro"), true));
    version_ = centred("Label4", QString(), true);
    build_ = centred("Label8", QString(), false);
    // The two labels above were made empty, and relabel writes to them, so it can be called only
    // once both exist.
    relabel([this](const QString& english) { return services_.gui(english); });
    layout->addWidget(version_);
    layout->addWidget(build_);
    auto* links = new QGridLayout;
    // Reuses centred for its bold font, then overrides the alignment so that the captions end next
    // to their values.
    auto caption = [&](const char* name, const QString& text) {
        QLabel* label = centred(name, text, true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    // Only the host is displayed, while a click opens the whole address. Text without a scheme
    // yields an empty host in QUrl and is then shown as it stands.
    const QString host = QUrl(services_.homePage).host();
    QLabel* site = LinkLabel(this, "Label3", host.isEmpty() ? services_.homePage : host);
    // Without a support address the label is plain text, and no filter is installed on it below.
    const bool mailSet = !services_.supportAddress.isEmpty();
    QLabel* mail = mailSet ? LinkLabel(this, "Label2", services_.supportAddress)
                           : centred("Label2", services_.gui("(none set)"), false);
    site->installEventFilter(new ClickFilter(site, [this] { openHomePage(); }));
    if (mailSet)
        mail->installEventFilter(new ClickFilter(mail, [this] { openEmail(); }));
    links->addWidget(caption("Label6", services_.gui("Website:")), 0, 0);
    links->addWidget(site, 0, 1);
    links->addWidget(caption("Label7", services_.gui("eMail:")), 1, 0);
    links->addWidget(mail, 1, 1);
    layout->addLayout(links);
    layout->addWidget(centred("Label5", services_.gui("Copyright © The Rootweave authors"), false));
    layout->addWidget(centred("Label10", services_.gui("(See Help for license agreement)"), false));
    PictureButton* ok = DialogButton(this, "Command1", services_.gui("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    services_.applyLayout(*this);
    CenterOverParent(this);
}

// The English text is translated with its %1 still in it, as that is the form looked up; the
// number goes in afterwards. A translation has to keep the %1.
void AboutBox::relabel(const Translation& now)
{
    version_->setText(now(QStringLiteral("Version %1")).arg(textedit::ScrivletVersion));
    build_->setText(now(QStringLiteral("(Build %1)")).arg(textedit::ScrivletBuild));
}

void AboutBox::openHomePage()
{
    if (!services_.desktop->openWebAddress(services_.homePage))
        services_.desktop->message(this, services_.gui("Unable to access Internet"),
                                   QStringLiteral("Rootpress"), 0, 0);
}

void AboutBox::openEmail()
{
    // exec returns only when the window is closed, so it can live on the stack. The report is
    // empty because Support mode does not use it.
    EmailWindow window(services_, EmailWindow::Support, QString(), gedFile_, this);
    window.exec();
}

// ---- e-mail ----------------------------------------------------------------------------------

EmailWindow::EmailWindow(const ScrivletServices& services, Mode mode, QString report,
                         QString gedFile, QWidget* parent)
    : QDialog(parent), services_(services), mode_(mode), report_(std::move(report)),
      gedFile_(std::move(gedFile))
{
    setObjectName(QStringLiteral("Emailer"));
    setWindowTitle(mode == ErrorReport
                       ? services_.gui("Program Error Notification - Email Scrivlet Support")
                       : services_.gui("Create Email To Scrivlet Support"));
    KeepWideForTitle(*this);
    // Makes a group box with a wrapping label and returns its column, to which the caller adds the
    // controls below the text. The label argument refers to the member that relabel fills later.
    auto frame = [&](const char* name, const QString& caption, QLabel*& label,
                     const char* labelName) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        label = new QLabel(box);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setWordWrap(true);
        // A wrapping label has no natural width; 38 average characters keep the text from being
        // squeezed into a tall, narrow column.
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 38);
        auto* column = new QVBoxLayout(box);
        column->addWidget(label, 1);
        return column;
    };
    QVBoxLayout* left =
        frame("Frame1", services_.gui("For Desktop Email Programs"), howTo_, "Label2");
    attach_ = new QCheckBox(services_.gui("Attach GEDCOM file"), this);
    attach_->setObjectName(QStringLiteral("Check1"));
    attach_->setChecked(false); // the family file goes only when the user asks
    // In Support mode the box is created but hidden, so attachBox() gives a valid pointer in both
    // modes.
    attach_->setVisible(mode == ErrorReport);
    left->addWidget(attach_);
    PictureButton* create = DialogButton(this, "Command1", services_.gui("Create eMail"));
    left->addWidget(create, 0, Qt::AlignHCenter);
    QVBoxLayout* right =
        frame("Frame2", services_.gui("For Other Email Methods"), byHand_, "Label3");
    // Needs both frames, because it writes to howTo_ and byHand_.
    relabel([this](const QString& english) { return services_.gui(english); });
    PictureButton* cancel = DialogButton(this, "Command2", services_.gui("Cancel"));
    right->addWidget(cancel, 0, Qt::AlignHCenter);
    auto* layout = new QHBoxLayout(this);
    // The parent of each column is its group box, which frame did not return itself.
    layout->addWidget(left->parentWidget());
    layout->addWidget(right->parentWidget());
    connect(create, &QPushButton::clicked, this, &EmailWindow::createEmail);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    services_.applyLayout(*this);
    CenterOverParent(this);
}

void EmailWindow::relabel(const Translation& now)
{
    const QString paragraph = QStringLiteral("\r\n\r\n");
    QString howTo = now(QStringLiteral("If your desktop has an email program, such as "
                                       "Thunderbird, Evolution or KMail, you may click on the "
                                       "\"Create eMail\" button, below.")) +
                    paragraph;
    QString byHand = now(QStringLiteral("If you do not send emails with an email program on this "
                                        "computer (e.g., if you manage your emails online using "
                                        "your internet browser), you will need to initiate your "
                                        "normal email method and create a new email to \"%1\"."))
                         .arg(services_.supportAddress);
    // Only an error report comes with a text to send, so only then do the explanations speak of a
    // complete e-mail and of pasting.
    if (mode_ == ErrorReport) {
        howTo += now(QStringLiteral("The complete email will then be created for you and opened "
                                    "in your email program, ready to send."));
        byHand += paragraph + now(QStringLiteral("The information that you need to send has been "
                                                 "placed on the clipboard for you to paste "
                                                 "(Ctrl-V) into the text."));
    }
    howTo_->setText(howTo);
    byHand_->setText(byHand);
}

void EmailWindow::createEmail()
{
    EmailMessage email;
    email.to = services_.supportAddress;
    if (mode_ == ErrorReport) {
        email.subject = QStringLiteral("scrivlet - Runtime Error");
        email.body = report_;
        // Two conditions must hold for the file to go along: the tick, and a path, which is empty
        // when no file was given.
        if (attach_->isChecked() && !gedFile_.isEmpty())
            email.attachments << gedFile_;
    } else {
        email.subject = QStringLiteral("<PLEASE ENTER A SUBJECT HERE>");
    }
    // Without a sendEmail function a default EmailHandOff stands in, and its outcome picks the
    // branch below.
    const EmailHandOff handOff = services_.sendEmail ? services_.sendEmail(email) : EmailHandOff{};
    DesktopServices& desktop = *services_.desktop;
    switch (handOff.outcome) {
    case EmailHandOff::MailProgram:
        // The window disappears before the message is shown. Hiding also ends a running exec loop,
        // but exec can return only after this function has, so accept still sets the result it
        // reports.
        hide();
        desktop.message(this, services_.gui("Your message is open in your email program."),
                        services_.gui("Email Created"), 0, 0);
        accept();
        return;
    case EmailHandOff::SavedFile:
        hide();
        desktop.message(this,
                        services_
                            .gui("No email program took the message; it was saved as \"%1\". "
                                 "Open it with your email program to send it.")
                            .arg(handOff.savedPath),
                        services_.gui("Email Created"), 0, 0);
        accept();
        return;
    // Leaves the switch for the message below. The window stays open, so the user can try again or
    // follow the explanation for other methods.
    case EmailHandOff::Failed:
        break;
    }
    desktop.message(this,
                    services_.gui("Attempt to create email automatically was not successful.") +
                        QStringLiteral("\r\n\r\n") +
                        services_.gui("Please create a new email by your normal method, and use "
                                      "Edit/Paste to include the necessary text."),
                    services_.gui("Email Creation Failure"), 0, 16);
}

} // namespace rw::scrivlet
