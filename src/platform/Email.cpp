/*
 * Builds an e-mail as one block of MIME bytes and passes it to the desktop. HandEmailToDesktop
 * builds the whole message first, even when a mail program will take its parts, so an attachment
 * that cannot be opened stops the hand-off before the mail program starts. The bytes themselves
 * serve only the fallback, where SaveMessage writes them under a free file name made from the
 * subject. The helpers turn single pieces into the forms that headers and parts need, and keep no
 * state between calls.
 */
#include "platform/Email.h"

#include "platform/Process.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

namespace rw {
namespace {

const QByteArray CrLf = "\r\n";

// Base64 cut into lines of 76 characters, each ended by CR LF.
QByteArray Base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    // Two bytes for each full line and two for a last short one: 100 bytes encode to 136
    // characters, cut into 76 and 60, and 136 + 2 + 2 holds both line ends.
    lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + CrLf;
    return lines;
}

bool IsPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// A header value: plain when it is printable ASCII, else RFC 2047 encoded words of UTF-8.
QByteArray HeaderText(const QString& text)
{
    // A line break or other control character is not plain, so it gets encoded and cannot end the
    // header early.
    if (IsPlainAscii(text))
        return text.toLatin1();
    QByteArray words;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!words.isEmpty())
            words += CrLf + ' ';
        words += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        chunk += text[i];
        // Both halves of a surrogate pair go into the same chunk, since half a pair has no UTF-8
        // form of its own and each encoded word must decode alone.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            chunk += text[++i];
        // A character adds at most 4 bytes of UTF-8, so a chunk ends with 39 at most: 52 base64
        // characters and 12 of framing make 64.
        if (chunk.toUtf8().size() >= 36) // keeps each encoded word under 76 characters
            flush();
    }
    flush();
    return words;
}

// The file name parameter of an attachment: RFC 2231 form when it is not plain ASCII.
QByteArray FileNameParameter(const QString& name)
{
    // Quotes and backslashes would break the quoted form, so they are dropped there; the encoded
    // form keeps the full name, as naïve.txt becomes na%C3%AFve.txt.
    QString plain = name;
    plain.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    if (IsPlainAscii(plain))
        return "filename=\"" + plain.toLatin1() + '"';
    return "filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

QString DefaultSender()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return user + QLatin1Char('@') + QSysInfo::machineHostName();
}

QByteArray RfcDate(const QDateTime& date)
{
    // The offset is split without its sign, so that -12600 seconds, or -210 minutes, gives -0330.
    const int offsetMinutes = date.offsetFromUtc() / 60;
    const int absolute = qAbs(offsetMinutes);
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
           (offsetMinutes < 0 ? '-' : '+') +
           QByteArray::number(absolute / 60).rightJustified(2, '0') +
           QByteArray::number(absolute % 60).rightJustified(2, '0');
}

QByteArray Part(const QByteArray& headers, const QByteArray& content)
{
    // The headers must each end in CR LF already, as only the empty line that closes them is added
    // here.
    return headers + "Content-Transfer-Encoding: base64" + CrLf + CrLf + Base64Lines(content);
}

QString SafeFileStem(const QString& subject)
{
    // Slashes, dots and percent signs all turn into underscores, so the stem stays one name inside
    // the folder and cannot disturb the arg() calls in SaveMessage: "Re: plan/2" gives Re__plan_2.
    QString stem;
    for (QChar c : subject)
        stem += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
                    ? c
                    : QLatin1Char('_');
    stem = stem.left(60);
    return stem.isEmpty() ? QStringLiteral("message") : stem;
}

bool SaveMessage(const QByteArray& bytes, const EmailHandOffOptions& options,
                 const QString& subject, EmailHandOff& handOff)
{
    if (options.saveFolder.isEmpty() || !QDir().mkpath(options.saveFolder)) {
        handOff.error = QStringLiteral("There is no folder to save the message in.");
        return false;
    }
    const QDir folder(options.saveFolder);
    const QString stem = SafeFileStem(subject);
    QString path = folder.filePath(stem + QStringLiteral(".eml"));
    // Earlier messages are kept: when plan.eml exists, the next is plan (2).eml.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).eml").arg(stem).arg(n));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !CommitSaveFile(file)) {
        handOff.error = QStringLiteral("The message could not be saved as %1: %2")
                            .arg(path, file.errorString());
        return false;
    }
    handOff.outcome = EmailHandOff::SavedFile;
    handOff.savedPath = path;
    return true;
}

} // namespace

QByteArray BuildMimeMessage(const EmailMessage& message, QString* error, const QDateTime& date)
{
    // Quoted in the header because of its equals sign, and never found in the encoded content, as
    // base64 has no underscore.
    const QByteArray boundary = "=_rootweave_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    out += "From: " + HeaderText(message.from.isEmpty() ? DefaultSender() : message.from) + CrLf;
    out += "To: " + HeaderText(message.to) + CrLf;
    out += "Subject: " + HeaderText(message.subject) + CrLf;
    out += "Date: " + RfcDate(date) + CrLf;
    out += "X-Unsent: 1" + CrLf; // mail programs open the file as a message still to be sent
    out += "MIME-Version: 1.0" + CrLf;
    out += "Content-Type: multipart/mixed;" + CrLf + " boundary=\"" + boundary + '"' + CrLf + CrLf;
    out += "--" + boundary + CrLf;
    out += Part("Content-Type: text/plain; charset=UTF-8" + CrLf, message.body.toUtf8());
    for (const QString& path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("The attachment %1 cannot be read: %2")
                             .arg(path, file.errorString());
            // A finished message always holds headers, so an empty result can only mean failure.
            return {};
        }
        const QByteArray name = FileNameParameter(QFileInfo(path).fileName());
        out += "--" + boundary + CrLf;
        out += Part("Content-Type: application/octet-stream" + CrLf +
                        "Content-Disposition: attachment; " + name + CrLf,
                    file.readAll());
    }
    out += "--" + boundary + "--" + CrLf;
    return out;
}

EmailHandOff HandEmailToDesktop(const EmailMessage& message, const EmailHandOffOptions& options)
{
    EmailHandOff handOff;
    QString buildError;
    const QByteArray bytes = BuildMimeMessage(message, &buildError);
    if (bytes.isEmpty()) {
        handOff.error = buildError;
        return handOff;
    }
    const QString mailProgram =
        options.mailProgram.isEmpty() ? QString() : FindProgram(options.mailProgram);
    if (!mailProgram.isEmpty()) {
        QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                              message.subject, QStringLiteral("--body"), message.body};
        for (const QString& path : message.attachments)
            arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
        arguments << QStringLiteral("mailto:") + message.to;
        ProcessOptions wait;
        wait.timeoutMs = options.timeoutMs;
        if (RunProcess(mailProgram, arguments, wait).succeeded()) {
            handOff.outcome = EmailHandOff::MailProgram;
            return handOff;
        }
    }
    // A failed save leaves the outcome at its default, Failed, with the error filled in, so the
    // returned flag is not needed.
    SaveMessage(bytes, options, message.subject, handOff);
    return handOff;
}

} // namespace rw
