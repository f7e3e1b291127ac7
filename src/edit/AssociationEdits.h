// Associations (GEDCOM ASSO) of an individual with a record of any of eight kinds, and the
// inverse association that an associated individual holds back: the association in that
// individual's list whose associate is the owner.
#pragma once

#include "edit/PartLists.h"
#include "edit/RecordEdits.h"

namespace rw {

class DisplayContext;

// The kinds, in the association editor's list order, with their TYPE codes.
inline constexpr const char* AssocKinds[8] = {"INDI", "FAM",  "SOUR", "REPO",
                                              "NOTE", "OBJE", "SUBM", "SUBN"};
// The position of a TYPE code in that list; an empty or unknown code is an individual.
int AssocKindIndex(QStringView type);
// An association with an individual: its TYPE is "INDI" or empty.
bool IsIndividualAssoc(const AssoRecord& asso);

// What the association editor holds of one association.
struct AssocFields {
    QString assocId; // the chosen record's identifier; empty for the submission
    QString type;    // TYPE code
    QString relation;
    QString inverse; // the inverse relationship, for an individual
    QString citeRows, noteRows;
};

// The inverse of association `assoc` of individual `owner`: the first association of the
// associated individual's list that names the owner.
struct InverseAssoc {
    Row row = 0;   // 0 when there is none
    Row owner = 0; // the individual whose list holds it
    QString relation;
};
InverseAssoc FindInverse(RecordStore& store, Row owner, QStringView associateId);

struct AssocSave {
    Row row = 0;          // the association written
    bool changed = false; // new, or a field differs from what was stored
    QList<Row> touched;   // other individuals whose list or inverse association changed
};

// The association editor's OK: writes the association into row `assocRow`, or a new row when it
// is 0 (the owner's list is the associates list's to write). For an association with another
// individual who exists, a non-empty inverse relationship is kept in step: an inverse found
// before is moved to the new associate when the associate changed and takes the new text; an
// inverse with an empty relation is reused; otherwise one is made. No inverse is made for an
// identifier that names nobody, or for the owner itself. An emptied inverse text leaves the
// inverse as it was.
AssocSave SaveAssociation(RecordEditing& edits, Row owner, Row assocRow, const AssocFields& fields);

// The associates list's Remove: the associate's inverse association leaves its list, and the
// association names nothing any more (its row stays, listed nowhere). The associate's row, or 0.
Row RemoveAssociation(RecordEditing& edits, Row owner, Row assocRow);

// The associates list's OK: the owner lists `rows` in this order; associations that joined or
// left the list take or lose the owner. The owner is marked changed (with the associations'
// reload flag and the branch analysis made out of date) when its list or a listed association
// differs from what was held; every touched individual is marked changed. True when anything was
// marked.
using HeldAssocs = HeldParts<AssoRecord>;
HeldAssocs HoldAssocs(RecordStore& store, Row owner);
bool StoreAssociations(RecordEditing& edits, const HeldAssocs& held, const QList<Row>& rows,
                       const QList<Row>& touched);

// The text of the Associate column and of the editor's record box: the associated record by its
// kind, with its identifier in brackets for an individual or a family.
QString AssociateText(DisplayContext& d, const AssoRecord& asso);

} // namespace rw
