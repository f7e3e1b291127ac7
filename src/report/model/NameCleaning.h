// The cleaning of names, places and free texts that the report loader applies as it copies
// them into the report model: the parts of a NAME value, surname prefixes and suffixes,
// placeholders for unknown data, and the joined address-and-place texts of events and
// repositories. Pure functions of their arguments; the upper- and lower-casing of data comes
// from the report language (PhraseProvider).
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class PhraseProvider;

// The given-name part of a NAME value: the text before the first "/", trimmed; "Living" for
// LIVING, "<Unknown>" for an empty value, else the value untouched.
QString RemoveNameSlashes(const QString& value);
// A GIVN value as one given-name text: GEDCOM writes several given names as a list of pieces
// separated by commas ("Joseph, Patrick"), which a report prints as "Joseph Patrick".
QString JoinGivenNamePieces(const QString& givn);
// The given names without the brackets that held a quoted nickname of the NAME value: of
// "William (Codenamed "Intrepid") /Garner/" the import keeps "William (Codenamed )" beside the
// nickname "Intrepid", and the report names him "William". Given names that came from a GIVN
// of their own stay as they are.
QString DropNicknameBrackets(const QString& given, QStringView nameValue);
// A SURN value that lists several surnames ("Garner, Zieliński") as one surname text, each
// piece after its own prefix when the SPFX value lists them alike (", von"): "Garner von
// Zieliński". A prefix list so used is emptied; a prefix without a comma stays for the whole
// surname. A single surname, and the form "Holt, van" of a prefix written after the surname,
// come back unchanged.
QString JoinSurnamePieces(const QString& surn, QString& spfx, const PhraseProvider& phrases);
// The surname between the first and last "/", trimmed; "Individual" for LIVING; "<Unknown>"
// when there is none.
QString ExtractLastName(const QString& value);
// " P Q R": the initials of the second to fourth given names, ending at a name whose initial
// is not A to Z.
QString MiddleInits(const QString& givenNames, const PhraseProvider& phrases);

struct NameParts {
    QString givenNames;
    QString surname;
    QString indexSurname;
    QString nameSuffix;
};
// Adds the SPFX prefix to the surname (and index surname) unless the surname begins with it.
void ApplySPFX(NameParts& name, const QString& prefix, bool recase, bool prefixLast,
               const PhraseProvider& phrases);
// ", Jr." and the like from NSFX; recase and prefixOption are the options SULC and NPFX.
void ApplyNSFX(NameParts& name, const QString& suffix, bool recase, bool prefixOption,
               const PhraseProvider& phrases);
// Placeholder given names and surnames ("", "???", "---", "<Unk...", "UNKNOWN") become
// " Unknown".
void CheckNames(NameParts& name, const PhraseProvider& phrases);
// One further personal name as one line: NPFX GIVN SPFX SURN NSFX.
QString GetExtraName(const QString& npfx, const QString& givn, const QString& spfx,
                     const QString& surn, const QString& nsfx, bool upperSurname,
                     const PhraseProvider& phrases);

// The placeholder tests of the loader's options UNKD, PRIV and CONF.
struct PlaceholderSwitches {
    bool unknownData = true;       // UNKD
    bool privateData = false;      // PRIV
    bool confidentialData = false; // CONF
};
bool UnuseableData(const QString& text, const PlaceholderSwitches& switches);
// The same by upper-casing the trimmed text: the reference of UnuseableData.
bool UnuseableDataByUpperCase(const QString& text, const PlaceholderSwitches& switches);

// Address (kind 1) or place (any other kind) added to an address Chr(8) place text; with
// dropRepeats ("APOP") a place added to itself and an address equal to the place go.
QString AddAddrPlac(int kind, const QString& current, const QString& addition, bool dropRepeats,
                    const PhraseProvider& phrases);
QString ScrubPlaceDesc(const QString& text);
QString ScrubLineFeeds(const QString& text);
QString RemoveNewline(const QString& text);
QString TrimTrailingPunc(const QString& text);
// The text without one final "." unless it ends in "..".
QString TrimTrailingPeriod(const QString& text);

// A physical description written in one of the host program's two coded forms,
// "Hair Color: brown; Eye Color: blue" or "<DESC><HAIR>brown</HAIR><EYES>blue</EYES></DESC>",
// as labelled parts joined by ", ": a known label becomes DescPartMark and its three-letter code
// (the report puts it into the report language), any other tag of the second form its name in
// capitalised form ("BUILD" gives "Build"); parts without a value go. Any other value comes
// back unchanged.
QString NormDSCR(const QString& value, const PhraseProvider& phrases);

} // namespace rw
