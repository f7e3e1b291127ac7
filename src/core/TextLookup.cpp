/*
 * Picks the grammatical form of a counted text and puts the number into it. CountedText asks
 * CountedForm for the words, which asks CountFormOf for the form that the language's plural rules
 * give the count.
 */
#include "core/TextLookup.h"

#include "platform/PluralRules.h"

namespace rw {

CountForm CountFormOf(const TextLookup& text, qint64 count)
{
    const QString key = QString::fromLatin1(CountRulesKey);
    const QString locale = text.GuiStr(key);
    // GuiStr returns the key itself when there is no entry, so equality means no locale was named.
    // English rules then apply: 0 takes the plural.
    if (locale == key || locale.isEmpty())
        return count == 1 ? CountForm::One : CountForm::Other;
    const QString category = PluralCategory(locale, count);
    if (category == u"one")
        return CountForm::One;
    // Other categories, such as the "many" of Polish 5, share the plural entry.
    return category == u"few" ? CountForm::Few : CountForm::Other;
}

QString FewFormKey(const QString& many)
{
    return many + QStringLiteral(" (few)");
}

QString CountedForm(const TextLookup& text, qint64 count, const QString& one, const QString& many)
{
    switch (CountFormOf(text, count)) {
    case CountForm::One:
        return text.GuiStr(one);
    case CountForm::Few: {
        const QString key = FewFormKey(many);
        const QString few = text.GuiStr(key);
        // Getting the key back means no translation; showing it would put " (few)" on screen.
        if (few != key)
            return few;
        break;
    }
    case CountForm::Other:
        break;
    }
    return text.GuiStr(many);
}

QString CountedText(const TextLookup& text, qint64 count, const QString& one, const QString& many)
{
    const QString form = CountedForm(text, count, one, many);
    return form.contains(QLatin1String("%1")) ? form.arg(count) : QString::number(count) + form;
}

} // namespace rw
