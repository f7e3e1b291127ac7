// The small text routines of the index sections: the event words of the place and date indexes
// in the report language, the display forms of a place key with and without its coordinates,
// and the index letter under which a key files.
#pragma once

#include <QHash>
#include <QString>

namespace rw {

class ReportPhrases;
class TextOrder;

// The English event word that an index row stores ("Birth", "Marriage" followed by Chr(7) for
// an uncertain one, "Occupation, as farmer,") in the report language; any other text, such as
// a word already in the report language, unchanged. nonEnglish: the report language is no
// English.
QString TranslateEvent(const QString& word, const ReportPhrases& phrases, bool nonEnglish);

// A place key with the coordinates behind its first unit ("ENGLAND" Chr(7) "N51.5:W0.12,
// LONDON    ") shown as "ENGLAND, LONDON (51°30'N, 0°7'11"W)"; a key without coordinates
// unchanged. Coordinates that are no numbers are left out.
QString FormatPlaceLatLong(const QString& key);
// The same key without its coordinates: "ENGLAND, LONDON".
QString FormatPlaceNoLatLong(const QString& key);
// Decimal degrees as degrees, minutes and seconds ("51.5" gives 51°30'), the fractions dropped
// in single precision as the atlas of the original did; empty when the text is no number.
QString GeoDegrees(const QString& number);

// The text without its trailing blanks (index keys are padded with them).
QString RightTrimmed(QString text);

// The capital A to Z under which a text (the first character of a key, upper-cased) files in
// the locale's order: the last letter that does not sort after it; empty for " Unknown" and for
// characters that sort before "A". Remembers each answer, as index sections ask for every row.
class IndexLetters {
public:
    explicit IndexLetters(const TextOrder& order) : order_(order) {}
    QString GetIndexLetter(const QString& text);

private:
    const TextOrder& order_;
    QHash<QString, QString> known_;
};

} // namespace rw
