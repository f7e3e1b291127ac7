// SubmitterEdits: who made and sent a file. The submitters (SUBM) with their order and removal,
// the researchers an individual or family names (SUBM, ANCI, DESI), the submission (SUBN) and the
// editable lines of the header (COPR, LANG, PLAC FORM, NOTE). Every save compares what it writes
// with what was stored and marks only a real change; nothing here asks or shows anything.
#pragma once

#include "store/RecordStore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace rw {

class RecordEditing;

// The GEDCOM language names the language lists offer, stored untranslated as they stand.
inline constexpr std::array<const char*, 86> GedLanguageNames = {
    "Afrikaans",  "Albanian",   "Anglo-Saxon",   "Catalan",    "Catalan_Spn", "Czech",
    "Danish",     "Dutch",      "English",       "Esperanto",  "Estonian",    "Faroese",
    "Finnish",    "French",     "German",        "Hawaiian",   "Hungarian",   "Icelandic",
    "Indonesian", "Italian",    "Latvian",       "Lithuanian", "Navaho",      "Norwegian",
    "Polish",     "Portuguese", "Romanian",      "Serbo_Croa", "Slovak",      "Slovene",
    "Spanish",    "Swedish",    "Turkish",       "Wendic",     "Amharic",     "Arabic",
    "Armenian",   "Assamese",   "Belorusian",    "Bengali",    "Braj",        "Bulgarian",
    "Burmese",    "Cantonese",  "Church-Slavic", "Dogri",      "Georgian",    "Greek",
    "Gujarati",   "Hebrew",     "Hindi",         "Japanese",   "Kannada",     "Khmer",
    "Konkani",    "Korean",     "Lahnda",        "Lao",        "Macedonian",  "Maithili",
    "Malayalam",  "Mandrin",    "Manipuri",      "Marathi",    "Mewari",      "Nepali",
    "Oriya",      "Pahari",     "Pali",          "Panjabi",    "Persian",     "Prakrit",
    "Pusto",      "Rajasthani", "Russian",       "Sanskrit",   "Serb",        "Tagalog",
    "Tamil",      "Telugu",     "Thai",          "Tibetan",    "Ukrainian",   "Urdu",
    "Vietnamese", "Yiddish"};

using GuiText = std::function<QString(const QString& english)>;

// A drop-down list whose entries show a text and store a tag; `selected` is the entry the
// stored value chose.
struct TaggedList {
    QStringList texts;
    QStringList tags;
    int selected = 0;
};

// The language list: an empty entry, then the 86 names shown translated. `sorted` orders the
// names by their shown text (the empty entry first). A stored value no tag equals exactly is
// added as an entry of its own, shown as it stands (at the end, or in its sorted place).
TaggedList LanguageList(const GuiText& gui, const QString& stored, bool sorted);

// The ordinance flag's list: the stored flag as an entry of its own unless it is "yes" or "no"
// in any letter case, then Yes and No (tags "Yes", "No").
TaggedList OrdinanceList(const GuiText& gui, const QString& stored);
// What an ordinance entry's tag stores: "yes", "no", or the tag itself.
QString OrdinanceValue(const QString& tag);

// A generation count as the submission stores it: empty or a whole number ("007", "-5").
bool IsGenerationCount(QStringView text);

// --- Submitters ----------------------------------------------------------------------------------

struct SubmitterFields {
    QString name;
    QString rfn;
    std::array<QString, 3> languages;
    // A one-line address typed into the box; none while the box only shows a structured address
    // kept by the address dialog.
    std::optional<QString> address;
    Row addrRow = 0; // the address row (the address dialog may have made one)
    QString mediaRows;
};

struct SubmitterSave {
    Row row = 0;
    QString id;
    bool changed = false;
};

// The submitter dialog's OK: writes submitter `row`, or a new one with the next "U" identifier
// when it is 0. A new submitter or a change of its name, RFN or languages stamps its change
// record (made and owned by the submitter when it has none); a change of its address or media
// alone marks the project changed without a new change date.
SubmitterSave SaveSubmitter(RecordEditing& edits, Row row, const SubmitterFields& fields);

// The number of links to the submitter: the lists of individuals and families and the
// submission.
int SubmitterLinkCount(const RecordStore& store, QStringView id);

// The submitter list's OK: the table becomes the rows of `order`, in that order. A row left out
// is removed together with every link to it; every entry that names a submitter by its row
// (change records, media) follows the row it moved to; rows past the new count are emptied. With
// no submitter left the identifier counter goes back to the highest number still linked. A
// reorder or removal marks the submitters changed; true then.
bool ApplySubmitterOrder(RecordEditing& edits, const std::vector<Row>& order);

// The submitter of the identifier exactly (letter case counts), 0 for none.
Row SubmitterRow(const RecordStore& store, QStringView id);
// "Name [Id]" of a submitter; an identifier no submitter holds shows as "[Id]" with the missing
// mark the caller gives.
QString SubmitterLabel(const RecordStore& store, const QString& id, const QString& missing);

// --- Researchers ---------------------------------------------------------------------------------

// The researcher lists of an individual (submitters, ancestors, descendants) or of a family
// (only the first list is used). Duplicates are kept.
struct ResearcherLists {
    std::array<QStringList, 3> lists;
};
ResearcherLists ReadResearchers(const RecordStore& store, bool family, Row row);
// Stores the lists; true when one differed from the record (the opener then marks it changed).
// An individual's change makes the submitters' back references stale.
bool SaveResearchers(RecordEditing& edits, bool family, Row row, const ResearcherLists& lists);

// --- Submission and header -----------------------------------------------------------------------

struct SubmissionFields {
    QString submitterId, familyFile, temple, ancestorGens, descendantGens, ordinance;
};
SubmissionFields ReadSubmission(const RecordStore& store);
// Writes the six fields; true and marked when one differed.
bool SaveSubmission(RecordEditing& edits, const SubmissionFields& fields);

struct HeaderFields {
    QString copyright, language, placeForm, note; // the note's lines end in "\n"
};
HeaderFields ReadHeader(const RecordStore& store);
// Writes the four fields; true and marked when one differed (exactly, letter case counts).
bool SaveHeader(RecordEditing& edits, const HeaderFields& fields);

// The nineteen read-only texts of the header details, in the order of their boxes: SOUR, VERS,
// NAME, CORP, the corporation's address on one line (its line breaks as ", "), three phones,
// DATA, DATA DATE, DATA COPR, DEST, DATE, TIME, FILE, GEDC FORM, GEDC VERS, CHAR, CHAR VERS.
std::array<QString, 19> HeaderDetails(const RecordStore& store);

} // namespace rw
