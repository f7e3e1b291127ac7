/*
 * Two tests that judge a file by its opening text. The project test reads the first line and runs
 * under Guard with an empty optional to fall back on, so a failed open is raised as an error and
 * not answered with false. The GEDCOM test reads one block of bytes and answers false when the
 * file cannot be opened.
 */
#include "editor/ProjectRecognition.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "platform/TextFile.h"
#include "store/ProjectValueLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace rw {

namespace {

constexpr int PathFileAccessError = 75;

} // namespace

std::optional<bool> IsProjectFileFormat(RunContext& context, const QString& projectFile,
                                        const CodePage& ansi)
{
    return Guard(
        context.errorReporter(),
        ErrorSite(QStringLiteral("RTWVMain"), QStringLiteral("IsProjectFileFormat")),
        std::optional<bool>(), [&]() -> std::optional<bool> {
            TextFileReader reader(ansi);
            if (!reader.open(projectFile, ProjectTextEncoding(GetFileEncoding(projectFile)))) {
                // Asked only once opening has failed, to tell a missing file from one that is
                // there but cannot be opened.
                const bool missing = !QFileInfo::exists(projectFile);
                throw ProgramError(missing ? int(FileNotFoundError) : PathFileAccessError,
                                   (missing ? QStringLiteral("File not found: ")
                                            : QStringLiteral("Cannot open ")) +
                                       projectFile);
            }
            QString first;
            // A file without a first line is a definite no, not an error.
            if (!reader.readLine(first))
                return false;
            // The marker may stand anywhere in the line, not just at its start.
            return first.contains(QLatin1StringView("0 RTWV_VER"));
        });
}

bool HoldsGedcomText(const QString& file, const CodePage& ansi)
{
    // The header starts the file: its first few kilobytes tell, whatever the file's size.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = input.read(4096);
    int markLength = 0;
    const TextEncoding encoding = DetectByteOrderMark(start, &markLength);
    QString text;
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf8:
        // The mark's own bytes are skipped, so that the text begins with the header.
        text = QStringDecoder(encoding == TextEncoding::Utf8      ? QStringDecoder::Utf8
                              : encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                  : QStringDecoder::Utf16BE)
                   .decode(start.mid(markLength));
        break;
    case TextEncoding::Ansi:
        text = ansi.toUnicode(start);
        text.remove(QChar(0)); // UTF-16 without a mark: a NUL beside every letter
        break;
    }
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1StringView("0 HEAD")))
        return false;
    // "0 HEAD" is six characters, so index 6 is whatever follows it: a line end or space passes,
    // "0 HEADER" does not. The size test comes first because there may be no such character.
    return trimmed.size() == 6 || trimmed[6].isSpace();
}

} // namespace rw
