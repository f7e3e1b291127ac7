// Handing an e-mail to the desktop's mail program. The message is built as an RFC 5322 / MIME
// message (text body, attachments in base64). When xdg-email is there it gets the message's
// parts and opens the user's mail program with them; otherwise, or when it fails, the message
// is saved as a .eml file that any mail program opens, and the caller is told its path.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rw {

struct EmailMessage {
    QString to;
    QString from; // empty: the user at this machine; the mail program sets its own
    QString subject;
    QString body;
    QStringList attachments; // file paths, in order
};

// The whole message as bytes with CR LF line ends. Fails (empty result, error set) when an
// attachment cannot be read.
QByteArray BuildMimeMessage(const EmailMessage& message, QString* error,
                            const QDateTime& date = QDateTime::currentDateTime());

struct EmailHandOffOptions {
    QString mailProgram = QStringLiteral("xdg-email"); // looked up on PATH; empty: never used
    QString saveFolder;                                // where a .eml file goes
    int timeoutMs = 60000;
};

struct EmailHandOff {
    enum Outcome { MailProgram, SavedFile, Failed };
    Outcome outcome = Failed;
    QString savedPath; // the .eml file, when saved
    QString error;     // in words, when it failed
};

EmailHandOff HandEmailToDesktop(const EmailMessage& message, const EmailHandOffOptions& options);

} // namespace rw
