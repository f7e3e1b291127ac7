// LanguageRules: which grammar of the engine a report language follows, one row per language.
// The sentence and relationship code asks the row of the language whose rules apply (during a
// Custom report, that of its base language) instead of comparing language names: the grammar
// the row names, and the groups of languages that share a rule.
#pragma once

#include "dates/DateRules.h"

#include <QStringView>

#include <cstdint>

namespace rw {

enum class Grammar : std::uint8_t {
    English,
    German,
    French,
    Catalan,
    Spanish,
    Italian,
    Portuguese,
    Dutch,
    Swedish,
    Finnish,
    Danish,
    Norwegian,
    Czech,
    Slovak,
    Polish,
    Other, // Custom outside a report, Development, a name of no language
};

// How a language writes "de" before a word that opens with a vowel (CatalanElision.h).
enum class OfElision : std::uint8_t { None, Catalan, French };

struct LanguageRules {
    Grammar grammar = Grammar::Other;
    // The variants of a grammar that a row sets apart (Brazilian Portuguese; the Custom language
    // outside a report); the switches below read them.
    bool firstOfMonthOrdinal = false;     // "1º de janeiro"
    bool encliticAtSentenceStart = false; // "Casou-se" where a sentence would open "Se casou"
    bool wordsAsWritten = false;          // month and weekday names keep their file's capitals

    bool is(Grammar g) const { return grammar == g; }
    // Czech, Slovak and Polish: "pra" forms, possessive adjectives and marked possessives.
    bool westSlavic() const
    {
        return grammar == Grammar::Czech || grammar == Grammar::Slovak ||
               grammar == Grammar::Polish;
    }
    // Swedish, Danish and Norwegian.
    bool nordic() const
    {
        return grammar == Grammar::Swedish || grammar == Grammar::Danish ||
               grammar == Grammar::Norwegian;
    }
    // Swedish, Finnish and Danish: relationship words rewritten from a chain of step words.
    bool chainKinship() const
    {
        return grammar == Grammar::Swedish || grammar == Grammar::Finnish ||
               grammar == Grammar::Danish;
    }
    // Swedish and Finnish: event phrases with an alternative for a date or place.
    bool eventAlternatives() const
    {
        return grammar == Grammar::Swedish || grammar == Grammar::Finnish;
    }
    // German: a name after a preposition puts its title in the dative ("von Herrn Müller").
    bool titlesTakeDative() const { return grammar == Grammar::German; }
    // Italian, Spanish, Catalan, Portuguese, Czech, Slovak and Polish: a title standing for a
    // person's unknown given names takes an article or a case in running text ("sposò la
    // sig.ra Hill", "s panem Hillem"); the Nordic languages, Finnish and Dutch write it in
    // small letters there ("gift med hr. Hill", "herra Hillin kanssa", "zoon van dhr. Hill";
    // TitleArticles.h). French, English and German write "M. Hill", "Mr Hill", "Herrn Hill" as
    // they stand: the German title is a noun.
    bool titlesInRunningText() const
    {
        return westSlavic() || titlesInSmallLettersOnly() || grammar == Grammar::Italian ||
               grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Portuguese;
    }
    // Swedish, Danish, Norwegian, Finnish and Dutch: the title after a word of the sentence
    // only loses its capital; it takes no article and no case of its own.
    bool titlesInSmallLettersOnly() const
    {
        return nordic() || grammar == Grammar::Finnish || grammar == Grammar::Dutch;
    }
    // German: the removals of a cousin line are a number in the phrase ("2. Grades").
    bool removalsInDigits() const { return grammar == Grammar::German; }
    // German and Dutch: a spouse word stands before the relative in the genitive ("Ehefrau des
    // Onkels", "echtgenote van de oom"); elsewhere it follows ("uncle's wife").
    bool spouseBeforeRelativeGenitive() const
    {
        return grammar == Grammar::German || grammar == Grammar::Dutch;
    }
    // German, Dutch, Swedish, Danish, Norwegian, Finnish, Czech, Slovak and Polish: a place
    // follows its date without a comma ("föddes den 4 juli 1951 i Stockholm, son till", "syntyi
    // 4. heinäkuuta 1951 paikassa Helsinki", "narodil se roku 1980 v místě Praha jako syn", "Tod
    // von Anna am 3. Mai in Berlin").
    bool placeRunsOnFromDate() const
    {
        return westSlavic() || grammar == Grammar::German || grammar == Grammar::Dutch ||
               grammar == Grammar::Swedish || grammar == Grammar::Danish ||
               grammar == Grammar::Norwegian || grammar == Grammar::Finnish;
    }
    // Swedish, Danish, Norwegian, Finnish, Czech, Slovak and Polish: an index entry is headed
    // by its event word ("Död: Anna", "Kuolema: Anna", "Narození: Anna"); the others name the
    // event of the person ("Birth of Anna"), which these languages would have to decline.
    bool eventWordHeadsIndexEntry() const
    {
        return westSlavic() || grammar == Grammar::Swedish || grammar == Grammar::Danish ||
               grammar == Grammar::Norwegian || grammar == Grammar::Finnish;
    }
    // Dutch, Swedish, Danish, Norwegian and Finnish: a family tree named in a sentence is a
    // common noun with its number ("som visas i släktträd 12", "kuten sukupuu 5 esittää").
    bool treeNamedInLowerCase() const
    {
        return grammar == Grammar::Dutch || grammar == Grammar::Swedish ||
               grammar == Grammar::Danish || grammar == Grammar::Norwegian ||
               grammar == Grammar::Finnish;
    }
    // German, Dutch, Swedish, Danish, Norwegian and the Romance languages: no comma before the
    // "and" that joins the last verb of one subject ("wurde eingeäschert und in Hamburg
    // beigesetzt", "lever ikke lenger og ble gravlagt", "fu cremato e fu tumulato").
    bool noCommaBeforeAnd() const
    {
        return verbFollowsOpening() || grammar == Grammar::Italian || grammar == Grammar::French ||
               grammar == Grammar::Catalan || grammar == Grammar::Spanish ||
               grammar == Grammar::Portuguese;
    }
    // German, Dutch, Swedish, Danish and Norwegian: the verb follows a sentence's opening
    // phrase at once, with no comma between ("Im Alter von 23 Jahren wurde er Schmied", "23
    // år gammal blev han smed").
    bool verbFollowsOpening() const
    {
        return grammar == Grammar::German || grammar == Grammar::Dutch ||
               grammar == Grammar::Swedish || grammar == Grammar::Danish ||
               grammar == Grammar::Norwegian;
    }
    // French and Italian take a spouse as the verb's object, and Finnish puts its postposition
    // after each name: a list of three spouses or more repeats nothing before each ("a épousé
    // A, B et C", "sposò A, B e C").
    bool spouseIsObjectOfVerb() const
    {
        return grammar == Grammar::French || grammar == Grammar::Italian ||
               grammar == Grammar::Finnish;
    }
    // These and Finnish, Czech, Slovak and Polish set no comma after a short phrase that opens
    // a sentence: "23-vuotiaana hän ryhtyi", "Kihlauksen jälkeen vuonna 1942 Hugh meni".
    bool noCommaAfterOpening() const
    {
        return verbFollowsOpening() || grammar == Grammar::Finnish || westSlavic();
    }
    // Swedish: a verb put before its subject keeps its reflexive with it ("Efter förlovningen
    // gifte sig Erik, 30 år gammal, med Anna"); Danish puts it after the subject.
    bool reflexiveStaysWithVerb() const { return grammar == Grammar::Swedish; }
    // Finnish: a partner's age at the marriage stands inside the verb, with no commas ("meni
    // 28-vuotiaana naimisiin"), as an adverb of the verb does.
    bool marriageAgeInsideVerb() const { return grammar == Grammar::Finnish; }
    // Dutch: the date and the place of a marriage stand before the partner, as the middle field
    // orders time and place before the object of "met" ("trouwde op 7 oktober 1914 in Boston
    // met Rose").
    bool marriageDetailsBeforePartner() const { return grammar == Grammar::Dutch; }
    // Finnish: the age at a death, a rite or an event told after its date follows the verb,
    // with no commas ("kuoli 30-vuotiaana 28. elokuuta 1972", "kastettiin noin 1-vuotiaana
    // vuonna 1856", "Vuonna 1872 hän valmistui noin 22-vuotiaana"), never set off after the date.
    bool ageFollowsVerb() const { return grammar == Grammar::Finnish; }
    // The Romance languages, Czech, Slovak, Polish, the Nordic languages, German, Dutch and
    // Finnish: a branch's heading names its root after a colon ("NEPŘÍBUZNÉ OSOBY: Charlemagne",
    // "PERSONER UTAN SLÄKTBAND: Anna", "NICHT VERBUNDENE PERSONEN: Anna", "SUKUUN
    // LIITTYMÄTTÖMÄT HENKILÖT: Anna"); the others after their "of" ("UNCONNECTED INDIVIDUALS of
    // Charlemagne"), which reads in these languages as persons unrelated to the root ("utan
    // släktband till Anna", "zonder verwantschap van Anna", German "nicht verbunden von Anna":
    // not connected by her) or would have to be declined.
    bool branchRootAfterColon() const
    {
        return westSlavic() || grammar == Grammar::Italian || grammar == Grammar::French ||
               grammar == Grammar::Catalan || grammar == Grammar::Spanish ||
               grammar == Grammar::Portuguese || nordic() || grammar == Grammar::German ||
               grammar == Grammar::Dutch || grammar == Grammar::Finnish;
    }
    // Czech, Slovak, Polish, Swedish, Danish, Norwegian and Finnish write a rite's name in small
    // letters inside a sentence ("obřad bar micva", "blev han bar mitzva", "vietti bar
    // mitsvansa"); an index label keeps its capital.
    bool riteInSmallLetters() const
    {
        return westSlavic() || nordic() || grammar == Grammar::Finnish;
    }
    // How "de" is written before a word: elided by the Catalan or the French rule, or never.
    OfElision ofElision() const
    {
        return grammar == Grammar::Catalan  ? OfElision::Catalan
               : grammar == Grammar::French ? OfElision::French
                                            : OfElision::None;
    }
    // Finnish, Czech, Slovak and Polish: a source's author and publication follow their title
    // after commas, their words nouns rather than prepositions ("Dictionary of National
    // Biography", tekijä Leslie Stephen, teoksessa "67 volumes"; "...", autor: Leslie Stephen,
    // vydání: "67 volumes"), which need no case of the free text after them.
    bool sourcePartsAfterCommas() const { return grammar == Grammar::Finnish || westSlavic(); }
    // Polish: a step-grandparent or an older step-ancestor is the step-parent of the ancestor
    // one generation nearer ("ojczym ojca", "macocha 5x pradziadka"); a step word of its own
    // ("przybrany dziadek") reads as a foster grandparent.
    bool stepAncestorIsStepParentOfAncestor() const { return grammar == Grammar::Polish; }
    // Italian names a source's author with its "of" ("«Scots Peerage» di J. B. Paul"); its
    // "by" is the agent's ("adottato da"), which before an author reads as "from".
    bool authorAfterOf() const { return grammar == Grammar::Italian; }
    // German: the verb of emigrating keeps its particle after the place ("wanderte von Hamburg
    // aus").
    bool emigrationParticleAfterPlace() const { return grammar == Grammar::German; }
    // An average that comes out whole keeps its decimal: the West Slavic noun after a fraction
    // takes a form of its own ("58,0 roku"), and the Iberian plural and the Finnish partitive
    // would follow a bare "1" ("una media de 1,0 hijos", "keskimäärin 1,0 lasta", never "de 1
    // hijos", "1 lasta").
    bool averagesKeepDecimal() const
    {
        return westSlavic() || grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Portuguese || grammar == Grammar::Finnish;
    }
    // A number below two takes the singular noun: French "1,5 enfant", "0 personne"; the other
    // languages take it for one alone.
    bool singularBelowTwo() const { return grammar == Grammar::French; }
    // English writes a decimal point; the other languages a decimal comma ("2,5").
    bool decimalComma() const { return grammar != Grammar::English; }
    // The fewest digits a count in running text has before its language's mark groups them
    // (ReportPhrases' COUNT_GROUPING_MARK): English groups from a thousand ("3,010
    // individuals"), the others leave four digits whole ("3010 Personen", "12.500 Personen").
    int countGroupedFromDigits() const { return grammar == Grammar::English ? 4 : 5; }
    // One graduates in a place, not from it: Spanish "se graduó en", Catalan "es va graduar
    // a", Portuguese "formou-se em", Czech "v", Polish "w".
    bool graduatesInPlace() const
    {
        return westSlavic() || grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Portuguese;
    }
    // The article a family tree takes after "see" ("véase el Árbol genealógico 3", "voir
    // l'Arbre généalogique 1", "ver a Árvore genealógica 2"); empty where the name stands alone.
    QStringView articleBeforeTree() const
    {
        switch (grammar) {
        case Grammar::Spanish:
            return u"el ";
        case Grammar::Portuguese:
            return u"a ";
        case Grammar::French:
        case Grammar::Catalan:
        case Grammar::Italian:
            return u"l'";
        default:
            return {};
        }
    }
    // Czech and Slovak count sons with the masculine animate form of the number ("dva synové",
    // "dvoch synov"), never the form that counts daughters or children.
    bool sonsCountedInMasculine() const { return czechOrSlovak(); }
    // Czech and Slovak name a partner who is a relative by the name after the verb's "s
    // osobou", the relative following in apposition ("uzavřela sňatek s osobou Frederick
    // Hanover, svým bratrancem 3. stupně"), never a name in the nominative beside an
    // instrumental.
    bool relativeAfterPartnerName() const { return czechOrSlovak(); }
    // Czech and Slovak give each spouse of a list between the first and the last its own "s
    // osobou" (or "s", "se"), which governs one name.
    bool carrierBeforeEachSpouse() const { return czechOrSlovak(); }
    // Catalan names partners of either sex by a feminine noun ("parella").
    bool partnersFeminine() const { return grammar == Grammar::Catalan; }
    // In the cousin style that names a removed cousin through the relation (BYREL), Italian,
    // Czech, Slovak and Polish give the cousin word the sex of the cousin ("cugina",
    // "sestřenice"); the others keep its masculine word.
    bool cousinWordTakesSex() const { return grammar == Grammar::Italian || westSlavic(); }
    // French, Italian, Czech, Slovak and Polish count a cousin's degree after the word
    // ("cousine au 2e degré", "cugina di secondo grado", "bratranec 2. stupně").
    bool cousinDegreeAfterWord() const
    {
        return grammar == Grammar::French || grammar == Grammar::Italian || westSlavic();
    }
    // Spanish, Catalan, Italian, Portuguese and the West Slavic languages open every sentence of
    // an event's text with a capital, whatever phrase begins it.
    bool capitalSentenceStarts() const
    {
        return grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Italian || grammar == Grammar::Portuguese || westSlavic();
    }
    // Polish upper- and lower-cases its a with ogonek also under its Windows-1250 codes.
    bool ogonekUnderWindows1250() const { return grammar == Grammar::Polish; }
    // What the dates, ages and month names of the language follow (DateRules.h).
    DateRules dateRules() const;
    // Czech, Slovak and Polish tell a person's sex in the past tense and the participles and
    // have no form for either: a person of unknown sex is given both ("urodził(a) się").
    bool bothFormsForUnknownSex() const { return westSlavic(); }
    // The Romance languages, Dutch and German name a relative of unknown sex by their word for
    // either where they have one ("enfant", "kind", "Kind") and by both forms where they have
    // none ("cugino/a", "primo/a hermano/a", "neef/nicht", "Cousin/Cousine").
    bool kinWordTakesBothForms() const
    {
        return grammar == Grammar::French || grammar == Grammar::Italian ||
               grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Portuguese || grammar == Grammar::Dutch ||
               grammar == Grammar::German;
    }
    // German writes both forms of a kinship word whole, each a noun with its capital
    // ("Urgroßonkel/Urgroßtante"); the others share what the two have alike ("primo/a").
    bool kinFormsWrittenWhole() const { return grammar == Grammar::German; }
    // Spanish, Catalan, Italian and Portuguese give a person of unknown sex both endings of a
    // participle after a slash ("fue sepultado/a", "va ser enterrat/da").
    bool participleEndingsSlashed() const
    {
        return grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
               grammar == Grammar::Italian || grammar == Grammar::Portuguese;
    }
    // French writes a feminine ending that adds to the masculine word in brackets:
    // "cousin(e) germain(e)"; the others after a slash ("fill/a").
    bool feminineEndingInBrackets() const { return grammar == Grammar::French; }

private:
    bool czechOrSlovak() const { return grammar == Grammar::Czech || grammar == Grammar::Slovak; }
};

// The row of a language name ("German", "French (Belgium)" ...), compared exactly; the row of
// Grammar::Other for any name that is no report language.
const LanguageRules& LanguageRulesFor(QStringView reportLanguage);

} // namespace rw
