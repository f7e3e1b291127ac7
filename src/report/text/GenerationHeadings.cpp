#include "report/text/GenerationHeadings.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/GreatForms.h"
#include "report/language/NordicRelations.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/population/Population.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/TextRoutines.h"

#include <cstdlib>

namespace rw {

namespace {

using P = Phrase::Tag;

QString danishGreats(const QString& base, qint32 g)
{
    QString text;
    int k = 0;
    if (base == u"Bedsteforældre" && g <= -3) {
        text = QStringLiteral("Oldeforældre");
        k = g + 3 < 0 ? -(g + 3) : g + 3;
    } else if (base == u"Børnebørn" && g >= 3) {
        text = QStringLiteral("Oldebørn");
        k = g - 3;
    } else {
        return base;
    }
    // Named as the relationship words name one of them: "tipoldeforældre",
    // "tip-tip-tipoldeforældre", "4x tipoldeforældre".
    if (k <= 3)
        text = QStringLiteral("Tip-").repeated(k) + text;
    else
        text = QString::number(k) + QStringLiteral("x tip") + text;
    return text.replace(QStringLiteral("Tip-Olde"), QStringLiteral("Tipolde"))
        .replace(QStringLiteral("tipOlde"), QStringLiteral("tipolde"));
}

// The subject's first name in the possessive in front of a word, as the language writes it.
QString possessiveFirst(const QString& word, const QString& name, const ReportPhrases& ph)
{
    if (ph.rules().westSlavic())
        return name + QStringLiteral(" -- ") + word;
    return NameInPossessive(ph, name) + u' ' + word;
}

// Polish declines an owner's name ("Marii", "Karola"); a woman's name that does not decline
// stands as it is ("Anne"), a man's that does not ("Henry_III") takes the carrier "osoby".
// Empty where the language does not decline the name.
QString polishOwnerName(const QString& name, bool female, const ReportPhrases& ph)
{
    if (!ph.rules().is(Grammar::Polish))
        return {};
    const QString declined = PolishNameInCase(ph, name, female, PolishCase::Genitive);
    if (declined == name && !female)
        return ph.text(P::NAME_POSSESSIVE_SUFF) + u' ' + name;
    return declined;
}

// The name of the person a generation belongs to, after the generation's words: Polish
// declines it ("Pokolenie rodziców Marii"), the other languages set their carrier before it
// ("Generace rodičů osoby Jana", "Generation der Eltern von Karl").
QString ownerAfterWord(const QString& word, const QString& name, bool female,
                       const ReportPhrases& ph)
{
    if (const QString owner = polishOwnerName(name, female, ph); !owner.isEmpty())
        return word + u' ' + owner;
    return word + u' ' + ph.text(P::NAME_POSSESSIVE_SUFF) + u' ' + name;
}

// A possessive phrase of the name, "<name>s generation": a name that ends in the possessive's
// letter takes the language's other form ("Charles' generation", "Franz' generation").
QString peerGenerationOf(QString name, bool female, const ReportPhrases& ph)
{
    const LanguageRules& rules = ph.rules();
    // Finnish puts the name in its genitive before the word: "Ethelin sukupolvi".
    if (rules.is(Grammar::Finnish))
        return NameInPossessive(ph, name) + u' ' + ph.RTPSLCase(ph.text(P::GENERATION));
    QString text = ph.text(P::PEER_GENERATION_OF);
    // Polish declines the name where its phrase places it: "Pokolenie Marii".
    if (const QString owner = polishOwnerName(name, female, ph); !owner.isEmpty())
        return text.replace(QStringLiteral("<name>"), owner);
    name = NameAfterPreposition(ph, name);
    const QString pref = ph.text(P::NAME_POSSESSIVE_PREF);
    const QString possessive = QStringLiteral("<name>") + pref;
    if (!pref.isEmpty() && text.contains(possessive)) {
        const QString owner = NameInPossessive(ph, name);
        if (owner != name + pref)
            return text.replace(possessive, owner);
    }
    // A West Slavic phrase that opens with the name sets it off with a dash.
    if (rules.westSlavic() && text.startsWith(QLatin1String("<name>")))
        name += QStringLiteral(" --");
    return text.replace(QStringLiteral("<name>"), name);
}

// French and Catalan elide "de" before a name that opens with a vowel: "d'Ethel", "d'Henry".
QString elideOfBeforeName(const QString& text, const QString& name, const LanguageRules& rules)
{
    if (name.isEmpty() || !ElidesBefore(rules.ofElision(), name))
        return text;
    const QString of = QStringLiteral("de ") + name;
    const qsizetype at = text.lastIndexOf(of);
    if (at < 0 || (at > 0 && text.at(at - 1) != u' '))
        return text;
    return text.left(at) + u"d'" + name + text.mid(at + of.size());
}

// After a possessive Swedish takes the indefinite genitive: "Karls föräldrars", "Karls anors",
// "Karls barns" for "föräldrarnas", "anornas", "barnens".
QString swedishIndefiniteGenitive(QString word)
{
    if (word.endsWith(QLatin1String("rnas")) || word.endsWith(QLatin1String("ens")))
        word = word.chopped(3) + u's';
    return word;
}

// Danish and Norwegian put the generation's people first in their definite genitive:
// "Børnebørnenes generation", "Barnebarnas generasjon", "Foreldrenes generasjon".
QString danishNorwegianGenitive(const QString& word, bool norwegian)
{
    if (norwegian && word.endsWith(QLatin1String("barn")))
        return word + QStringLiteral("as");
    return word + (word.endsWith(u'e') ? QStringLiteral("nes") : QStringLiteral("enes"));
}

// The plural of ancestors or descendants in the case that follows the generation word, as the
// language's file writes it: the genitive of the West Slavic languages ("pokolenie przodków"),
// Finnish and Swedish, which put it first ("Esivanhempien 2. sukupolvi", "Anornas 2:a
// generation"); empty where the heading joins the plural with its "of".
QString kinGenitive(const ReportPhrases& ph, bool ancestors)
{
    return ph.text(ancestors ? P::ANCESTORS_GENITIVE : P::DESCENDANTS_GENITIVE);
}

// Swedish has words of its own for the parents, the grandparents and the compounds of
// "barnbarn" down to the great-great-grandchildren; past them its books count the generation
// of the kin, as a branch's generations are counted: "Anornas 3:e generation", "Ättlingarnas
// 6:e generation". The kin in the genitive, or nothing where the generation has its word.
QString swedishCountedKin(const ReportPhrases& ph, qint32 g)
{
    if (!ph.rules().is(Grammar::Swedish) || (g >= -2 && g <= ph.greatGreatLimit() + 2))
        return {};
    return kinGenitive(ph, g < 0);
}

QString describeGeneration(const RelationshipNames& names, qint32 g, qint32 person)
{
    const RelationshipWords& words = names.words();
    const ReportPhrases& ph = words.phrases();
    const Population& pop = names.population();
    const ReportModel& model = names.model();
    const LanguageRules& rules = words.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    const qint32 subject = pop.ReportSubject;
    const PopulationPerson nobody{};
    const PopulationPerson& x =
        person > 0 && size_t(person) < pop.persons.size() ? pop[person] : nobody;
    // A branch of indirect relations or of unconnected persons is headed from its own root: the
    // generation of the root's parents, not of the subject's, over the parents of a grandson's
    // wife.
    const bool indirect =
        x.LatchRoot != 0 && x.LatchRoot != subject && size_t(x.LatchRoot) < pop.persons.size();
    const qint32 root = indirect ? x.LatchRoot : subject;
    if (indirect)
        g -= pop[root].Generation;

    QString text;
    QString counted; // the ordinal of a generation counted in place of its own word
    if (g == 0) {
        if (indirect) {
            const QString name = names.firstNameOf(root);
            const bool female = model.ReportIndis[root > 0 ? root : 0].Sex.view() == u"F";
            return elideOfBeforeName(peerGenerationOf(name, female, ph), name, rules);
        }
        text = T(P::GEN_PEERS);
    } else {
        text = T(g == -1  ? P::GEN_PARENTS
                 : g < -1 ? P::GEN_GRANDPARENTS
                 : g == 1 ? P::GEN_CHILDREN
                          : P::GEN_GRANDCHILDREN);
    }

    if (rules.is(Grammar::Danish)) {
        text = danishGreats(text, g);
    } else if (rules.is(Grammar::Italian) && g <= -3) {
        text = ItalianGenerationPlural(ph, names.DescribePath(QString(-g, u'A'), false));
    } else if (rules.is(Grammar::Finnish) && std::abs(g) - 2 > ph.greatGreatLimit()) {
        // Past the repeated "iso" a Finnish generation is numbered as the relation words of its
        // people are: the "6. polven isoisä" stands in "6. polven isovanhempien sukupolvi", the
        // "7. polven lapsenlapsi" in "7. polven lastenlasten sukupolvi" (a bare "7. lastenlasten"
        // would count the grandchildren).
        text = GenerationNumbered(ph, std::abs(g) - 1) + u' ' + ph.RTPSLCase(text);
    } else if (const QString kin = swedishCountedKin(ph, g); !kin.isEmpty()) {
        text = kin;
        counted = words.Nth(std::abs(g));
    } else if (g < -2) {
        text = words.AddGreats(text, -g - 1, true);
    } else if (g > 2 && rules.is(Grammar::Finnish)) {
        // Finnish repeats the children, never "iso", downwards: "Lastenlastenlasten sukupolvi".
        text = T(P::GEN_CHILDREN) + ph.RTPSLCase(T(P::GEN_CHILDREN)).repeated(g - 3) +
               ph.RTPSLCase(text);
    } else if (g > 2) {
        if (rules.is(Grammar::Swedish) && g <= ph.greatGreatLimit() + 2) {
            // One compound: "Barnbarnsbarnens" for the grandchildren's children.
            text = ph.RTPSLCase(T(g % 2 != 0 ? P::GEN_CHILDREN : P::GEN_GRANDCHILDREN));
            const int times = (g - 2 + 1) / 2; // the smallest whole number not below (g - 2) / 2
            text = QStringLiteral("Barnbarns") + QStringLiteral("barnbarns").repeated(times - 1) +
                   text;
        } else {
            text = words.AddGreats(text, g - 1, false);
            if (rules.is(Grammar::Italian))
                text = ItalianGenerationPlural(ph, text);
            // The Spanish word of the fifth generation has its own form, singular: "choznos".
            if (rules.is(Grammar::Spanish) && ContainsText(text, GenderOpen)) {
                text = GenderString(text, u"M");
                if (text.endsWith(QLatin1String("hozno")))
                    text += u's';
            }
        }
    }

    if (words.flags().portuguese)
        ReplaceEvery(text, QString(GenderOpen + QStringLiteral("o/a}")), QStringLiteral("o"));
    if (rules.is(Grammar::French)) {
        RemoveEvery(text, QString(GenderOpen + QStringLiteral("e}")));
        text = ph.RTPSLCase(text);
    }

    // The word's own finish, before a name joins it: the name keeps its case.
    if (rules.is(Grammar::Catalan)) {
        text = ph.RTPSLCase(GenderString(text, u"M"));
    } else if (rules.westSlavic()) {
        ReplaceEvery(text, QStringLiteral("násobný"), QStringLiteral("násobní"));
        text = ph.RTPSLCase(CheckCzechPra(text));
    } else if (rules.is(Grammar::Danish) || rules.is(Grammar::Norwegian) ||
               rules.is(Grammar::Spanish) || rules.is(Grammar::Portuguese) ||
               rules.is(Grammar::Italian) || rules.is(Grammar::Dutch)) {
        text = ph.RTPSLCase(text);
    }

    if (std::abs(g) > 2)
        text = OrdinalsInPlural(ph, text);

    bool nameFirst = false; // "Karls Eltern"
    if (indirect && x.ReachedInGroup == 0 && g != 0) {
        const QString name = names.firstNameOf(root);
        const QString first = T(P::POSSESSIVE_NAME_FIRST);
        // The West Slavic words are genitives already and take the name after them ("Generace
        // rodičů osoby Jana"); Finnish puts the name in its genitive before them ("Janin
        // vanhempien sukupolvi").
        nameFirst = (first == u"Y" || first == u"S") && !rules.westSlavic();
        if (!nameFirst)
            text = ownerAfterWord(text, name,
                                  model.ReportIndis[root > 0 ? root : 0].Sex.view() == u"F", ph);
        else if (rules.is(Grammar::Finnish))
            text = NameInPossessive(ph, name) + u' ' + ph.RTPSLCase(text);
        else if (rules.is(Grammar::Swedish))
            text = possessiveFirst(swedishIndefiniteGenitive(ph.RTPSLCase(text)), name, ph);
        else if (rules.is(Grammar::Danish) || rules.is(Grammar::Norwegian))
            text = possessiveFirst(text + u's', name, ph); // "Karls forældres"

        else
            text = possessiveFirst(text, name, ph);
        text = GenderString(text, model.ReportIndis[root > 0 ? root : 0].Sex.view());
    }

    // The generation words of German, Czech, Slovak and Polish are genitives of their own
    // ("Generation der Kinder", "Pokolenie dzieci"); Finnish and Swedish put theirs first
    // ("Lasten sukupolvi", "Barnens generation").
    const QString connect = GenerationConnector(ph, nameFirst, text);

    const bool danishNorwegian =
        (rules.is(Grammar::Danish) || rules.is(Grammar::Norwegian)) && g != 0;
    if (danishNorwegian && !nameFirst)
        text = danishNorwegianGenitive(text, rules.is(Grammar::Norwegian));
    if (rules.is(Grammar::German) && !connect.isEmpty())
        text = GermanPluralGenitive(text);
    if (!counted.isEmpty())
        text += u' ' + counted;
    QString heading = rules.is(Grammar::Finnish) || rules.is(Grammar::Swedish) || danishNorwegian
                          ? QString(text + u' ' + ph.RTPSLCase(T(P::GENERATION)))
                          : QString(T(P::GENERATION) + u' ' + connect + text);
    heading.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (indirect)
        heading = elideOfBeforeName(heading, names.firstNameOf(root), rules);
    return heading.isEmpty() ? heading : ph.RTPSUCase(heading.left(1)) + heading.mid(1);
}

// The ordinal before a feminine word: Romance languages write "generation" as one ("1.ª
// generación", "1re génération", "2a generació").
QString feminineOrdinal(QString ordinal, const LanguageRules& rules)
{
    if (rules.is(Grammar::Spanish) || rules.is(Grammar::Portuguese)) {
        ordinal.replace(QChar(0x00BA), QChar(0x00AA));
    } else if (rules.is(Grammar::Italian)) {
        ordinal.replace(QChar(0x00B0), QChar(0x00AA)).replace(QChar(0x00BA), QChar(0x00AA));
    } else if (rules.is(Grammar::French)) {
        if (ordinal.endsWith(QLatin1String("er")))
            ordinal = ordinal.chopped(2) + QStringLiteral("re");
    } else if (rules.is(Grammar::Catalan)) {
        if (!ordinal.isEmpty() && ordinal.back().isLetter())
            ordinal.back() = u'a';
    }
    return ordinal;
}

QString describeRelativeGeneration(const RelationshipNames& names, qint32 distance)
{
    const RelationshipWords& words = names.words();
    const ReportPhrases& ph = words.phrases();
    const LanguageRules& rules = words.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    if (distance == 0)
        return T(P::PEER_GENERATION);
    const QString nth = feminineOrdinal(words.Nth(std::abs(distance)), rules);
    const QString generation = T(P::GENERATION);
    const QString kin = T(distance < 0 ? P::ANCESTORS : P::DESCENDANTS);
    if (const QString genitive = kinGenitive(ph, distance < 0); !genitive.isEmpty()) {
        if (rules.is(Grammar::Finnish) || rules.is(Grammar::Swedish))
            return genitive + u' ' + nth + u' ' + ph.RTPSLCase(generation);
        return nth + u' ' + ph.RTPSLCase(generation) + u' ' + genitive;
    }
    // Catalan elides its "de" before a vowel: "d'avantpassats".
    QString of = T(P::GENERAL_OF_DESCRIBE) + u' ';
    if (rules.is(Grammar::Catalan) && of == u"de ")
        of = CatalanOfForm;
    QString rest = generation + u' ' + of + kin;
    if (rules.is(Grammar::French))
        ReplaceEvery(rest, u" de ", u" des ");
    // English and German write the words of a heading with capitals; the others only its first.
    if (words.flags().nonEnglish && T(P::LOWERCASE_RELATION) == u"Y")
        rest = ph.RTPSLCase(rest);
    rest = CheckCatalanOf(rest, false);
    return nth + u' ' + rest;
}

} // namespace

QString DescribeRelativeGeneration(const RelationshipNames& names, qint32 distance)
{
    return Guard(names.words().reporter(),
                 ErrorSite(QStringLiteral("Rtpsformatting"), QStringLiteral("DescribeGeneration"),
                           {QString::number(distance), QStringLiteral("0")}),
                 QString(), [&] { return describeRelativeGeneration(names, distance); });
}

QString DescribeGeneration(const RelationshipNames& names, qint32 generation, qint32 person)
{
    return Guard(names.words().reporter(),
                 ErrorSite(QStringLiteral("Rtpsformatting"), QStringLiteral("DescribeGeneration"),
                           {QString::number(generation), QString::number(person)}),
                 QString(), [&] { return describeGeneration(names, generation, person); });
}

} // namespace rw
