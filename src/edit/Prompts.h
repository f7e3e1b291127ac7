// The questions asked before a partner or child is removed from a family or a record is deleted:
// a heading naming the records, the sentence that says what will happen, and "Proceed?", under
// the title "Are you sure?" with Yes and No.
#pragma once

#include "store/Records.h"

#include <QString>

namespace rw {

class DisplayContext;

// "Family: <name>" CR LF, "Individual: <name>" CR LF, and one more CR LF.
QString ConfirmFamIndi(DisplayContext& d, Row fam, Row indi);
// "Individual: <name>" CR LF CR LF.
QString ConfirmIndi(DisplayContext& d, Row indi);
// "Family: <name>" CR LF CR LF.
QString ConfirmFam(DisplayContext& d, Row fam);

enum class ConfirmAction { RemoveHusband, RemoveWife, RemoveChild, DeleteIndividual, DeleteFamily };

struct ConfirmQuestion {
    QString title;
    QString text;
};

// The question for an action on the family and the individual it concerns. Removing a partner
// names the partner that goes (the family's husband or wife), whoever is current.
ConfirmQuestion ConfirmPrompt(DisplayContext& d, ConfirmAction action, Row fam, Row indi);

} // namespace rw
