/*
 * Wraps a pair of ICU collators, one that tells case apart and one that doesn't, and builds
 * natural order on the second. Both are opened once at construction, and comparisons and sort keys
 * go through the same handle, so a key orders texts as the matching comparison does. Where a
 * handle is null, both fall back to code unit order. Natural order walks two texts in step, run by
 * run, and stops at the first pair of runs that differ.
 */
#include "platform/NaturalOrder.h"

#include <QLocale>

#include <unicode/ucol.h>

namespace rw {

namespace {

UCollator* openCollator(const QString& localeName, UColAttributeValue strength)
{
    const QByteArray name =
        (localeName.isEmpty() ? QLocale::system().name() : localeName).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        // ICU functions return at once when handed a failed status, so it is cleared before the
        // second attempt.
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status); // the root order
    }
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator, UCOL_STRENGTH, strength, &status);
    // Punctuation takes part in the order instead of being skipped.
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return collator;
}

int collate(const UCollator* collator, QStringView a, QStringView b)
{
    if (!collator) // no ICU data at all: code unit order
        return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
    // Lengths are passed explicitly because a QStringView need not end in a NUL.
    const UCollationResult r = ucol_strcoll(
        collator, reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// ASCII digits only: digits of other scripts go to the collator with the letters.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of characters from i that are all digits (digits = true) or all not.
QStringView runAt(QStringView s, qsizetype i, bool digits)
{
    // The caller passes the kind of s[i] itself, so the run holds at least one character and the
    // walk in NaturalOrder::compare moves on.
    qsizetype end = i;
    while (end < s.size() && isDigit(s[end]) == digits)
        ++end;
    return s.sliced(i, end - i);
}

// Compares without converting to an integer, so no length of run can overflow. "007" against "12"
// becomes "7" against "12", and the shorter one is smaller.
int compareNumbers(QStringView a, QStringView b)
{
    // The last digit stays even if it is zero, so "000" becomes "0" and equals "0".
    while (a.size() > 1 && a.front() == u'0')
        a = a.sliced(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.sliced(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // At equal length, the code unit order of digits is their numeric order.
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

Collator::Collator(const QString& localeName)
    : collator_(openCollator(localeName, UCOL_TERTIARY)),
      caseless_(openCollator(localeName, UCOL_SECONDARY))
{
}

Collator::Collator(const Collator& other, CopyTag)
{
    UErrorCode status = U_ZERO_ERROR;
    if (other.collator_)
        collator_ = ucol_clone(other.collator_, &status);
    // Cleared so that a failed first clone does not keep the second from being made.
    status = U_ZERO_ERROR;
    if (other.caseless_)
        caseless_ = ucol_clone(other.caseless_, &status);
}

std::unique_ptr<Collator> Collator::copy() const
{
    // The copying constructor is private, which std::make_unique could not call.
    return std::unique_ptr<Collator>(new Collator(*this, CopyTag{}));
}

Collator::~Collator()
{
    if (collator_)
        ucol_close(collator_);
    if (caseless_)
        ucol_close(caseless_);
}

int Collator::compare(QStringView a, QStringView b) const
{
    return collate(collator_, a, b);
}

int Collator::compareIgnoringCase(QStringView a, QStringView b) const
{
    return collate(caseless_, a, b);
}

namespace {

QByteArray SortKeyOf(const UCollator* collator, QStringView text)
{
    // U+00FF gives 00 FF and U+0100 gives 01 00, which sort rightly; low byte first would reverse
    // them.
    if (!collator) { // code unit order: each unit big-endian, so that bytes compare as units do
        QByteArray key;
        key.reserve(text.size() * 2);
        for (const QChar c : text)
            key.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return key;
    }
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // A first guess at the room: five units get 36 bytes. ICU returns the length it needs even
    // when the buffer is too small, so a second call at that size suffices.
    QByteArray key(int(text.size()) * 4 + 16, Qt::Uninitialized);
    int32_t needed = ucol_getSortKey(collator, units, length,
                                     reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(collator, units, length, reinterpret_cast<uint8_t*>(key.data()),
                                 int32_t(key.size()));
    }
    // A result of 0 means that ICU failed, and the key is left empty.
    key.resize(needed > 0 ? needed - 1 : 0); // without the closing NUL
    return key;
}

} // namespace

QByteArray Collator::sortKey(QStringView text) const
{
    return SortKeyOf(collator_, text);
}

QByteArray Collator::sortKeyIgnoringCase(QStringView text) const
{
    return SortKeyOf(caseless_, text);
}

NaturalOrder::NaturalOrder(const QString& localeName) : collator_(localeName) {}

// "img2" against "img10": the runs "img" are equal, then 2 is less than 10, giving -1. Texts that
// differ only in case or leading zeros give 0.
int NaturalOrder::compare(QStringView a, QStringView b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = isDigit(a[i]);
        const bool digitB = isDigit(b[j]);
        // The kinds can differ only at the very start: each later round begins where both texts
        // have just left a run of the same kind.
        if (digitA != digitB) // a number sorts before any other character
            return digitA ? -1 : 1;
        const QStringView runA = runAt(a, i, digitA);
        const QStringView runB = runAt(b, j, digitB);
        if (digitA) {
            if (const int r = compareNumbers(runA, runB))
                return r;
        } else {
            // Letters are compared up to the shorter run; the rest decides with what follows.
            const qsizetype common = std::min(runA.size(), runB.size());
            if (const int r = collator_.compareIgnoringCase(runA.first(common), runB.first(common)))
                return r;
            // Where one run goes on with letters, the other has a digit or has ended: both sort
            // first.
            if (runA.size() != runB.size())
                return runA.size() > runB.size() ? 1 : -1;
        }
        // Each text advances by its own run, as equal numbers may differ in length, such as "007"
        // and "7".
        i += runA.size();
        j += runB.size();
    }
    // At most one text has anything left here, and the one that ended sorts first: "a" before
    // "a1".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace rw
