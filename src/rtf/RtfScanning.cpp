#include "rtf/RtfScanning.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"

#include <array>

namespace rw {

namespace {

// The characters some tokens stand for; NabNextWord hands out views of them.
constexpr char16_t TokenCharacters[] = u" -\u2018\u2019\u201C\u201D\x02\x03";
constexpr QStringView Character(qsizetype at)
{
    return QStringView(TokenCharacters + at, 1);
}

// Control words that the scanner turns into a character, with that character.
struct WordCharacter {
    QStringView word;
    qsizetype character;
};
constexpr std::array<WordCharacter, 6> CharacterWords{{
    {u"\\lquote", 2},
    {u"\\rquote", 3},
    {u"\\ldblquote", 4},
    {u"\\rdblquote", 5},
    {u"\\rtlch", 6},
    {u"\\ltrch", 7},
}};

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The token, taken off the front of line, and the one space that delimits a word after it.
QStringView Take(QStringView& line, qsizetype length, bool delimiter)
{
    length = std::min(length, line.size());
    const QStringView token = line.left(length);
    line = line.mid(length);
    if (delimiter && !line.isEmpty() && line.front() == u' ')
        line = line.mid(1);
    return token;
}

// Length of the fallback that follows a Unicode character's number at index at: the space that
// ends the number, then one character, a byte escape counting as one.
qsizetype FallbackLength(QStringView line, qsizetype at)
{
    qsizetype length = 0;
    if (at < line.size() && line[at] == u' ')
        length = 1;
    if (at + length >= line.size())
        return length;
    if (line[at + length] == u'\\' && at + length + 1 < line.size() &&
        line[at + length + 1] == u'\'')
        return std::min(line.size() - at, length + 4);
    return length + 1;
}

// A Unicode character "\u1234?" or "\u-1234?", or 0 when line does not start with one.
qsizetype UnicodeTokenLength(QStringView line)
{
    if (line.size() < 3 || line[0] != u'\\' || line[1] != u'u')
        return 0;
    qsizetype digits = 2;
    if (line[2] == u'-')
        digits = 3;
    if (digits >= line.size() || !IsDigit(line[digits]))
        return 0;
    qsizetype end = digits;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    return end + FallbackLength(line, end);
}

// A run of text or a control word: up to the next backslash or brace (or, for a control word,
// space), never cut at the line's last character, without trailing braces.
qsizetype RunLength(QStringView line)
{
    const bool control = line.front() == u'\\';
    qsizetype end = line.size();
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' || c == u'{' || c == u'}' || (control && c == u' ')) {
            end = i;
            break;
        }
    }
    while (end > 1 && (line[end - 1] == u'{' || line[end - 1] == u'}'))
        --end;
    return end;
}

// Up to three decimal digits of a colour part, the first at index at; no digit reads as 0.
int ColourPart(QStringView section, qsizetype at)
{
    int value = 0;
    for (qsizetype i = at; i < section.size() && i < at + 3 && IsDigit(section[i]); ++i)
        value = value * 10 + (section[i].unicode() - u'0');
    return value;
}

QString WithoutLineEnds(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!IsLineEnd(c))
            result += c;
    return result;
}

// A whole decimal number of at most nine digits, perhaps between spaces; -1 otherwise.
qint64 SmallNumber(QStringView text)
{
    text = TrimSpaces(text);
    if (text.isEmpty() || text.size() > 9)
        return -1;
    qint64 value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QStringView TrimAll(QStringView text)
{
    while (!text.isEmpty() && IsLineEnd(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsLineEnd(text.back()))
        text.chop(1);
    return text;
}

QStringView TrimSpaces(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString NormaliseLineEnds(const QString& text)
{
    // The next CR without its LF, or LF without its CR, at or after from; -1 when none.
    const QStringView all(text);
    const auto lone = [all](char16_t end, char16_t partner, qsizetype from, int side) {
        for (qsizetype at = all.indexOf(QChar(end), from); at >= 0;
             at = all.indexOf(QChar(end), at + 1)) {
            const qsizetype other = at + side;
            if (other < 0 || other >= all.size() || all[other] != QChar(partner))
                return at;
        }
        return qsizetype(-1);
    };
    qsizetype cr = lone(u'\r', u'\n', 0, 1);
    qsizetype lf = lone(u'\n', u'\r', 0, -1);
    if (cr < 0 && lf < 0)
        return text; // the rich-text boxes' own form: nothing to do
    QString result;
    result.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    while (cr >= 0 || lf >= 0) {
        const qsizetype at = cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
        result.append(all.mid(from, at - from));
        result.append(QStringView(u"\r\n"));
        from = at + 1;
        if (at == cr)
            cr = lone(u'\r', u'\n', from, 1);
        else
            lf = lone(u'\n', u'\r', from, -1);
    }
    result.append(all.mid(from));
    return result;
}

QStringView NabNextLine(QStringView& rtf)
{
    qsizetype end = rtf.indexOf(u'\r');
    while (end >= 0 && (end + 1 >= rtf.size() || rtf[end + 1] != u'\n'))
        end = rtf.indexOf(u'\r', end + 1);
    QStringView line;
    if (end < 0) {
        line = rtf;
        rtf = {};
    } else {
        line = rtf.left(end + 1);
        rtf = TrimAll(rtf.mid(end + 1));
    }
    return TrimAll(line);
}

QStringView NabNextWord(QStringView& line)
{
    if (const qsizetype unicode = UnicodeTokenLength(line))
        return Take(line, unicode, false);
    const QChar first = line.front();
    if (first == u'{' || first == u'}')
        return Take(line, 1, false);
    if (first == u'\\' && line.size() >= 2) {
        const QChar second = line[1];
        if (second == u'\'')
            return Take(line, 4, false);
        if (second == u'\\' || second == u'{' || second == u'}')
            return Take(line, 2, false);
        if (second == u'~' || second == u'-' || second == u'_') {
            line = line.mid(2);
            return Character(second == u'~' ? 0 : 1);
        }
        for (const WordCharacter& word : CharacterWords) {
            if (second == word.word[1] && line.startsWith(word.word)) {
                Take(line, word.word.size(), true);
                return Character(word.character);
            }
        }
    }
    return Take(line, RunLength(line), true);
}

unsigned ControlWordsPresent(QStringView text, const QStringView* words, int count)
{
    unsigned present = 0;
    const unsigned all = (1u << count) - 1;
    for (qsizetype at = text.indexOf(u'\\'); at >= 0 && present != all;
         at = text.indexOf(u'\\', at + 1)) {
        const QStringView rest = text.mid(at);
        for (int i = 0; i < count; ++i)
            if (rest.size() >= words[i].size() && rest[1] == words[i][1] &&
                rest.startsWith(words[i]))
                present |= 1u << i;
    }
    return present;
}

QString NabSection(QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    // Outward to the opening brace; the start of the text counts as one.
    qsizetype open = at;
    for (int depth = 1; depth > 0;) {
        --open;
        if (open < 0)
            --depth;
        else if (text[open] == u'}')
            ++depth;
        else if (text[open] == u'{')
            --depth;
    }
    // The group starts at that brace; a brace at the very start stays in the text.
    const qsizetype start = std::max<qsizetype>(open, 1);
    // Onward to the closing brace. The last character is never examined: the end of the text
    // closes the group, and a closing brace there stays in the text.
    qsizetype close = at;
    qsizetype lastInnerClose = -1;
    int depth = 1;
    bool closed = false;
    while (depth > 0) {
        ++close;
        if (close >= n - 1) {
            closed = depth == 1 && n > 0 && text[n - 1] == u'}';
            break;
        }
        if (text[close] == u'{') {
            ++depth;
        } else if (text[close] == u'}') {
            if (--depth == 1)
                lastInnerClose = close;
            closed = depth == 0;
        }
    }
    qsizetype end; // first index that stays in the text after the group
    if (closed) {
        end = std::min(close + 1, n - 1);
    } else if (lastInnerClose >= 0) {
        end = lastInnerClose + 1;
    } else {
        end = at + 1;
        while (end < n && IsLetter(text[end]))
            ++end;
    }
    end = std::max(end, start);
    const QString group = text.mid(start, end - start);
    // The doubled line end a cut may leave needs no closing up: the line splitter drops empty
    // lines.
    text = text.left(start).append(QStringView(text).mid(end));
    return group;
}

ColourTable GetColorTable(QStringView section)
{
    ColourTable table{std::nullopt};
    const qsizetype word = section.indexOf(u"\\colortbl");
    if (word < 0)
        return table;
    const qsizetype automatic = section.indexOf(u';', word);
    if (automatic < 0)
        return table;
    const qsizetype last = section.indexOf(u";}", automatic);
    if (last < 0)
        return table;
    for (qsizetype red = section.indexOf(u"\\red", automatic); red >= 0 && red <= last;) {
        const qsizetype green = section.indexOf(u"\\green", red);
        const qsizetype blue = green < 0 ? -1 : section.indexOf(u"\\blue", green);
        if (blue < 0)
            break;
        const int r = ColourPart(section, red + 4);
        const int g = ColourPart(section, green + 6);
        const int b = ColourPart(section, blue + 5);
        if (r > 255 || g > 255 || b > 255)
            table.push_back(std::nullopt);
        else
            table.push_back(quint32(r) + quint32(g) * 256u + quint32(b) * 65536u);
        red = section.indexOf(u"\\red", blue);
    }
    return table;
}

FontTable GetFontTable(QStringView section, ReportProgramError& reporter)
{
    // Line ends mean nothing in RTF; a table written over several lines reads as one.
    QString text = WithoutLineEnds(section);
    const qsizetype word = text.indexOf(QStringLiteral("{\\fonttbl"));
    if (word >= 0)
        text.replace(word, 9, QStringLiteral("}"));
    const QList<QStringView> pieces = QStringView(text).split(u"}{\\f");
    FontTable table;
    const size_t count = size_t(pieces.size() - 1);
    table.charsets.assign(count, QString());
    table.keys.assign(count, QString());
    const ErrorSite site(QStringLiteral("Rtf2html3"), QStringLiteral("GetFontTable"));
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringView piece = pieces[i];
        const qsizetype backslash = piece.indexOf(u'\\');
        const qint64 number = SmallNumber(backslash < 0 ? piece : piece.left(backslash));
        if (number < 0) {
            ReportError(reporter, site,
                        ProgramError(TypeMismatchError, QStringLiteral("Type mismatch")));
            break;
        }
        if (number >= qint64(count)) {
            ReportError(
                reporter, site,
                ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range")));
            break;
        }
        const qsizetype charset = piece.indexOf(u"\\fcharset");
        if (charset < 0) {
            table.charsets[number] = QStringLiteral("0");
            continue;
        }
        qsizetype digitsEnd = charset + 9;
        while (digitsEnd < piece.size() && IsDigit(piece[digitsEnd]))
            ++digitsEnd;
        const QStringView digits = piece.mid(charset + 9, digitsEnd - charset - 9);
        const qint64 set = digits.isEmpty() ? 0 : SmallNumber(digits);
        if (set < 0) {
            ReportError(reporter, site, ProgramError(OverflowError, QStringLiteral("Overflow")));
            break;
        }
        QStringView name = piece.mid(digitsEnd);
        const qsizetype semicolon = name.indexOf(u';');
        if (semicolon > 0)
            name = name.left(semicolon);
        QString plainName = TrimSpaces(name).toString();
        plainName.remove(QStringLiteral("{\\*\\fname"));
        table.charsets[number] = QString::number(set);
        table.keys[number] = table.charsets[number] + u'-' + TrimSpaces(plainName).toString();
    }
    return table;
}

} // namespace rw
