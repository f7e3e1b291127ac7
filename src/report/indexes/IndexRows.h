// What the place, date and anniversary indexes read alike from an index row: whether the row
// is listed and with which persons, and the event text in front of the persons.
#pragma once

#include "store/Text.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace rw {

class NamedPersons;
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
    QString names(NamedPersons& named) const;
};

// The name with its cross-reference of each person an index lists, made once per person: one
// person has many events, and an index of a large report names hundreds of thousands. A name
// made while name links are paused is not kept (the pause ends with it).
class NamedPersons {
public:
    explicit NamedPersons(SentenceContext& text) : text_(text) {}
    SentenceContext& text() { return text_; }
    QString of(qint32 person);

private:
    SentenceContext& text_;
    std::vector<QString> named_[2]; // by person, without and with the German dative
};

// The dates of the index rows as ExtractDate phrases them in one mode, made once per distinct
// date: many events share one. The date options of the text stay as they are while it is used;
// the dates are the model's, and live as long as the index is written.
class PhrasedDates {
public:
    PhrasedDates(const SentenceContext& text, int mode) : text_(text), mode_(mode) {}
    const QString& of(const Text& code, const Text& recorded, const Text& altCalendar);

private:
    struct Date {
        QStringView code;
        QStringView recorded;
        QStringView altCalendar;
        friend bool operator==(const Date& a, const Date& b)
        {
            return a.code == b.code && a.recorded == b.recorded && a.altCalendar == b.altCalendar;
        }
        // The code alone tells nearly every date apart; the equality sees to the rest.
        friend size_t qHash(const Date& date, size_t seed)
        {
            size_t hash = seed ^ size_t(date.recorded.size() << 8 ^ date.altCalendar.size());
            for (const QChar c : date.code)
                hash = (hash ^ c.unicode()) * 0x100000001b3ULL;
            return hash ^ (hash >> 29);
        }
    };

    const SentenceContext& text_;
    int mode_;
    QHash<Date, QString> known_;
};

// The event texts of the index rows (EventText), made once per event word. The words are the
// model's: they live as long as the index is written.
class EventTexts {
public:
    explicit EventTexts(const SentenceContext& text) : text_(text) {}
    // The text for the row's first person, whose sex a word may agree with ("zaměstnán{/a}").
    QString of(const Text& eventWord, qint32 person);

private:
    const SentenceContext& text_;
    QHash<QStringView, QString> known_;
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
