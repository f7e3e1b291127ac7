// The two orders every sorted list of the programs rests on: locale comparison (an ICU collator
// that counts hyphens and apostrophes as symbols rather than ignoring them) and natural order,
// the order of a file manager's listing, in which runs of digits compare by their value.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

struct UCollator;

namespace rw {

class Collator {
public:
    // localeName: an ICU or Qt locale name ("en_US", "de"); empty for the system's locale.
    explicit Collator(const QString& localeName = {});
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;
    // A collator of the same order. A collator serves one thread at a time: work spread over
    // threads gives each its own copy.
    std::unique_ptr<Collator> copy() const;

    // -1 when a sorts first, 0 when they are equal, 1 when b sorts first. Case counts, after
    // letters and accents.
    int compare(QStringView a, QStringView b) const;
    // As compare, but letters that differ only in case are equal.
    int compareIgnoringCase(QStringView a, QStringView b) const;
    // The bytes whose plain byte order is the order of compare: for sorting many texts, where
    // each key is made once instead of comparing texts again and again.
    QByteArray sortKey(QStringView text) const;
    // The bytes whose order is the order of compareIgnoringCase. Neither key holds a zero byte
    // while the collator's locale could be opened, so keys of several fields joined with a zero
    // byte between them order as the fields one after the other.
    QByteArray sortKeyIgnoringCase(QStringView text) const;

private:
    struct CopyTag {};
    Collator(const Collator& other, CopyTag);

    UCollator* collator_ = nullptr;
    UCollator* caseless_ = nullptr;
};

// Natural order: texts are compared piece by piece; a run of digits sorts before any other
// character and two runs of digits compare by their numeric value (of any length, leading
// zeros not counting); other characters compare by the locale, without regard to case.
// -1, 0 or 1 as Collator::compare.
class NaturalOrder {
public:
    explicit NaturalOrder(const QString& localeName = {});
    int compare(QStringView a, QStringView b) const;

private:
    Collator collator_;
};

} // namespace rw
