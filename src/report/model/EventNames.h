// The word or phrase that names a report event ("Birth", "Marriage Licence", "Religion"), in the
// report language of the phrases given; a phrase the table lacks is given in English.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class PhraseProvider;

// code: a report event code; text: ignored for the fixed codes, a tag for code 98, a tag and
// ListSep or a free text for code 99. batMitzvah ("BATM"): code 7 as "Bat Mitzvah" when set,
// "Bas Mitzvah" when not. Empty for a code or tag the tables do not list.
QString EventCodeDesc(int code, QStringView text, bool batMitzvah, const PhraseProvider& phrases);

// The label of a count of children (NCHI): the language's word for children with its capital
// ("Children: three"); Finnish names the count, since its word after a number ("kolme lasta")
// is no label ("Lasten määrä: kolme", never "Lasta: kolme").
QString ChildCountLabel(const PhraseProvider& phrases);

} // namespace rw
