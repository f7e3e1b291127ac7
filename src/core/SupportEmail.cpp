/*
 * Builds the texts and the message of the support e-mail window and hands the finished message
 * over for sending. A caller fills the window from EmailerWindowTexts, gets subject, body and
 * attachment from SupportEmailFor, and passes these to EmailRTPS, which reports the outcome in a
 * message box. The address, quote marks, file paths and mail options are read through the error
 * reporter's sources at each call, so nothing is kept here between calls.
 */
#include "core/SupportEmail.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "platform/Email.h"

#include <QFileInfo>

namespace rw {
namespace {

const QString CrLf = QStringLiteral("\r\n");

const SupportEmailSettings& Settings(RunContext& context)
{
    return context.errorReporter().sources().supportEmail;
}

// Without a quote mark source both marks are empty, and the texts then show the button name and
// the address unquoted.
std::pair<QString, QString> QuoteMarks(RunContext& context)
{
    const auto& quoteMarks = context.errorReporter().sources().quoteMarks;
    return quoteMarks ? quoteMarks() : std::pair<QString, QString>{};
}

// Calling an empty std::function throws, so a source that was not set gives the empty text
// instead. EmailRTPS and SupportEmailFor read that as no file.
QString Call(const std::function<QString()>& source)
{
    return source ? source() : QString();
}

// The title is translated here but text is shown as it comes, so callers pass text already
// translated.
void Inform(RunContext& context, const QString& text, const char* title, MessageIcon icon)
{
    context.shell().messageBox(text, context.GuiStr(QString::fromLatin1(title)), MessageButtons::Ok,
                               icon);
}

} // namespace

QString NoSupportAddressText(const TextLookup& text)
{
    return text.GuiStr(QStringLiteral("No support e-mail address is set for this program."));
}

QString ReportOnClipboardText(const TextLookup& text)
{
    return text.GuiStr(QStringLiteral("The error report has been placed on the clipboard."));
}

EmailerTexts EmailerWindowTexts(RunContext& context, EmailerMode mode, const TextLookup& text)
{
    // Words are looked up in text, not in context, so the window can be filled in a language other
    // than the one context gives. Each literal passed to tr is a key of its own: joining two
    // pieces or changing a blank in one makes a new key, which the tables do not find under the
    // old entry.
    auto tr = [&text](const char* english) { return text.GuiStr(QString::fromUtf8(english)); };
    const auto [open, close] = QuoteMarks(context);
    EmailerTexts texts;
    texts.howToCreate =
        tr("If your desktop has a default email program, such as those shown above, ") +
        tr("you may click on the ") + open + tr("Create eMail") + close + tr(" button, below.") +
        CrLf + CrLf;
    texts.byHand =
        tr("If you do not normally send emails by using an email program on your desktop (e.g., "
           "if you manage your emails online using your internet browser), you will need to "
           "initiate your normal email method and create a new email to ") +
        open + Settings(context).supportAddress + close + QStringLiteral(".");
    if (mode == EmailerMode::ErrorReport) {
        texts.attachCheckShown = true;
        texts.title = tr("Program Error Notification - Email RTPS Support");
        // howToCreate already ends in a blank line, so this sentence starts a paragraph of its
        // own; byHand ends in a full stop and needs its line breaks added first.
        texts.howToCreate += tr("The complete email ") +
                             tr("will then be created automatically for you, and placed in your "
                                "email program's outbox.");
        texts.byHand += CrLf + CrLf +
                        tr("The information that you need to send has been placed on the "
                           "clipboard for you to paste (Ctrl-V) into the text.");
    } else {
        texts.title = tr("Create Email To RTPS Support");
    }
    return texts;
}

std::optional<SupportEmailRequest> SupportEmailFor(RunContext& context, EmailerMode mode,
                                                   const QString& reportText, bool attachGedcom)
{
    switch (mode) {
    case EmailerMode::ErrorReport:
        // The GEDCOM path is asked for only when the user wants it attached. An empty path here
        // also keeps the settings file out of the message, since EmailRTPS adds that file only
        // beside another attachment.
        return SupportEmailRequest{
            context.identity().fileName + context.GuiStr(QStringLiteral(" - Runtime Error")),
            reportText, attachGedcom ? Call(Settings(context).currentGedFile) : QString()};
    case EmailerMode::Ordinary:
        return SupportEmailRequest{context.GuiStr(QStringLiteral("<PLEASE ENTER A SUBJECT HERE>")),
                                   QString(), QString()};
    }
    // Reached only by a mode that is neither enumerator, such as 2 cast to EmailerMode.
    return std::nullopt;
}

bool EmailRTPS(RunContext& context, const QString& sendTo, const QString& subject,
               const QString& text, const QString& attachment,
               const std::function<void()>& hideWindow)
{
    const SupportEmailSettings& settings = Settings(context);
    EmailMessage message{sendTo, QString(), subject, text, {}};
    if (!attachment.isEmpty()) {
        message.attachments << attachment;
        // The settings file goes along when there is one; a program that never saved its
        // settings still sends the GEDCOM file.
        const QString settingsFile = Call(settings.settingsFile);
        // An empty path is no file either, so an unset settingsFile source needs no test of its
        // own.
        if (QFileInfo(settingsFile).isFile())
            message.attachments << settingsFile;
    }
    EmailHandOffOptions options;
    options.mailProgram = settings.mailProgram;
    options.saveFolder = settings.saveFolder;
    // A handOff set in the settings takes the place of the desktop hand-off and must report its
    // outcome in the same way.
    const EmailHandOff handOff = settings.handOff ? settings.handOff(message, options)
                                                  : HandEmailToDesktop(message, options);

    auto tr = [&context](const char* english) {
        return context.GuiStr(QString::fromUtf8(english));
    };
    switch (handOff.outcome) {
    case EmailHandOff::MailProgram:
        // The window goes before the message box opens, because messageBox may hold control until
        // the user answers. On failure hideWindow is not called, so the window is left as it was.
        if (hideWindow)
            hideWindow();
        Inform(context, tr("Your message is in your email outbox."), "Email Created",
               MessageIcon::Information);
        return true;
    case EmailHandOff::SavedFile:
        if (hideWindow)
            hideWindow();
        Inform(context,
               tr("No email program took the message, so it has been saved as:") + CrLf +
                   handOff.savedPath + CrLf + CrLf +
                   tr("Open this file with your email program to send it."),
               "Email Created", MessageIcon::Information);
        return true;
    case EmailHandOff::Failed:
        // Leaves the switch for the failure message below, the one path that returns false.
        break;
    }
    Inform(context,
           tr("Attempt to create the email automatically was not successful.") + CrLf + CrLf +
               tr("Please create a new email by your normal method, and use") + CrLf +
               tr("Edit/Paste to include the necessary text."),
           "Email Creation Failure", MessageIcon::Stop);
    return false;
}

} // namespace rw
