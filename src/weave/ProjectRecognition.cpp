/*
 * Judges a file by its first 4096 bytes alone, so a large file costs no more than a small one.
 * Both checks read that start, measure the byte-order mark and share one decoding helper, then
 * look for their marker in the text. They differ on a file that cannot be opened: the project
 * check reports it and gives an empty optional, the GEDCOM check just answers false.
 */
#include "weave/ProjectRecognition.h"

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

// What the file's first line can be judged by: its first few kilobytes, whatever its size.
constexpr qint64 StartBytes = 4096;

// The start of the file decoded in encoding, after a byte-order mark of markLength bytes.
QString decodedStart(const QByteArray& start, TextEncoding encoding, int markLength,
                     const CodePage& ansi)
{
    // With no mark the length is 0 and nothing is cut off.
    const QByteArray body = start.mid(markLength);
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringDecoder(QStringDecoder::Utf8).decode(body);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE).decode(body);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE).decode(body);
    case TextEncoding::Ansi:
        break;
    }
    return ansi.toUnicode(body);
}

} // namespace

std::optional<bool> IsProjectFileFormat(RunContext& context, const QString& projectFile,
                                        const CodePage& ansi)
{
    return Guard(context.errorReporter(),
                 ErrorSite(QStringLiteral("RTWVMain"), QStringLiteral("IsProjectFileFormat")),
                 std::optional<bool>(), [&]() -> std::optional<bool> {
                     QFile input(projectFile);
                     if (!input.open(QIODevice::ReadOnly)) {
                         // Asked only after the open failed, to tell a file that is not there from
                         // one that exists but cannot be opened.
                         const bool missing = !QFileInfo::exists(projectFile);
                         throw ProgramError(missing ? int(FileNotFoundError) : PathFileAccessError,
                                            (missing ? QStringLiteral("File not found: ")
                                                     : QStringLiteral("Cannot open ")) +
                                                projectFile);
                     }
                     const QByteArray start = input.read(StartBytes);
                     int markLength = 0;
                     DetectByteOrderMark(start, &markLength);
                     // UTF-8 and UTF-16LE by their mark; anything else, UTF-16BE included, as ANSI.
                     const TextEncoding encoding =
                         ProjectTextEncoding(GetFileEncoding(projectFile));
                     const QString text = decodedStart(start, encoding, markLength, ansi);
                     qsizetype end = 0;
                     // Stops at CR or LF, so a marker on the second line does not count; an empty
                     // file leaves end at 0 and the answer is false.
                     while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                         ++end;
                     return QStringView(text).left(end).contains(u"0 RTWV_VER");
                 });
}

bool HoldsGedcomText(const QString& file, const CodePage& ansi)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = input.read(StartBytes);
    int markLength = 0;
    const TextEncoding encoding = DetectByteOrderMark(start, &markLength);
    QString text = decodedStart(start, encoding, markLength, ansi);
    // Must come before the trim and the comparison: "0 HEAD" stored as 30 00 20 00 48 00 would
    // otherwise not match.
    if (encoding == TextEncoding::Ansi)
        text.remove(QChar(0)); // UTF-16 without a mark: a NUL beside every letter
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1StringView("0 HEAD")))
        return false;
    // The size test comes first because index 6 is past the end when the text is just "0 HEAD"; "0
    // HEADER" is refused, as its seventh character is no space.
    return trimmed.size() == 6 || trimmed[6].isSpace();
}

} // namespace rw
