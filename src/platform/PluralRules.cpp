/*
 * Asks ICU which plural keyword a count takes and keeps the opened rules for the life of the
 * process. PluralCategory gets them from RulesOf and falls back to "other" when opening or
 * selecting fails.
 */
#include "platform/PluralRules.h"

#include <QHash>

#include <unicode/upluralrules.h>

#include <memory>
#include <mutex>

namespace rw {

namespace {

struct CloseRules {
    void operator()(UPluralRules* rules) const { uplrules_close(rules); }
};
using RulesHandle = std::unique_ptr<UPluralRules, CloseRules>;

// The rules of each locale asked for, opened once: counts are worded on worker threads too.
const UPluralRules* RulesOf(const QString& locale)
{
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<UPluralRules>> opened;
    // Held over both lookup and opening, so a locale is opened once. Entries are not removed, so
    // the returned pointer stays valid after the lock is released.
    const std::lock_guard<std::mutex> hold(lock);
    auto found = opened.constFind(locale);
    if (found == opened.constEnd()) {
        UErrorCode status = U_ZERO_ERROR;
        RulesHandle rules(uplrules_open(locale.toLatin1().constData(), &status));
        // A failed locale is stored as null, so it is not tried again.
        found = opened.insert(
            locale, U_SUCCESS(status) ? std::shared_ptr<UPluralRules>(rules.release(), CloseRules())
                                      : nullptr);
    }
    return found->get();
}

} // namespace

QString PluralCategory(const QString& locale, qint64 count)
{
    const UPluralRules* rules = RulesOf(locale);
    if (!rules)
        return QStringLiteral("other");
    UChar keyword[32];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uplrules_select(rules, double(count), keyword, 32, &status);
    if (U_FAILURE(status))
        return QStringLiteral("other");
    return QString(reinterpret_cast<const QChar*>(keyword), length);
}

} // namespace rw
