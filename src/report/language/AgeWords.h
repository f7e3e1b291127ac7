// AgeWords: an age phrase after the ages of its people went into it, in the forms the
// language gives the ages there.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class ReportPhrases;

// "<hisage> bzw. <herage> alt", "when <person> was <age> old" once the ages stand in them:
// German takes its units in the nominative ("30 Jahre bzw. 28 Jahre alt" of the dative "Jahren"
// the bare ages carry), Finnish its age adjectives ("kun Mary oli 46-vuotias", "vastaavasti 30- ja
// 28-vuotiaina"). Every other language's text comes back as it is.
QString AgesInPhrase(const ReportPhrases& phrases, QString text);

// A partner's age at a marriage, after the partner's name: French agrees its participle with
// the partner's sex ("âgée de"; the wife's role decides an unknown sex), German names the
// partner by pronoun where its phrase asks ("als sie ...").
QString AgeOfPartner(const ReportPhrases& phrases, QString text, QStringView sex, bool wifeRole);

// A partner's age at a marriage before the partner's name, where the language's
// PARTNER_AGE_BEFORE_NAME puts it there: the age phrase (", w wieku około 20 lat") less the
// lead of AGED, in the form of the partner's sex, its years a count where that form's word
// governs one ("liczącą około 20 lat", "liczącego 22 lata"). Empty for any other language and
// for an age that is no number of years of the AGED phrase ("w dzieciństwie").
QString PartnerAgeBeforeName(const ReportPhrases& phrases, const QString& age, QStringView sex);

// A stage of life given for an age ("en la niñez", "em bebé") as what a person was then, where
// the language's "when X had <age>" cannot take it: Spanish "estaba en la niñez", Catalan "era
// en la infància", Portuguese "era bebé". Empty for any other age and language.
QString AgeAsState(const ReportPhrases& phrases, QStringView age);

// The one-person "when" phrase with its name and age: "cuando Mary tenía 30 años", "cuando Mary
// estaba en la niñez" (the verb of the phrase gives way to the state of a stage of life).
QString WhenPersonAged(const ReportPhrases& phrases, const QString& name, const QString& age);

// An age of a marriage's partner with the unit a bare number takes there, where the language
// has one ("24 anni"); any other age as it stands.
QString AgeWithMarriageUnit(const ReportPhrases& phrases, const QString& age);

} // namespace rw
