// The text of one GEDCOM line split into level, tag and value, the text built back from them, and
// the level rule that every edit must keep.
#pragma once

#include "core/TextLookup.h"

#include <QString>
#include <QStringView>

namespace rw::textedit {

// Where the fields of one line lie in its text. The tag is kept as written; callers upper-case
// it where they show or compare it.
struct LineParts {
    qint16 level = -1; // -1: the text is no GEDCOM line (or its level does not fit)
    qint32 tagStart = 0;
    qint32 tagLength = 0;
    qint32 dataStart = 0;
    qint32 dataLength = 0;
};

// Splits at the first two blanks: the level word, the tag word, the value. The value keeps its
// blanks, except on lines whose level word is exactly "0", where it is trimmed. A level word
// that is not a run of ASCII digits, or whose number exceeds 32767, gives level -1, and the
// whole text is the value.
LineParts DeconstructRec(QStringView text);

// The text of a line: the level, then a blank and the tag, then a blank and the value. A line
// without a tag keeps its value after the level, so nothing that was read is dropped; a line of
// level -1 is its value alone.
QString ConstructRec(qint16 level, QStringView tag, QStringView data);

// The level rule where new lines meet their neighbours: -1 when the first new line is more than
// one level deeper than the line before, 1 when the line after is more than one level deeper than
// the last new line, else 0. Unlike the older rule, a new level-0 line is held to the line after
// it too, so no edit can leave a jump that the reader refuses.
int ValidLevSeq(int levelBefore, int firstLevel, int lastLevel, int levelAfter);

// The refusal for a result of ValidLevSeq: "Level 3 cannot follow level 1." and so on, then an
// empty line and closing ("Change ignored." or "Insert ignored.").
QString LevelMessage(const TextLookup& text, int result, int levelBefore, int firstLevel,
                     int lastLevel, int levelAfter, QStringView closing);

// True for an identifier between two at signs, as record lines carry and pointers name.
inline bool IsLinkTag(QStringView text)
{
    return text.size() >= 2 && text.front() == u'@' && text.back() == u'@';
}

} // namespace rw::textedit
