// Small whole numbers in words of the report language, for counts in report sentences (children,
// marriages, generations of "great", times, sources).
#pragma once

#include <QString>

namespace rw {

class PhraseProvider;

// 0 and numbers above 99 in digits, 1 as the phrase ONE_N, 2 to 99 as the language's number
// words. Throws ProgramError for a negative number, which no count can be.
QString TextInteger(int number, const PhraseProvider& phrases);

} // namespace rw
