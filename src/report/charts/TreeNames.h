// Names as the family trees show them: the given-names line of a tree box (as recorded, as
// initials, or the report's first name, by TFNA), initials of given names, and a surname with
// a missing one turned into the report's unknown-surname text (tree lists, index headings).
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class LetterTest;
class SentenceContext;

QString GetTreeFirstNames(SentenceContext& context, const LetterTest& letters, qint32 person);
// Each run of letters leaves its first letter; blanks become ". " and a "." is appended.
QString InitsOnly(const QString& text, const LetterTest& letters);
QString TreeCheckUnkLast(const SentenceContext& context, qint32 person);
// The phrase for a person recorded without given names: UNK_MR, UNK_MS or UNK_MR_MS by sex.
QString UnknownGivenNames(const SentenceContext& context, qint32 person);

} // namespace rw
