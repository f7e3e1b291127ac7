/*
 * Converts between the text of a line and its level, tag and value, and judges whether levels may
 * follow one another. DeconstructRec returns offsets into the caller's text, not copies, and
 * ConstructRec joins such fields again. A non-zero ValidLevSeq result is what LevelMessage turns
 * into words.
 */
#include "textedit/LineParts.h"

namespace rw::textedit {

LineParts DeconstructRec(QStringView text)
{
    LineParts parts;
    const qsizetype firstBlank = text.indexOf(u' ');
    auto notALine = [&] {
        LineParts whole;
        whole.dataStart = 0;
        whole.dataLength = qint32(text.size());
        return whole;
    };
    // No blank gives -1 and a leading blank gives 0, so both "0" alone and " 1 NAME" become pure
    // value at level -1.
    if (firstBlank <= 0)
        return notALine();
    int level = 0;
    for (qsizetype i = 0; i < firstBlank; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return notALine();
        level = level * 10 + (c - u'0');
        // Testing after each digit stops a long run before int can overflow: the largest number
        // reached is 32767 * 10 + 9.
        if (level > 32767)
            return notALine();
    }
    parts.level = qint16(level);
    const qsizetype restStart = firstBlank + 1;
    const qsizetype secondBlank = text.indexOf(u' ', restStart);
    parts.tagStart = qint32(restStart);
    if (secondBlank < 0) {
        parts.tagLength = qint32(text.size() - restStart);
        parts.dataStart = qint32(text.size());
        parts.dataLength = 0;
        return parts;
    }
    parts.tagLength = qint32(secondBlank - restStart);
    qsizetype start = secondBlank + 1;
    qsizetype end = text.size();
    // Compares the word, not the number: "00 @N1@ NOTE " also has level 0 but keeps its trailing
    // blank.
    if (firstBlank == 1 && text[0] == u'0') {
        while (start < end && text[start] == u' ')
            ++start;
        while (end > start && text[end - 1] == u' ')
            --end;
    }
    parts.dataStart = qint32(start);
    parts.dataLength = qint32(end - start);
    return parts;
}

QString ConstructRec(qint16 level, QStringView tag, QStringView data)
{
    if (level < 0)
        return data.toString();
    QString text = QString::number(level);
    if (!tag.isEmpty()) {
        text += u' ';
        text += tag;
    }
    if (!data.isEmpty()) {
        text += u' ';
        text += data;
    }
    return text;
}

int ValidLevSeq(int levelBefore, int firstLevel, int lastLevel, int levelAfter)
{
    // Tested first, so -1 is the answer when both neighbours clash. After level 1, level 2 passes
    // (2 > 2 is false) and level 3 is refused.
    if (firstLevel > levelBefore + 1)
        return -1;
    if (levelAfter > lastLevel + 1)
        return 1;
    return 0;
}

QString LevelMessage(const TextLookup& text, int result, int levelBefore, int firstLevel,
                     int lastLevel, int levelAfter, QStringView closing)
{
    const QString refusal = result < 0
                                ? text.GuiStr(QStringLiteral("Level %1 cannot follow level %2."))
                                      .arg(firstLevel)
                                      .arg(levelBefore)
                                : text.GuiStr(QStringLiteral("Level %1 cannot precede level %2."))
                                      .arg(lastLevel)
                                      .arg(levelAfter);
    return refusal + QStringLiteral("\r\n\r\n") + closing.toString();
}

} // namespace rw::textedit
