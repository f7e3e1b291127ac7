// The e-mail to the product's support: after the first unexpected error (with the error report,
// and on request the GEDCOM file and the report settings file) or from the About windows (an
// ordinary message). These are the e-mail window's rules and texts; the window itself is in ui.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace rw {

class RunContext;
class TextLookup;
struct SupportEmailSettings;

// What the e-mail commands and the error reports say when no support address is set, and what
// an error report adds then, in the interface language text gives.
QString NoSupportAddressText(const TextLookup& text);
QString ReportOnClipboardText(const TextLookup& text);

// Why the e-mail window is open.
enum class EmailerMode : qint16 { ErrorReport = 1, Ordinary = 3 };

// The texts the window sets each time it is activated.
struct EmailerTexts {
    QString title;
    QString howToCreate; // Label2
    QString byHand;      // Label3
    bool attachCheckShown = false;
};

// In the interface language text gives (after a switch, the new one).
EmailerTexts EmailerWindowTexts(RunContext& context, EmailerMode mode, const TextLookup& text);

// What the create button sends.
struct SupportEmailRequest {
    QString subject;
    QString text;
    QString attachment; // the GEDCOM file, or empty
};

// The message for the mode: in error-report mode the report, and the GEDCOM file when
// attachGedcom; in ordinary mode an empty message with a subject to fill in.
std::optional<SupportEmailRequest> SupportEmailFor(RunContext& context, EmailerMode mode,
                                                   const QString& reportText, bool attachGedcom);

// Creates one e-mail to sendTo and hands it to the desktop's mail program (or saves it as a
// file, telling the user where). When attachment is not empty the report settings file goes
// with it. Tells the user the outcome; hideWindow runs before a success message. True when the
// message was handed over or saved.
bool EmailRTPS(RunContext& context, const QString& sendTo, const QString& subject,
               const QString& text, const QString& attachment,
               const std::function<void()>& hideWindow = {});

} // namespace rw
