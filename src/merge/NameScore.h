// The name data of the individual matching and the name score. Every individual of both slots
// gets one name row with the few facts the pair score reads (first personal name, sex, first
// spouse and parent family, birth and death year), so that scoring a pair never walks the record
// tables. The name score compares the given names or the surnames of two rows: 25 for equal
// names, 16 when one begins the other, 14 when one ends the other, and with the phonetic option a
// likeness of their Double Metaphone keys (20 for equal keys).
#pragma once

#include "merge/MergeTables.h"

#include <QHash>
#include <QString>

#include <vector>

namespace rw {

class DisplayContext;
struct SlotTables;

// One name (given names or surname) as the score reads it, prepared once per row.
struct NameText {
    QString text;
    QString upper;
    qint32 id = 0;      // the same for equal texts across both sides
    qint32 upperId = 0; // the same for texts equal after upper-casing
    QString key;        // primary Double Metaphone key of RemoveAccents(text)
    qint32 keyId = 0;
};

struct MergeNameRow {
    bool excluded = false;   // takes no part in the matching
    Row bestCandidate = 0;   // project row; written on the incoming side
    NameText given, surname; // of the first personal name
    QString sex;             // the record's SEX value
    Row spouseFamily = 0;    // family of the first spouse link that names one
    Row parentFamily = 0;    // family of the first child link that names one
    qint32 birthYear = 0;    // of the first BIRT event, 0 unknown
    qint32 deathYear = 0;    // of the first DEAT event, 0 unknown
    QString path;            // relationship path from the branch analysis, empty for none
};

enum class NamePart { Given = 1, Surname = 2 };

// Interns the texts of the name rows of both sides so that equal texts and equal keys compare by
// number.
class NameInterner {
public:
    explicit NameInterner(const MergeOptions& options) : options_(options) {}
    void prepare(NameText& name);

private:
    static qint32 idOf(QHash<QString, qint32>& map, const QString& text);
    const MergeOptions& options_;
    QHash<QString, qint32> texts_, uppers_, keys_;
};

// Fills one name row from individual `row` of a slot (LoadIndiMergeData's per-row step).
void FillNameRow(DisplayContext& d, const SlotTables& slot, Row row, NameInterner& names,
                 MergeNameRow& out);

// The name score of one part, 0 to 25. partial false allows only equality.
int MergeCompareNames(NamePart part, const MergeNameRow& incoming, const MergeNameRow& project,
                      bool partial, bool phonetic);
// The same score of two prepared names (a of the incoming individual, b of the project's).
int CompareNameTexts(const NameText& a, const NameText& b, bool partial, bool phonetic);
// The sound part of the name score: how far two keys line up, 0 to 20 (20 for equal keys).
int KeyLikeness(const QString& incomingKey, const QString& projectKey);

// How near two individuals' names are letter by letter: the likeness of their given names and
// of their surnames, each as KeyLikeness of the upper-cased texts (0 to 40).
int NameLikeness(const MergeNameRow& incoming, const MergeNameRow& project);

// With ignoreAccents: the text upper-cased and every accented letter folded to its base letter
// (canonical decomposition with the marks dropped; U+2C6B becomes Z). Otherwise the text as it is.
QString RemoveAccents(const QString& text, bool ignoreAccents);

// The year of a GEDCOM date as the matching reads it: the year of its first date when that is a
// whole number, else 0.
qint32 DateYear(DisplayContext& d, const QString& date);

} // namespace rw
