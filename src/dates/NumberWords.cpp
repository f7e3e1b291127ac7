/*
 * Turns a count into report text by range, rejecting negatives first, so that the number-word
 * lookup at the end sees 2 to 99 only.
 */
#include "dates/NumberWords.h"

#include "core/ProgramError.h"
#include "dates/PhraseProvider.h"

namespace rw {

QString TextInteger(int number, const PhraseProvider& phrases)
{
    if (number < 0)
        throw ProgramError(SubscriptOutOfRangeError,
                           QStringLiteral("No number word for %1").arg(number));
    if (number > 99 || number == 0)
        return QString::number(number);
    if (number == 1)
        return phrases.phrase(u"ONE_N");
    return phrases.numberText(number);
}

} // namespace rw
