#include "i18n/GuiStrings.h"

#include "core/ProgramError.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QStringDecoder>

namespace rw {

namespace {

constexpr char32_t EntrySeparator = 0x0007;
constexpr qsizetype StartCapacity = 1000;

QString reduceQuotes(QString text)
{
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// The file's text. The format is UTF-16LE with or without its mark; a file saved with another
// byte-order mark (UTF-8, UTF-16BE) is read in that encoding rather than as garbage. A trailing
// odd byte of UTF-16 is not read.
QString readStringFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    int markLength = 0;
    const TextEncoding marked = DetectByteOrderMark(bytes, &markLength);
    if (marked == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.mid(markLength));
    const auto encoding =
        marked == TextEncoding::Utf16BE ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
    QByteArray units = bytes.mid(markLength);
    units.truncate(units.size() & ~qsizetype(1));
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
    return decode(units);
}

// Lines end at LF; a CR just before it goes with it. The last line needs no line end.
QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

GuiStrings::GuiStrings() = default;

qint32 GuiStrings::GetEnglishTableInd(const QString& text) const
{
    return englishTable_.value(text, 0);
}

QString GuiStrings::GuiStr(const QString& english) const
{
    const qint32 n = GetEnglishTableInd(english);
    if (n <= 0 || n > GuiTextCount())
        return english;
    return reduceQuotes(transTexts_.at(n - 1));
}

bool GuiStrings::EnglishTableAdd(const QString& englishAsRead)
{
    const QString text = reduceQuotes(englishAsRead);
    if (englishTable_.contains(text))
        return false;
    englishTable_.insert(text, GuiTextCount());
    return true;
}

void GuiStrings::LoadGUIStringFile(const QString& path)
{
    englishTexts_.clear();
    transTexts_.clear();
    englishTexts_.reserve(StartCapacity);
    transTexts_.reserve(StartCapacity);
    englishTable_.clear();
    englishTable_.reserve(StartCapacity);

    const QString text = readStringFile(path);
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        addEntry(lines.at(i), int(i + 1), path);
    // A file saved in another encoding reads as text without a single entry; every text would
    // then be English without a word said.
    if (GuiTextCount() == 0 && !text.trimmed().isEmpty()) {
        throw ProgramError(MalformedStringFileError,
                           QStringLiteral("The string file %1 holds no entries: it is not "
                                          "UTF-16 text in the string-file layout.")
                               .arg(path));
    }
}

// Cuts "English"<U+0007>"translation" apart without testing the framing quotes: the first and
// last characters of the line and the one on each side of the separator are dropped.
void GuiStrings::addEntry(const QString& line, int lineNumber, const QString& path)
{
    const qsizetype p = line.indexOf(QChar(EntrySeparator)) + 1; // counted from 1
    if (p == 0)
        return;
    const qsizetype length = line.size();
    if (p <= 2 || p >= length - 1 || p > 32767) {
        throw ProgramError(MalformedStringFileError,
                           QStringLiteral("Malformed entry in line %1 of the string file %2.")
                               .arg(lineNumber)
                               .arg(path));
    }
    englishTexts_.append(line.mid(1, p - 3));
    transTexts_.append(line.mid(p + 1, length - p - 2));
    EnglishTableAdd(englishTexts_.last());
}

} // namespace rw
