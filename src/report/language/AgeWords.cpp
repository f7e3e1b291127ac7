/*
 * Adapts ages that are already in words to the sentence they stand in, since case, gender and
 * elision differ by language. Most functions take a finished age text or phrase and rework it by
 * plain text replacement, guided by the grammar rules of the report's phrases.
 * PartnerAgeBeforeName and AgeAsState return an empty text when their form does not apply, so the
 * caller can fall back on another wording. WhenPersonAged does so with AgeAsState: a stage of life
 * gets a verb or article, any other age is simply filled in.
 */
#include "report/language/AgeWords.h"

#include "dates/Ages.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"

#include <QRegularExpression>

namespace rw {

QString AgesInPhrase(const ReportPhrases& phrases, QString text)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::Finnish))
        return FinnishAgeWords(text);
    if (rules.ofElision() == OfElision::Catalan) {
        // The "de" before an age of about elides ("a l'edat d'uns 63 anys"), and the plural
        // "uns" takes no single year: "i 1 any aproximadament".
        static const QRegularExpression ofAbout(QStringLiteral("\\b([dD])e uns\\b"));
        static const QRegularExpression aboutOne(QStringLiteral("\\buns 1 any\\b"));
        // The elision must come first: "de uns 1 any" becomes "d'uns 1 any" and then "d'1 any
        // aproximadament". In the other order "uns" would be gone and "de" would stay. The
        // captured letter keeps a capital "D".
        text.replace(ofAbout, QStringLiteral("\\1'uns"));
        text.replace(aboutOne, QStringLiteral("1 any aproximadament"));
        return text;
    }
    if (!rules.is(Grammar::German))
        return text;
    // Turns the dative plurals into the plain plural, "3 Monaten" into "3 Monate". Every
    // occurrence in the text is changed, not only those beside a number.
    if (text.contains(QLatin1String("Monaten")) || text.contains(QLatin1String("Tagen"))) {
        text.replace(QLatin1String("Tagen"), QLatin1String("Tage"));
        text.replace(QLatin1String("Monaten"), QLatin1String("Monate"));
    }
    text.replace(QLatin1String("Jahren"), QLatin1String("Jahre"));
    return text;
}

QString AgeOfPartner(const ReportPhrases& phrases, QString text, QStringView sex, bool wifeRole)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::French)) {
        // A recorded sex decides; the role in the marriage counts only when the sex is neither "F"
        // nor "M".
        const bool feminine = sex == u"F" || (sex != u"M" && wifeRole);
        text.replace(QStringLiteral("\u00E9{\u00ACe}"),
                     feminine ? QStringLiteral("\u00E9e") : QStringLiteral("\u00E9"));
    }
    if (text.contains(QLatin1String("<heshe?>")))
        text.replace(QStringLiteral("<heshe?>"),
                     phrases.RTPSLCase(
                         phrases.text(sex == u"F" ? Phrase::GENERAL_SHE : Phrase::GENERAL_HE)));
    return text;
}

// Gets the bare age back by taking off the words that the AGED phrase puts before it. With "aged
// <age>" and the age ", aged 23" the lead is "aged ", and "23" goes into the form.
QString PartnerAgeBeforeName(const ReportPhrases& phrases, const QString& age, QStringView sex)
{
    const QString& form = phrases.text(Phrase::PARTNER_AGE_BEFORE_NAME);
    const QString& aged = phrases.text(Phrase::AGED);
    const qsizetype slot = aged.indexOf(QLatin1String("<age>"));
    if (form.isEmpty() || slot < 0)
        return {};
    QStringView bare = QStringView(age).trimmed();
    if (bare.startsWith(u','))
        bare = bare.sliced(1).trimmed();
    const QStringView lead = QStringView(aged).first(slot);
    // Gives up unless something follows the lead and begins with a letter or digit. The size is
    // compared before front(), which needs a view that is not empty.
    if (!bare.startsWith(lead) || bare.size() == lead.size() ||
        !bare.sliced(lead.size()).front().isLetterOrNumber())
        return {};
    QString text = GenderString(form, sex);
    text.replace(QLatin1String("<age>"), bare.sliced(lead.size()).toString());
    return YearsAsCount(text, phrases);
}

// Applies only when the age is, as a whole, one of the two stage phrases. A number, a longer text
// or another language gives an empty result.
QString AgeAsState(const ReportPhrases& phrases, QStringView age)
{
    const LanguageRules& rules = phrases.rules();
    const bool portuguese = rules.is(Grammar::Portuguese);
    const bool german = rules.is(Grammar::German), dutch = rules.is(Grammar::Dutch);
    const bool english = rules.is(Grammar::English);
    if (!portuguese && !rules.is(Grammar::Spanish) && !rules.is(Grammar::Catalan) && !german &&
        !dutch && !english)
        return {};
    for (const Phrase::Tag stage : {Phrase::AGE_AS_AN_INFANT, Phrase::AGE_AS_A_CHILD}) {
        const QString& words = phrases.text(stage);
        if (words.isEmpty() || age != words)
            continue;
        // German and Dutch name the stage as the noun it is: "als Mary ein Säugling war",
        // "toen Mary een zuigeling was" (never "als Säugling alt", "toen Mary als zuigeling").
        // English: "when Mary was an infant" (never "was aged as an infant").
        if (english && words.startsWith(QLatin1String("as ")))
            return QStringLiteral("was ") + words.mid(3);
        if (german || dutch) {
            const qsizetype blank = words.indexOf(u' ');
            return (german ? QStringLiteral("ein ") : QStringLiteral("een ")) +
                   (blank < 0 ? words : words.mid(blank + 1));
        }
        if (!portuguese)
            return (rules.is(Grammar::Spanish) ? QStringLiteral("estaba ")
                                               : QStringLiteral("era ")) +
                   words;
        // "em bebé", "quando bebê", "em criança": the noun alone after "era".
        const qsizetype blank = words.indexOf(u' ');
        // Drops the first word, so "em criança" gives "era criança"; a phrase of one word is kept
        // whole.
        return QStringLiteral("era ") + (blank < 0 ? words : words.mid(blank + 1));
    }
    return {};
}

// Only a bare number takes the unit: "23" gets it, while "23 years" does not convert and is
// returned as it is.
QString AgeWithMarriageUnit(const ReportPhrases& phrases, const QString& age)
{
    const QString& unit = phrases.text(Phrase::AGE_AT_MARRIAGE_UNIT);
    bool number = false;
    age.toDouble(&number);
    return unit.isEmpty() || !number ? age : age + u' ' + unit;
}

QString WhenPersonAged(const ReportPhrases& phrases, const QString& name, const QString& age)
{
    QString text = phrases.text(Phrase::WHEN_AGED_PERSON);
    const qsizetype person = text.indexOf(QLatin1String("<person>")),
                    at = text.indexOf(QLatin1String("<age>"));
    // The state form needs the person before the age, because the words between the two slots are
    // dropped: the state brings its own verb or article in their place.
    if (const QString state = AgeAsState(phrases, age);
        !state.isEmpty() && person >= 0 && at > person) {
        // The German word of age goes with the number it followed: "als Mary ein Kind war".
        QString rest = text.mid(at + 5);
        // With "als <person> <age> alt war" the rest is " alt war"; removing four characters
        // leaves " war" with its blank.
        if (phrases.rules().is(Grammar::German) && rest.startsWith(QLatin1String(" alt ")))
            rest.remove(0, 4);
        return text.left(person) + name + u' ' + state + rest;
    }
    text.replace(QLatin1String("<person>"), name);
    text.replace(QLatin1String("<age>"), age);
    return text;
}

} // namespace rw
