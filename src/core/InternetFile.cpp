/*
 * Downloads one web file into memory, tests the bytes for an error page and only then writes them
 * to the local path, so a failure on the way leaves an existing local file untouched. A failed
 * step puts its reason into whyNot when given, and an exception from the standard hierarchy
 * becomes a false answer too.
 */
#include "core/InternetFile.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace rw {
namespace {

// The answer is tested for an error page block by block, as it arrives from the server.
constexpr qsizetype BlockSize = 4096;

bool HoldsErrorPage(const QByteArray& bytes)
{
    // Both texts must stand in one block: "<html>" at byte 10 and "404" at byte 5000 lie in
    // different blocks and do not match. The last block is cut to what is left, since sliced() may
    // not reach past the end.
    for (qsizetype at = 0; at < bytes.size(); at += BlockSize)
        if (LooksLikeErrorPage(
                QByteArrayView(bytes).sliced(at, qMin(BlockSize, bytes.size() - at))))
            return true;
    return false;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* whyNot)
{
    // QSaveFile collects the bytes in a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
        CommitSaveFile(file))
        return true;
    if (whyNot)
        *whyNot = QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
    return false;
}

bool Fetch(RunContext& context, const QString& address, const QString& localFile,
           const InternetFileOptions& options, QString* whyNot)
{
    auto fail = [whyNot](const QString& reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    if (!context.flags().processActive)
        return fail(QStringLiteral("The download was canceled."));
    // The flag is read again through the callback, so clearing it can stop a download that is
    // under way.
    const DownloadResult answer =
        Download(QUrl(address), context.identity().fileName, options.limits,
                 [&context] { return context.flags().processActive; });
    if (!answer.ok)
        return fail(answer.error);
    if (HoldsErrorPage(answer.bytes))
        return fail(QStringLiteral("The server answered %1 with an error page.").arg(address));
    return WriteWhole(localFile, answer.bytes, whyNot);
}

} // namespace

bool LooksLikeErrorPage(QByteArrayView block)
{
    return block.contains("<html>") && block.contains("404");
}

bool RetrieveInternetFile(RunContext& context, const QString& address, const QString& localFile,
                          const InternetFileOptions& options, QString* whyNot)
{
    if (options.showStep)
        options.showStep(context.GuiStr(QStringLiteral("Retrieving image file from the internet")) +
                         QStringLiteral("..."));
    bool fetched = false;
    try {
        fetched = Fetch(context, address, localFile, options, whyNot);
    } catch (const std::exception& error) {
        if (whyNot)
            *whyNot = QString::fromLocal8Bit(error.what());
    }
    // Reached after a caught exception as well, so the step text does not linger.
    if (options.showStep)
        options.showStep(QString());
    return fetched;
}

} // namespace rw
