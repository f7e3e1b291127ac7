// What the place, date and anniversary indexes read alike from an index row: whether the row
// is listed and with which persons, and the event text in front of the persons.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;
struct IndexRun;
struct PlaceIndexRow;
struct DateIndexRow;

// The persons of a row. A family event names both partners, or the one that is recorded: a
// family whose first partner is unknown is listed under the second.
struct RowPersonsOf {
    qint32 first = 0;
    qint32 second = 0; // 0: the row names one person
    bool listed = false;
    // "Name[1] and Name[2]" or "Name[1]", each name with its cross-reference.
    QString names(SentenceContext& text) const;
};
RowPersonsOf RowPersons(const SentenceContext& text, const PlaceIndexRow& row);
RowPersonsOf RowPersons(const SentenceContext& text, const DateIndexRow& row);

// The event of a row and the words before the persons: a word in the report language (after
// LiteralEventMark) with a colon, an English event word translated with "of".
QString EventText(const SentenceContext& text, const QString& eventWord);
// The report language is no English.
bool NonEnglishReport(const SentenceContext& text);

// A place index key as the place links match it: ", " read as ",", no trailing blanks.
QString PlaceMatchKey(const QString& key);

// The map file of a place descriptor entry when it exists; empty otherwise.
QString PlaceMapFile(const IndexRun& run, qint32 entry);

} // namespace rw
