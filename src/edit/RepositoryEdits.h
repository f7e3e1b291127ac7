// Repositories (GEDCOM REPO), the repository citation of a source (its REPO line with the call
// numbers) and the call numbers (CALN with MEDI). Each save writes its record and change marks
// and keeps the repositories' lists of the citations that name them exact.
#pragma once

#include "edit/RecordEdits.h"

#include <array>
#include <optional>

namespace rw {

class DisplayContext;

// What the repository editor holds of one repository.
struct RepoFields {
    QString name;
    QString place;            // as the place box shows it, with "(latitude, longitude)" or not
    bool placeHasCoordinates; // the box's text ends in coordinates to be split off
    std::optional<QString> address; // a one-line address typed in the box; none when the box
                                    // only summarises an address kept by the address dialog
    Row addrRow = 0;                // the address row (the address dialog may have made one)
    QString noteRows, placeNoteRows, placeCiteRows;
    Row chanRow = 0; // the change record the change notes dialog made, for one that had none
};

struct RepoSave {
    Row row = 0;
    QString id;
    bool changed = false;
};

// The repository editor's OK: writes repository `repoRow`, or a new one with the next "R"
// identifier when it is 0. The place is split into its text and coordinates and moves its use in
// the place library; the place's notes and citations are written as they stand, a place row
// being made when any of them needs one. A new or changed repository is stamped changed.
RepoSave SaveRepository(RecordEditing& edits, DisplayContext& d, Row repoRow,
                        const RepoFields& fields);

// The thirteen media types of GEDCOM 5.5, as the call editor lists them (English captions); the
// stored value is the lower-case word.
inline constexpr std::array<const char*, 13> RepoMediaTypes = {
    "Audio",      "Book", "Card",      "Electronic", "Fiche",     "Film", "Magazine",
    "Manuscript", "Map",  "Newspaper", "Photo",      "Tombstone", "Video"};
// The list position (1 to 13) of a stored media type, letter case ignored; 0 for the empty
// text, -1 for a type outside the list.
int MediaTypeIndex(QStringView stored);

struct RowSave {
    Row row = 0;
    bool changed = false;
};

// The call editor's OK: writes call number `callRow`, or a new one when it is 0.
RowSave SaveRepoCall(RecordEditing& edits, Row callRow, const QString& callNumber,
                     const QString& mediaType);

// The repository citation editor's OK: writes citation `citeRow`, or a new one when it is 0.
// A citation that changes its repository leaves the old repository's list of citing records and
// joins the new one's.
RowSave SaveRepoCite(RecordEditing& edits, Row citeRow, const QString& repoId,
                     const QString& noteRows, const QList<Row>& callRows);

// One line of the repository library.
struct RepoListLine {
    Row row = 0;
    QString id;
    QString name;
    qint32 cited = 0; // records that cite the repository
};
// Every repository that is not deleted, in table order.
std::vector<RepoListLine> RepositoryLines(RecordStore& store);

// The library's OK in its choosing role: a choice that differs from the repository the opener
// had marks both repositories changed in the list of changed repositories.
void MarkRepoChoice(RecordEditing& edits, const QString& initialId, const QString& chosenId);

} // namespace rw
