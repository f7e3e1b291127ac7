// Finder: the search behind the editor's "Find Individual" / "Find Family" dialog. A search text
// is cut into words at single blanks; a record is a hit when its text (the parts of an
// individual's first name and its id, or a family's partners and its id, upper-cased) holds all
// the words, or any of them, as plain substrings. Nothing of the text is a pattern: "%", "*" and
// "[a-z]" are looked for as they stand.
//
// The scan runs in steps, so that a window can show progress and stop it between two steps; the
// hits keep the order of the table until the user sorts them by a column. A large step is
// shared out among threads, each matching and describing the records of one stretch of rows;
// the hits are the same, in the same order, as one thread finds them.
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace rw {

class Collator;
class DisplayContext;
class RecordEditing;
class RecordStore;

// What the opener asks the finder for. The family modes are 1, 16, 26, 32 and 42; every other
// value searches individuals.
namespace FinderMode {
inline constexpr qint16 Individual = 0;
inline constexpr qint16 Family = 1;
inline constexpr qint16 Husband = 2;
inline constexpr qint16 Wife = 3;
inline constexpr qint16 Child = 4;
inline constexpr qint16 Associate = 5;
inline constexpr qint16 Alias = 10;
inline constexpr qint16 AdoptiveFamily = 16;
inline constexpr qint16 SealingFamily = 26;
inline constexpr qint16 AssociateFamily = 32;
inline constexpr qint16 TreeIndividual = 41;
inline constexpr qint16 TreeFamily = 42;
} // namespace FinderMode

bool FinderSearchesFamilies(qint16 mode);
// The dialog's caption in English ("Find Husband"); "Find Individual" for an unknown mode.
QString FinderCaption(qint16 mode);

struct FinderHit {
    Row row = 0;
    QString first;  // given names (individual) or the husband's name (family)
    QString second; // surname (individual) or the wife's name (family)
    QString birth, death;
    QString id;
};

// The words of a search text: the whole text upper-cased when it holds no blank, else the
// upper-cased text cut at every blank, empty pieces kept (an empty word is in every text).
QStringList FinderWords(const RecordStore& store, const QString& text);

// One search over the active slot. threads 0 takes as many as a step's size is worth (one for
// a small step); any other number is used as it stands, 1 for the scan on this thread alone.
class FinderScan {
public:
    FinderScan(DisplayContext& d, bool families, const QString& text, bool matchAny,
               unsigned threads = 0);

    // Looks at up to `rows` more records; true when the scan has reached the table's end.
    bool step(Row rows);
    bool done() const { return next_ > total_; }
    Row scanned() const { return next_ - 1; }
    Row total() const { return total_; }
    // The hits so far, in table order.
    const std::vector<FinderHit>& hits() const { return hits_; }
    std::vector<FinderHit> takeHits() { return std::move(hits_); }

    // The upper-cased text a record is matched against (empty for a record never listed).
    QString recordText(Row row);

private:
    bool listed(Row row) const;
    bool matches(QStringView text) const;
    bool recordMatches(Row row);
    bool partsMatch(Row row) const;
    std::uint64_t wordsIn(QStringView part) const;
    // The hit of a record; sharedYears reads the years without filling the events' display
    // caches, so that several threads may describe records at once.
    FinderHit hitOf(DisplayContext& d, Row row, bool sharedYears) const;
    void appendHit(Row row);
    void stepOnThreads(Row end, size_t shares);
    QStringView upper(QStringView text);
    void appendNamePart(QString& out, Row indi);
    QStringView textOf(Row row);

    DisplayContext& d_;
    const RecordStore& store_;
    bool families_;
    bool matchAny_;
    QStringList words_;
    unsigned threads_;
    bool asciiFast_;           // ASCII letters upper-case the same in the data's locale as in ours
    bool everyRecord_ = false; // an empty word with "any": every named record is a hit
    std::uint64_t allWords_ = 0; // one bit per word, while there are at most 64 of them
    Row next_ = 1;
    Row total_ = 0;
    QString buffer_, upper_;
    std::vector<FinderHit> hits_;
};

// The hits ordered by a column of the grid, 1 to 5 (individuals) or 1 to 3 (families), the
// negative column descending; another column leaves them as they are. Letter case is ignored.
void SortFinderHits(std::vector<FinderHit>& hits, bool families, int column, const Collator& order);

// The first hit from the top whose first (column 1) or second (column 2) name text begins with
// the typed prefix, letter case ignored; -1 for none or for another column.
int TypeAheadHit(const RecordStore& store, const std::vector<FinderHit>& hits, int column,
                 const QString& prefix);

// The outcome of linking the chosen individual into the current family.
enum class FinderLink { Linked, AlreadyMember, NoSuchRecord };

// Modes Husband, Wife and Child: the individual becomes the family's husband (a former husband
// loses the family), wife or child by birth, with the change records and marks of every edit.
// An individual who is the family's husband, wife or child already changes nothing.
FinderLink LinkIntoFamily(RecordEditing& editing, qint16 mode, Row indi, Row fam);

// The last search, kept for the next opening of a dialog of the same kind within one project.
struct FinderMemory {
    QString projectFile; // the project the hits belong to
    bool families = false;
    bool matchAny = false;
    QString text;
    QString message;
    bool messageIsError = false;
    std::vector<FinderHit> hits;

    // Whether a dialog of this kind on this project shows the kept search again.
    bool restores(bool searchFamilies, const QString& openProject) const
    {
        return !hits.empty() && families == searchFamilies && projectFile == openProject;
    }
};

} // namespace rw
