// RelativeGrammar: a relationship word inside a sentence, once per language. The possessive
// before the word agrees with the owner, with the word's gender and with the case the sentence
// puts it in ("heiratete ihren Onkel", "mit ihrem Neffen"); where the sentence's subject owns
// the relative, the Nordic languages take their reflexive ("gifte sig med sin kusin", "sitt
// barnbarn"). The word itself takes the case too ("Neffen", "des Onkels"). Languages without
// such forms get the phrase file's possessive and the word as it stands.
#pragma once

#include "report/language/PhraseTags.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace rw {

class ReportPhrases;

// The instrumental is the Polish case after "z" ("w związku małżeńskim z kuzynką").
enum class WordCase : std::uint8_t { Nominative, Accusative, Dative, Genitive, Instrumental };

enum class WordGender : std::uint8_t { Masculine, Feminine, Neuter };

struct PossessedRelative {
    bool ownerMale = true;
    bool relativeFemale = false;
    bool reflexive = false; // the sentence's subject owns the relative
    WordCase wordCase = WordCase::Nominative;
};

// The gender of a relationship word as the language gives it: German and the Nordic languages
// make the words of "child" and "sibling" neuter ("Enkelkind", "barnbarn", "søsken"); every
// other word follows the relative's sex.
WordGender RelativeWordGender(const ReportPhrases& phrases, QStringView relation, bool female);

// The possessive, a blank and the relationship word, both in the case asked for. The
// accusative is that of the object of marrying: Czech and Slovak put it in the instrumental
// after their "se"/"so" ("se svým bratrancem"), Polish in its accusative ("swojego kuzyna");
// the Polish instrumental follows a spouse named after "z" ("z Anną (swoją kuzynką)").
QString PossessiveWithRelative(const ReportPhrases& phrases, const QString& relation,
                               const PossessedRelative& how);

// The verb of marrying as it stands before a relative in its case: Czech and Slovak drop the
// "s osobou" that lets a name stay in the nominative ("uzavřel sňatek se svou sestřenicí").
QString MarriageVerbBeforeRelative(const ReportPhrases& phrases, const QString& verb);

// German: the relationship word in a case, its head noun declined ("Neffe" -> "Neffen", the
// genitive "Onkels", "Kindes"; the nominalised "verwandt" -> "Verwandter", "Verwandten", the
// adverb before it declined as its adjective, "indirekten Verwandten") and
// the adjectives before it after a possessive or an article ("ihren 3-fachen Urgroßvater",
// "des angeheirateten Onkels").
QString GermanRelationInCase(const QString& relation, WordGender gender, WordCase wordCase);

// German: a count of greats is an adjective before its word ("3-facher Urgroßvater",
// "3-fache Urenkelin", "3-fache Urgroßeltern"); the word made with the count as "<n>-fache"
// takes the strong ending of its noun's gender, as it stands alone or after "angeheiratet".
QString GermanCountedGreat(const QString& relation);

// German: the adjectives before a plural word after "der" of the genitive ("Generation der
// 3-fachen Urgroßeltern").
QString GermanPluralGenitive(const QString& words);

// German: "des Onkels 14. Grades", "der Tante": the relative owning what stands before it.
QString GermanGenitiveWithArticle(const QString& relation, bool female);

// German: a chain of steps joined by "von" as genitives, each owning the one before it:
// "Bruder von Vater von Mutter" -> "Bruder des Vaters der Mutter".
QString GermanChainOfGenitives(const QString& chain, const QString& of);

// Dutch: a relationship path (its steps' words from the root outwards) told from the last
// step back to the root, each step joined to the one before it by "van" and the article:
// "Echtgenote van de zoon van de zus van de vader", "Zoon van het kind van de broer".
QString DutchChainOfSteps(const ReportPhrases& phrases, const QStringList& steps);

// The "of" and article that join a kin word to the relative it belongs to:
// REL_OF_NEUTER_RELATIVE before a relative whose first word ends in the word for a child
// ("van het kleinkind"), where the language has one, else REL_OF_RELATIVE ("van de vader").
QString OfRelative(const ReportPhrases& phrases, QStringView relative);

// German: "angeheirateter Großonkel", "angeheiratete Tante": the by-marriage word is an
// adjective before the relationship word, agreeing with it.
QString GermanByMarriage(const QString& relation, const QString& byMarriage, bool female);

// A name in the possessive before a relationship word, as the language writes it: "Annas",
// "Charles'", German "Herrn Müllers", Finnish "Williamin", "Annan", "Elizabeth II:n". A link
// mark that closes the name stays before the ending.
QString NameInPossessive(const ReportPhrases& phrases, const QString& name);

// The bracket after a child adopted by one partner of a family, in the child's gender, with the
// adopter in the case its preposition asks ("(adopted by Mary Jones)", "(adoptée par Mary
// Jones)", Finnish "(Mary Jonesin ottolapsi)").
QString AdoptedByOnePartner(const ReportPhrases& phrases, const QString& adopter,
                            const QString& adopterSex, const QString& childSex);

// The phrase with the name at its "<name>" and in the possessive at its "<name's>" (Finnish
// "miten kukin raportin henkilö on Harry Potterin sukua").
QString WithNameInPhrase(const ReportPhrases& phrases, QString phrase, const QString& name);

// The Finnish genitive of a name: "n" after a vowel, "in" after a consonant, ":n" after a
// capital, a digit or a sign ("Elizabeth II:n", "John F:n"); a cross-reference or a bracket
// after the name stays after the ending ("Mathilden (tuntematon)").
QString FinnishNameGenitive(const QString& name);

// A person's name in a Polish case, each of its names declined by the person's sex: the
// genitive after "syn", "córka" ("syn Ernesta Augusta Hanovera i Diany Spencer", "George'a",
// "Henry'ego", "Marii", "Kowalskiej"), the accusative after "poślubił" ("Annę", "Johna"), the
// instrumental after "z" ("z Anną", "z Markiem", "z Henrym"); an English -ie is said as an i
// ("Charliego"). A woman's name that does not end in -a, a particle ("of_Hanover", "von"), a
// title, a numeral, an initial, a bracket, a quoted nickname ('John "Honey Fitz" Fitzgerald'
// gives 'Johna "Honey Fitz" Fitzgeralda') and the marks of links and cross-references stay as
// they are.
enum class PolishCase : std::uint8_t { Genitive, Accusative, Instrumental };
QString PolishNameInCase(const ReportPhrases& phrases, const QString& name, bool female,
                         PolishCase grammaticalCase);

// The cases of the words that carry a name which keeps its own form ("osoby Anna", "s osobou
// Anna"), in the order the language file lists its carriers.
enum class CarrierCase : std::uint8_t {
    Genitive,
    Dative,
    Accusative,
    Instrumental,
    GenitivePlural,
    DativePlural,
    InstrumentalPlural,
};

// The language's carrier of a name in the case ("osobou"); empty where it has none.
QString NameCarrier(const ReportPhrases& phrases, CarrierCase carrierCase);

// Czech and Slovak leave a woman's name undeclined where no word of it ends as a declined
// feminine does (in -a or -á): "Anne Boleyn", "Sarah Margaret Ferguson". Such a name follows a
// noun as its genitive by itself ("otec Anne Boleyn"); any other name takes "osoby" before it.
// A link's visible text is the name; a cross-reference number is not a word of it.
bool WestSlavicNameStandsUndeclined(const QString& name, bool female);

// Czech and Slovak: a lead that ends in a carrier ("osobou", "osoby") before a name drops it
// where the name stands undeclined: "uzavřel sňatek s Anne Boleyn", "byla partnerkou Marjorie
// Ohman" (were "s osobou Anne Boleyn"). Any other lead, language or name: the lead as it stands.
QString LeadBeforeName(const ReportPhrases& phrases, const QString& lead, const QString& name,
                       bool female);

// The carrier for persons before several names, in the singular for one: "osobami" ->
// "osobou", "osobám" -> "osobě" ("osobe"). Any other phrase as it stands.
QString SingularCarrier(const ReportPhrases& phrases, const QString& carrier);

// The person an indirect branch is reached through, after the language's "via" or at its
// "<name>" ("henkilön <name> kautta"): Polish in the accusative ("przez Virginię Joan
// Bennett"), Czech and Slovak after the carrier "osobu" unless the name keeps its form ("přes
// osobu Gustaf Smith", "přes Rose Fitzgerald"); elsewhere as it stands ("via Anna").
QString ViaPerson(const ReportPhrases& phrases, const QString& via, const QString& name,
                  QStringView sex);

// The words that name one parent of a child: lead is the language's phrase for a child of
// parents ("jako syn rodičů", "son of"). Czech and Slovak phrases end in their plural word for
// parents, which one parent cannot take: "jako dcera osoby Richard Wellesley", "ako syn Anne
// Boleyn" (a name that declines after "osoby", one that does not alone); elsewhere the lead and
// the name. Finnish puts the parent in the genitive before its essive lead: "Richard
// Wellesleyn tyttärenä".
QString ChildOfOneParent(const ReportPhrases& phrases, const QString& lead, const QString& name,
                         bool parentFemale);

// The words that name both parents of a child: the lead, the father, the language's "and" and
// the mother ("son of John and Mary"); Finnish names them in the genitive before the lead
// ("Johnin ja Maryn poikana").
QString ChildOfParents(const ReportPhrases& phrases, const QString& lead, const QString& father,
                       const QString& mother);

// A count's number word in the gender of the noun it counts: the Portuguese "{dois/duas}" of the
// number list settled, and the Catalan "dos" and "un" that end a number ("vint-i-dos",
// "trenta-un") made "dues" and "una" before a feminine noun ("dues filles"), the French "un"
// that ends one made "une" ("vingt et une filles", "septante et une").
QString CountAgreesWithNoun(const ReportPhrases& phrases, const QString& number, bool feminine);

// Czech, Slovak and Polish: how many pictures relate to their owner, the masculine noun and
// its verb in the number the count asks ("Dva obrázky se týkají", "Pět obrázků se týká",
// "Pięć obrazów dotyczy") and the owner in the genitive, a person's or a couple's name after
// "osoby" or "osob" ("osoby Joseph Smith", "osób Mary Jones i Joseph Smith"), this source as
// "tohoto pramene", "tego źródła". oneWord opens a single picture's sentence ("Obrázek",
// "Tento obrázek"), othersWord ("další ") stands before the plural. Empty in the other
// languages.
// The word before an event's agency: the language's word of the tag, but the language's own word
// of an event's agent in place of a "by" that names a source's author: the institution an event
// took place with ("u instituce Catholic Church", "v inštitúcii Catholic Church"), "przez".
QString EventAgencyWord(const ReportPhrases& phrases, Phrase::Tag tag);

// An event's agency with the word before it ("by The Church", "via none"); Finnish puts the
// agency in the genitive before its postposition ("The Churchin toimesta", "Nonen kautta").
QString AgencyWithWord(const ReportPhrases& phrases, const QString& word, const QString& agency);

// Finnish: the sentence that opens a list of pictures of an owner, up to its full stop. Its
// verb "koskee" takes the owner in the partitive, which a name does not take: a carrier
// stands before it ("Kuva koskee henkilöä Anna Berg", "henkilöitä John ja Mary", "tätä
// lähdettä"), and a count takes the partitive and the verb of one ("Neljä muuta kuvaa koskee
// henkilöä Anna Berg"). The carriers and partitives are the language file's. Empty in the
// other languages.
QString FinnishPicturesRelate(const ReportPhrases& phrases, int total, const QString& oneWord,
                              const QString& othersWord, const QString& owner);

QString WestSlavicPicturesRelate(const ReportPhrases& phrases, int total, const QString& oneWord,
                                 const QString& othersWord, const QString& owner);

// Czech and Slovak: a relationship phrase in the genitive, as it follows the word it belongs
// to: its noun declined ("otce", "sestřenice", "8x pradědečka", "netere"), the adjectives
// before it in the noun's gender ("adoptivního syna", "starej matky", "druhého bratrance"),
// what follows the noun kept ("bratrance 3. stupně"). female tells the gender of a noun the
// rules do not know; the case is taken over from the phrase.
QString CzechSlovakGenitive(const QString& phrase, bool slovak, bool female);
// The reflexive possessive before a relative the subject owns, in the case the relative takes
// and its gender: Polish "swojej" (genitive), "swoją"; Czech "se svým" as the one married.
QString WestSlavicOwnPossessive(const ReportPhrases& phrases, WordCase wordCase, bool female);
// A relative of no kinship word where the language names it a distant relative, in a case:
// Polish "dalekiej krewnej"; empty where the language's REL_INDIRECT serves.
QString WestSlavicDistantRelative(const ReportPhrases& phrases, WordCase wordCase, bool female);
// The West Slavic relative word in the nominative, a relative of no kinship word in the
// partner's gender: Polish "daleki krewny", "daleka krewna", Czech "nepřímá příbuzná".
QString WestSlavicRelativeWord(const ReportPhrases& phrases, const QString& relation, bool female);
// Whether the noun of a Czech or Slovak relationship phrase is feminine ("sestřenice",
// "stará matka", "8x prateta"); unknown nouns count as masculine.
bool CzechSlovakPhraseIsFeminine(const QString& phrase, bool slovak);
// Whether that noun is neuter ("dítě", "praprapravnouče", "vnúča"): the word a person of
// unknown sex is named by.
bool CzechSlovakPhraseIsNeuter(const QString& phrase, bool slovak);

// Italian: the articles and ordinals of a relationship phrase agree with the noun each stands
// before ("cugina della bisnonna", "nipote della terza cugina", "moglie del nonno"; were "del
// bisnonna", "della terzo cugina", "della nonno"). A noun whose ending tells no gender
// ("nipote") leaves its words as they are.
QString ItalianArticlesAgree(const QString& text);

// A Romance chain of step words ("Fratello di padre", "Hija de hija de hermano") with the
// article each kinship noun takes after "of": "Fratello del padre", "Hija de la hija del
// hermano", "Irmão do pai", "Germà del pare", "Frère du père", "de l'épouse". A word that is no
// kinship noun of the language keeps its bare "of".
QString RomanceChainArticles(const ReportPhrases& phrases, const QString& chain);

// Finnish: the relationship word with the possessive suffix of the third person ("serkkunsa",
// "sukulaisensa", "sedän vaimonsa", "serkkunsa avioliiton kautta"); in the genitive the
// adjectives before it agree ("epäsuoran sukulaisensa"), the suffixed noun being the same.
QString FinnishWithPossessiveSuffix(const QString& relation, bool genitive);

// The partner as the object of a verb of marrying or living together, with the partner's age at
// the event (", aged 30" as the age phrase gives it, or empty): as it stands in most languages;
// Finnish puts the partner in the genitive before "kanssa" and the age before the name as an
// adjective ("meni naimisiin 30-vuotiaan Marian[12] kanssa"); Polish declines the partner of
// the sex given in the accusative, the age before it where an age after the object would read
// as the subject's ("poślubił liczącą 22 lata Annę Kowalską").
QString PartnerAsObject(const ReportPhrases& phrases, const QString& partner,
                        const QString& age = {}, QStringView sex = {});

// What leads the one partner named after a count of marriages, of partnerships (marriages and
// unions together) or of partners whose others are unknown: "married twice, once to Mary",
// "had two partnerships, one of them with Mary", "had two partners, one of them Mary"; Italian
// "si sposò due volte, una volta con Mary", Spanish "una de ellas con", French "dont une fois
// avec", where "including" would promise more names. Empty where the language's "including"
// reads right.
enum class PartnerCount : std::uint8_t { Marriages, Partnerships, Partners };
QString OneNamedPartnerLead(const ReportPhrases& phrases, PartnerCount count,
                            bool partnersFemale = false);

// A relative whom the subject married, then the relative's name: "married his cousin, Mary
// Smith"; Finnish "meni naimisiin serkkunsa Mary Smithin kanssa".
QString RelativeThenPartner(const ReportPhrases& phrases, const QString& possessedRelative,
                            const QString& partner);

// Italian, Portuguese, Spanish and French: the ordinal words that open a relationship word
// agree with the relative they name: "seconda cugina", "décima nona neta", "21.ª avó",
// "première cousine". An ordinal later in the text ("prima em terceiro grau") keeps its own
// noun's gender. Every other language's text comes back as it is.
QString OrdinalsAgreeWithRelative(const ReportPhrases& phrases, const QString& text, bool female);

// The ordinals of a generation's plural word in the plural too, as each language abbreviates
// or writes them: Spanish and Portuguese "5.os abuelos", "décimos nonos avós", French "3es
// arrière-grands-parents", Catalan "avis cinquens", "avis 24ns". Every other language's text,
// and a text without an ordinal, comes back as it is.
QString OrdinalsInPlural(const ReportPhrases& phrases, const QString& text);

// Italian: a generation's relation word in the plural ("trisavoli", "genitori"), a counted
// one's ordinal as a plural word ("quinti nonni", "settantaseiesimi nonni" for "5° Nonno",
// "76° Nonno"; "quarti pronipoti"), and the descendants' "Pro-Nipoti" as the relation words
// write them ("pronipoti", "pro-pronipoti").
QString ItalianGenerationPlural(const ReportPhrases& phrases, const QString& text);

// German: the step word in front of a relationship word that held it inside: "Stief" and
// "Urgroßmutter" make "Stiefurgroßmutter", and after a count "19-fache Stiefurgroßmutter".
QString GermanStepFirst(const QString& relation, const QString& step);

// The step word moved to the front of a relationship word that held it inside: German joins
// them (GermanStepFirst), every other language sets it before the rest.
QString StepWordFirst(const ReportPhrases& phrases, const QString& relation, const QString& step);

// The relationship word of a blood relative's partner: German "angeheirateter Onkel", Dutch
// "aangetrouwde tante", Czech and Slovak "přivdaná teta", elsewhere the word and the language's
// by-marriage phrase in the partner's gender ("uncle by marriage", "ciotka powinowata").
QString RelativeByMarriage(const ReportPhrases& phrases, const QString& relation,
                           bool partnerFemale);

// German: the spouse word owning the relationship it names, "Ehefrau des Onkels 3. Grades von
// Anna", or after a name that comes first "Ehefrau von Annas Onkel". For the languages of
// spouseBeforeRelativeGenitive.
QString SpouseOfRelative(const ReportPhrases& phrases, const QString& relation,
                         const QString& spouseWord, bool relativeFemale, bool nameFirst);

// English: the spouse of a removed cousin owns the whole cousin word, the removal with it: "wife
// of Anne's first cousin, three times removed" for "Anne's first cousin's wife, three times
// removed", which gives the removal to the wife. Every other text comes back as it is.
QString SpouseOfRemovedCousin(const ReportPhrases& phrases, const QString& text,
                              const QString& spouseWord);

// A name after a preposition: German "von Herrn Müller" (the first "Herr", inside its link
// when it is one); every other language's name as it stands.
QString NameAfterPreposition(const ReportPhrases& phrases, QString named);

// What joins the word "generation" to the word of its people in a heading that begins with it:
// "of the " in English, "der " in German (none after a name that comes first), "des " in French,
// "de los " in Spanish, nothing in the West Slavic languages, whose words are genitives. words:
// what follows, which the Italian article is chosen for ("dei nonni", "degli ottavi nonni").
QString GenerationConnector(const ReportPhrases& phrases, bool nameFirst, const QString& words);

} // namespace rw
