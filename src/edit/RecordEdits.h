// RecordEditing: every edit of the person and family panels as an operation on the record store:
// new individuals and families, the partner and child links on both sides, moves in the link
// lists, pedigrees, the stated number of children, restrictions and deletions. Each operation
// writes its change record and change marks and keeps the back references exact; identifiers are
// never given out twice. The operations never ask or show anything: the windows confirm first
// (edit/Prompts.h) and reload their panels afterwards.
#pragma once

#include "store/RecordStore.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace rw {

struct ProjectState;

// What the windows do when an edit marks a record changed. Each hook may be left empty.
struct EditHooks {
    // The Branches and Datasheets menus follow the current individual and the analysis root.
    std::function<void()> branchesChanged;
    // After an individual or family was marked changed: the panel's snapshot of the current
    // record's text and the individual visit history.
    std::function<void(Row indi)> indiMarked;
    std::function<void(Row fam)> famMarked;
    // Now, for the change records' date and time; the local clock when empty.
    std::function<QDateTime()> clock;
};

// Stamps the change record of a record of the active slot with `when`: the record's chanRow, or
// a new change record owned by the record (letter and row) when it has none yet.
void StampChangeRecord(RecordStore& store, qint32& chanRow, char16_t letter, Row row,
                       const QDateTime& when);

// The address row a record keeps after its one-line address box. typed is the box's text when
// the box was open for typing, nothing when it only showed a structured address (which the
// address dialog keeps): the text goes into the record's row, or into a new row when the record
// had none and something was typed. 0 when the record keeps no address.
Row StoreAddressLine(SlotTables& t, Row addrRow, const std::optional<QString>& typed);

// How a new individual joins the current family.
enum class NewIndiRole { None = 0, Husband = 1, Wife = 2, Child = 3 };

// The parts of a personal name as the panel's name boxes hold them.
struct NameParts {
    QString prefix, given, nickname, surnamePrefix, surname, suffix;
};

// True when a part holds "/", which would end the surname inside the NAME value.
bool HasNameDelimiter(const NameParts& name);

// The person list's line of a name: "prefix given" and "surname suffix, spfx".
IndLisRow IndiListRowOf(const NameRecord& name, QStringView id);

// What a deletion touched, for the windows that show it.
struct DeleteOutcome {
    bool deleted = false;
    QString id;                      // the deleted record's identifier
    bool familiesTouched = false;    // a family lost a partner or child (individual deletion)
    bool individualsTouched = false; // an individual lost a link (family deletion)
};

// The answer to a typed number of children. Refused: not a whole number from 0 to 32767;
// BelowListed: fewer than the children the family lists; Emptied: an empty box on a family with
// a number recorded. Only Stored changes the record.
enum class ChildCountResult { Stored, Unchanged, Refused, BelowListed, Emptied };

class RecordEditing {
public:
    RecordEditing(RecordStore& store, ProjectState& project);

    EditHooks hooks;

    // Change marking: the record's change record (made on its first change, stamped on every
    // one) and the project's modified flags. The report engine learns of the change from the
    // edit's notice.
    void SetIndiChange(Row indi);
    void SetFamChange(Row fam);
    // A shared source: its change record stamped (changeRow when it has none and the change
    // dialog made one), the sources' reload flag, the changed-source list and the project's
    // flags. A private source keeps no change record and is only listed and flagged.
    void SetSourceChange(Row source, qint32 changeRow = 0);
    // The reload flag of a kind of data and the project's modified flags, for a change that
    // lists no record.
    void MarkChanged(ChangeKind kind);
    // The same for a repository: its change record, the repositories' reload flag, its entry in
    // the changed-repositories list and the modified flags.
    void SetRepoChange(Row repo);
    // The last branch analysis is out of date (an association or a link changed).
    void MarkAnalysisStale() { staleAnalysis(); }

    // A new individual in a new row with the next identifier, one name from the parts, its line
    // in the person list; with a role and a family, linked to it (a husband "M", a wife "F", a
    // child by birth). Marking it changed is left to the caller. The new row.
    Row AddIndi(NewIndiRole role = NewIndiRole::None, Row fam = 0, const NameParts& name = {});
    // A new married family with the next identifier and its line in the family list. The row.
    Row AddFam();

    // The individual becomes the family's husband, wife or child by birth; a previous husband or
    // wife loses the link. Callers first make sure the individual is not a member already.
    void AttachHusband(Row indi, Row fam);
    void AttachWife(Row indi, Row fam);
    void AttachChild(Row indi, Row fam);
    // The family loses its husband or wife; the partner removed is the one marked changed.
    void DetachHusband(Row fam);
    void DetachWife(Row fam);
    // The individual stops being a child of the family: every link to it goes, the stated number
    // of children follows the family's own list (never below 0), and an adoption by the family
    // goes with the link.
    void DetachChild(Row indi, Row fam);

    // Exchanges the entry at `position` (from 1) of an individual's spouse-family or
    // parent-family list, or of a family's children, with the one `delta` places away (-1 up,
    // +1 down; further where the list between holds links the panel does not show). False when
    // there is no such move.
    bool MoveSpouseFam(Row indi, int position, int delta);
    bool MoveParentFam(Row indi, int position, int delta);
    bool MoveChild(Row fam, int position, int delta);

    // Sets the pedigree of the individual's child link to the family (0 adopted, 1 birth,
    // 2 foster, 3 sealing); an adoption keeps an ADOP event for the family in step. False when
    // the individual has no link to the family.
    bool SetPedigree(Row indi, Row fam, qint16 code, bool byHusband = false, bool byWife = false);

    // The pedigree dialog's OK over the child link `link`: the link's notes list, and the
    // pedigree `code` (0 to 3; any other leaves it) through SetPedigree when it differs. True
    // when either changed.
    bool SavePedigreeLink(Row link, const QString& notes, qint16 code);

    // The sex and married-status lists of the panels (StoreSexChoice, StoreMarriedChoice). True,
    // and the individual or the project marked changed, when the stored value changed.
    bool SetSexChoice(Row indi, int choice);
    bool SetMarriedChoice(Row fam, int choice);

    // The number of children typed into the family panel: a whole number from the count of the
    // family's listed children to 32767 is stored; anything else changes nothing. An empty box
    // on a family without a number is left so (Unchanged).
    ChildCountResult SetChildCount(Row fam, QStringView text);

    // Stores the name parts into the individual's first name (made when it has none) with its
    // NAME value and the person list's line; marks the individual changed when anything changed.
    // A part holding "/" is refused (false, nothing stored): it would end the surname inside the
    // NAME value that GEDCOM files carry.
    bool SetNameParts(Row indi, const NameParts& name);
    // The individual's line in the person list follows its first name.
    void RefreshListLine(Row indi);

    // Deletes the individual or family: every family field, link, adoption event, alias and
    // association that names it goes, its line in the record list goes, its row stays with its
    // identifier and the deleted flag, and its identifier is never given out again.
    DeleteOutcome DeleteIndi(Row indi);
    DeleteOutcome DeleteFam(Row fam);

    RecordStore& store() { return store_; }
    ProjectState& project() { return project_; }
    // The time the change records of the edits are stamped with.
    QDateTime now() const;

private:
    SlotTables& t() { return store_.active(); }
    void staleAnalysis();
    void modified();
    void stamp(qint32& chanRow, char16_t letter, Row row);
    Row appendSpouseLink(Row indi, Row fam);
    Row appendChildLink(Row indi, Row fam, qint16 pedigree);
    void attachPartner(Row indi, Row fam, Text FamRecord::*role);
    void attachAndMark(Row indi, Row fam, Text FamRecord::*role);
    void detachPartner(Row fam, Text FamRecord::*role);
    Row removeSpouseFamFromIndi(QStringView partnerId, Row fam);
    bool removeChildId(Row fam, QStringView id);
    bool removeChildLinks(Row indi, QStringView famId);
    void addAdoption(Row indi, QStringView famId, bool byHusband, bool byWife);
    void removeAdoption(Row indi, QStringView famId);
    void removeAssociationsOf(QStringView id, bool family);
    void removeListLine(std::vector<IndLisRow>& rows, bool families, QStringView id);

    RecordStore& store_;
    ProjectState& project_;
};

} // namespace rw
