// Every shipped report language writes the whole report, every section on, of every GEDCOM file
// of the outside test data, of the test fixtures and of the bundled sample, without a
// placeholder, an in-band mark, a gender or number form, an empty bracket, a template keyword or
// a phrase tag left in its text. The reports are written as text, which carries the sentences of
// every format; the files are shared out among a few threads, each loading a file once and
// writing it in every language.
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/language/CustomLanguage.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace rw {
namespace {

const QString DataFolder = rw::test::SourceDataPath();

// The shipped languages, each loaded once as a report loads it.
struct Shipped {
    QString name;
    ReportPhrases phrases;
};

std::vector<Shipped> ShippedLanguages()
{
    std::vector<Shipped> found;
    RunContext run;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        const QString name = QLatin1String(spec->name);
        if (name == CustomLanguage || !QFileInfo::exists(ReportLanguageFilePath(DataFolder, *spec)))
            continue;
        LanguageLoadServices services;
        services.commonFolder = DataFolder;
        services.notice = [&](const QString& text) {
            ADD_FAILURE() << name.toStdString() << ": " << text.toStdString();
        };
        LanguageLoader loader(run.errorReporter(), services);
        Shipped shipped{name, {}};
        shipped.phrases.setReportLanguage(name);
        loader.LoadLangTexts(shipped.phrases);
        found.push_back(std::move(shipped));
    }
    return found;
}

// What the phrases hold that a report must never print: the phrase tags and every placeholder
// ("<num>", "<nth>" ...) that any shipped phrase file uses.
struct Forbidden {
    QSet<QString> tags;
    QSet<QString> placeholders;
};

Forbidden ForbiddenWords()
{
    Forbidden forbidden;
    for (int tag = 0; tag < PhraseTagCount; ++tag)
        forbidden.tags.insert(QLatin1String(PhraseTagName(tag)));
    static const QRegularExpression placeholder(QStringLiteral("<[a-z_?]+>"));
    QDirIterator files(ReportLanguageFolder(DataFolder), {QStringLiteral("*.txt")}, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).fileName().startsWith(QLatin1String("introduction_")))
            continue;
        for (const QString& line : ReadTextFileLines(path, true).lines)
            for (auto it = placeholder.globalMatch(line); it.hasNext();)
                forbidden.placeholders.insert(it.next().captured());
    }
    return forbidden;
}

// What a written report may not hold; empty when the line is clean. Angle brackets and braces
// that the GEDCOM file itself holds ("<unknown>" in a name) are the data's own.
std::string Flaw(const QString& line, const Forbidden& forbidden, const QString& source)
{
    for (QChar c : line) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\f')
            return "mark " + std::to_string(c.unicode());
    }
    static const QRegularExpression angled(QStringLiteral("<[a-z_?]+>"));
    for (auto it = angled.globalMatch(line); it.hasNext();) {
        const QString found = it.next().captured();
        if (forbidden.placeholders.contains(found) && !source.contains(found, Qt::CaseInsensitive))
            return "placeholder " + found.toStdString();
    }
    // A gender or number form: "{¬e}", "{o/a}", "{/a}", "{dois/duas}".
    static const QRegularExpression form(QStringLiteral("\\{\u00AC?[^\\s{}]{0,16}\\}|\\{\u00AC"));
    for (auto it = form.globalMatch(line); it.hasNext();) {
        const QString found = it.next().captured();
        if (!source.contains(found, Qt::CaseInsensitive))
            return "gender or number form " + found.toStdString();
    }
    // Square brackets are left alone: names of the test data are written with them.
    static const QRegularExpression empty(QStringLiteral("\\(\\s*\\)"));
    if (empty.match(line).hasMatch())
        return "empty bracket";
    // Two commas where two parts of a sentence meet, each bringing its own; a name the file
    // writes with a comma at its end ("Beaufort,") brings its own to an index entry.
    static const QRegularExpression commas(QStringLiteral("(\\S*),\\s*,"));
    if (const auto match = commas.match(line);
        match.hasMatch() && !source.contains(match.captured(1) + u',', Qt::CaseInsensitive))
        return "doubled comma";
    static const QRegularExpression keyword(
        QStringLiteral("\\{(IF|ELSE|ENDIF)\\}|#SUBTITLE#|#NEWPAGE#|<[A-Z]+>"));
    if (const auto match = keyword.match(line);
        match.hasMatch() && !source.contains(match.captured(), Qt::CaseInsensitive))
        return "template keyword " + match.captured().toStdString();
    static const QRegularExpression tagLike(QStringLiteral("\\b[A-Z][A-Za-z0-9]*_[A-Z0-9_]+\\b"));
    for (auto it = tagLike.globalMatch(line); it.hasNext();) {
        const QString found = it.next().captured();
        if (forbidden.tags.contains(found) && !source.contains(found, Qt::CaseInsensitive))
            return "phrase tag " + found.toStdString();
    }
    return {};
}

// Every section that a file can fill, and the optional sentences of an entry.
ReportOptions EverySectionOn()
{
    ReportOptions options;
    for (qint16* on : {&options.IncludeIntroduction,     &options.IncludeParentsAncestries,
                       &options.IncludeDescendants,      &options.IncludeIndirect,
                       &options.IncludeAssociated,       &options.IncludeUnconnected,
                       &options.IncludeTreeCharts,       &options.IncludeNotes,
                       &options.IncludeSources,          &options.IncludeThumbnails,
                       &options.IncludeMediaSection,     &options.IncludeOccupationIndex,
                       &options.IncludePlaceIndex,       &options.IncludeDateIndex,
                       &options.IncludeAnniversaryIndex, &options.IncludeDeathCauses,
                       &options.IncludeRelationPaths,    &options.IncludeIndividualsIndex,
                       &options.IncludeCustomSections,   &options.IncludePeerGeneration,
                       &options.IncludeNameDerivations,  &options.CousinExplanation,
                       &options.ChildBirthDate,          &options.ChildBirthPlace,
                       &options.ChildDeathDate,          &options.ChildDeathPlace,
                       &options.ChildLifeYears})
        *on = 1;
    options.ChildBirthYearOnly = 0;
    options.OutputFormat = 6;
    return options;
}

// One GEDCOM file, loaded and analysed once, written in a language as the plain text target
// writes it. The two kinds of generation heading take turns over the files.
class SweptFile {
public:
    // relativeTitles: the generations headed by their distance from the branch's root ("2nd
    // Generation of Ancestors") instead of by their relationship.
    SweptFile(const QString& gedcom, bool relativeTitles,
              const ReportOptions& options = EverySectionOn())
        : gedcom_(gedcom), options_(options)
    {
        options_.GenerationTitles = relativeTitles ? 1 : 0;
        if (!LoadModelFromGedcom(gedcom, model_, LoaderOptions(options_), run_).loaded ||
            model_.ReportIndis.count() == 0)
            return;
        analysed_ = PopulationAnalysis(model_, options_, run_, population_)
                        .Run(model_.ReportIndis[1].IndiId.toString());
        for (const QString& line : ReadTextFileLines(gedcom, false).lines)
            source_ += line + u'\n';
    }

    bool analysed() const { return analysed_; }
    const QString& source() const { return source_; }

    // The report's lines; an error of the run in its place.
    QStringList write(const Shipped& language, QString& error,
                      const QList<CustomReplacement>* replacements = nullptr)
    {
        QTemporaryDir folder;
        FileTargets targets;
        ReportRunRequest request{.targets = &targets};
        request.outputFolder = folder.path() + QStringLiteral("/out");
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.path() + QStringLiteral("/rtps.sec");
        request.customFolder = folder.path();
        request.introTemplate =
            IntroTemplatePath(GetIntroFilename(language.name, false), QString(), DataFolder);
        // The file's threads are the sweep's: the run makes nothing beside.
        request.indexPageThreads = request.treeMakers = request.preparationThreads =
            request.indexRowThreads = request.narrativeThreads = 1;
        request.customReplacements = replacements;
        const ReportPhrases phrases = language.phrases.unsharedCopy();
        const ReportRunOutcome outcome =
            DoReport(run_, model_, population_, options_, phrases, request, ReportRunHooks());
        if (!outcome.ok || outcome.files.isEmpty()) {
            error = outcome.error.isEmpty() ? QStringLiteral("no report") : outcome.error;
            return {};
        }
        return ReadTextFileLines(outcome.files.front(), false).lines;
    }

private:
    QString gedcom_;
    RunContext run_;
    ReportOptions options_;
    ReportModel model_;
    Population population_;
    bool analysed_ = false;
    QString source_;
};

QStringList SweptGedcomFiles()
{
    QStringList files = test::TestdataGedcomFiles();
    QDirIterator fixtures(rw::test::FixturePath(), {QStringLiteral("*.ged")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (fixtures.hasNext())
        files << fixtures.next();
    files << DataFolder + QStringLiteral("/samples/sample.ged");
    // The largest first, so that no thread is left with a long file at the end.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).size() > QFileInfo(b).size();
    });
    return files;
}

void DumpReport(const QString& folder, const QString& gedcom, const QString& language,
                const QStringList& text)
{
    QDir().mkpath(folder);
    QFile out(folder + u'/' + QFileInfo(gedcom).completeBaseName() + u'.' +
              QString(language).remove(u' ').remove(u'(').remove(u')') + QStringLiteral(".txt"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(text.join(u'\n').toUtf8());
}

// Sentences that a reader of the language checked in the sweep's report of a file (the file's
// first person the subject, every section on), each standing in that report as it is written
// here: a phrase of a line, with the marks of references left out where a line has them. A file
// of the outside test data that is not there leaves its sentences unchecked.
struct CheckedSentence {
    const char* language;
    const char* file;
    const char* text;
};

const CheckedSentence CheckedSentences[] = {
    // The paths' group headings count the steps from the close family, and so does the
    // section's own preamble (the rows after the paths' first preamble sentence).
    {"French", "kennedy.ged", "À un pas de la famille proche"},
    {"Spanish", "kennedy.ged", "A 2 pasos de la familia cercana"},
    {"Czech", "kennedy.ged", "Počet kroků od nejbližší rodiny: 2"},
    {"Polish (Prototype)", "kennedy.ged", "Jeden krok od najbliższej rodziny"},
    // A Polish generation is headed by its owner's name in the genitive, a man's name that
    // does not decline after "osoby"; a ruler's joined numeral leaves the name to decline, a
    // man's -o and an English -ew decline too.
    {"Polish (Prototype)", "royal92.ged", "Pokolenie rodziców Marii"},
    {"Polish (Prototype)", "royal92.ged", "Pokolenie Alfonsa_XIII"},
    {"Polish (Prototype)", "assess.ged", "Pokolenie osoby 01-FAM"},
    {"Polish (Prototype)", "royal92.ged", "jako syn Alfonsa_XIII (nazwisko nieznane)"},
    {"Polish (Prototype)", "royal92.ged", "KREWNI POŚREDNI przez Matthew'a of_Alsace"},
    // A county is no town: its own word stands before it.
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "w roku 1435 w hrabstwie Devon, England"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "1426 v hrabství Bedfordshire, England"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "okolo roku 1444 v grófstve Somerset, England"},
    // A building word joined by a hyphen names a building too.
    {"Polish (Prototype)", "royal92.ged", "dnia 31 marca 1751 w Leicester-House, London, England"},
    {"Polish (Prototype)", "royal92.ged", "Pokolenie Fredericka_I"},
    // Italian: index brackets in lower case, the article elided before "8" and "11", the first
    // of a month as an ordinal, remote generations in the plural.
    {"Italian", "royal92.ged",
     "2537 1062 ...Sig.ra (prozia acquisita di William_IV of_Orange (sconosciuto))."},
    {"Italian", "royal92.ged",
     "nacque l'8 aprile 1875, a Brussels, Belgium, figlio di Philip of_Flanders (sconosciuto)"},
    {"Italian", "royal92.ged", "Generazione dei quinti nonni di Diana"},
    // Past the quadrisavolo the ancestors are counted on from the nonno, as Italian family
    // books count them; "del", "della" and "dei" elide before a vowel.
    {"Italian", "royal92.ged", "Generazione degli ottavi nonni di Diana"},
    {"Italian", "royal92.ged", "(sorella del 17° nonno"},
    {"Italian", "royal92.ged", "(sorella dell'11ª nonna"},
    {"Italian", "royal92.ged", "(moglie del cugino di ottavo grado"},
    {"Italian", "royal92.ged", "Generazione dei quarti pronipoti"},
    {"Italian", "royal92.ged", "(sorella del quadrisavolo"},
    {"Italian", "royal92.ged", "Generazione dei pro-pronipoti"},
    // French: the index bracket, plural ordinals of a generation.
    {"French", "royal92.ged",
     "2537 1062 ...Mme (grand-tante par alliance de William_IV of_Orange (inconnu))."},
    {"French", "royal92.ged", "Génération des 3es arrière-grands-parents d'Alfonso_XIII"},
    // Spanish: the index bracket, the fifth generation's own word and plural ordinals.
    {"Spanish", "royal92.ged",
     "2537 1062 ...Sra. (tía abuela política de William_IV of_Orange (desconocido))."},
    {"Spanish", "royal92.ged", "Generación de los choznos de William_IV"},
    {"Spanish", "royal92.ged", "Generación de los 6.os abuelos de Nicholas_I"},
    // Portuguese: plural ordinals; Brazil writes the first of a month as an ordinal.
    {"Portuguese (Europe)", "royal92.ged",
     "2537 1062 ...Sr.ª (tia-avó por afinidade de William_IV of_Orange (desconhecido))."},
    {"Portuguese (Europe)", "royal92.ged", "Geração dos vigésimos avós"},
    {"Portuguese (Brazil)", "royal92.ged", "George_II faleceu em 1º de abril de 1947"},
    // Catalan: an ordinal after its noun in the noun's gender, plural in a generation.
    {"Catalan", "royal92.ged",
     "2537 1062 ...Sra. (bestia política de William_IV of_Orange (desconegut))."},
    {"Catalan", "royal92.ged", "CECILIA OF_HOLY_TRINITY (DESCONEGUDA) (tia 23a"},
    {"Catalan", "royal92.ged", "Generació dels avis cinquens"},
    // One partner named after a count of marriages; the pronoun that the verb carries left out;
    // an indirect relative in the partner's gender; articles before every kinship noun.
    {"Italian", "royal92.ged", "Alan si sposò due volte, una volta con Margaret (sconosciuta)"},
    {"Italian", "royal92.ged", "il 22 novembre 1682 a Celle, e divorziarono. Ebbero due figli:"},
    {"Italian", "EnglishTudorRoyalFamily.ged",
     "(una sua parente indiretta) e sposò anche Frances Brandon"},
    {"Italian", "royal92.ged",
     "2501. PIERRE DE_POLIGNAC (marito della 6ª pronipote di William_IV)."},
    {"Italian", "royal92.ged",
     "2503. SIG.RA (SCONOSCIUTA) (moglie del 5° pronipote di William_IV)."},
    {"Spanish", "royal92.ged", "Alan se casó dos veces, una de ellas con Margaret (desconocida)"},
    {"Spanish", "royal92.ged", "de 1682 en Celle, y se divorciaron. Tuvieron dos hijos:"},
    {"Spanish", "royal92.ged", "(esposa del chozno"},
    {"Portuguese (Europe)", "royal92.ged",
     "Alan casou duas vezes, uma delas com Margaret (desconhecida)"},
    {"Portuguese (Europe)", "royal92.ged",
     "a 22 de novembro de 1682 em Celle, e divorciaram-se. Tiveram dois filhos:"},
    {"Portuguese (Brazil)", "royal92.ged",
     "em 22 de novembro de 1682 em Celle, e se divorciaram. Eles tiveram dois filhos:"},
    {"Catalan", "royal92.ged",
     "Alan es va casar dues vegades, una d'elles amb Margaret (desconeguda)"},
    {"Catalan", "royal92.ged", "a Celle, i es van divorciar. Van tenir dos fills:"},
    {"Catalan", "royal92.ged", "Charlotte es va casar amb el seu parent indirecte, Leopold_I"},
    {"Catalan", "royal92.ged", "Va ser enterrada el 2 de desembre de 1989 a Grunau, Austria."},
    {"Catalan", "royal92.ged", "] nascuda el 1971"},
    {"Catalan", "royal92.ged", "D'Alexander consta a més el següent."},
    {"Catalan", "bullinger.ged", "(quadrioncle valencià de Ludwig)"},
    {"Catalan", "bullinger.ged", "Van tenir dues filles:"},
    {"Catalan", "royal92.ged", "a l'edat d'1 any"},
    {"Catalan", "royal92.ged", "(muller del besoncle valencià"},
    {"Catalan", "royal92.ged", "(marit de la neboda setena de William_IV)"},
    {"Catalan", "royal92.ged", "(muller del nebot sisè de William_IV)"},
    // A cousin's descendant five and six generations down is counted as the ancestor's cousin
    // is up: "nebot cinquè", "nebot sisè" after the "quadrinebot".
    {"Catalan", "royal92.ged", "(muller del nebot cinquè valencià tercer"},
    {"Catalan", "royal92.ged", "(nebot sisè valencià tercer"},
    {"French", "royal92.ged", "Alan s'est marié deux fois, dont une fois avec Margaret (inconnue)"},
    {"French", "royal92.ged", "Charlotte a épousé son parent indirect, Leopold_I George"},
    {"French", "royal92.ged", "(épouse du cousin germain, à 3 générations d'écart"},
    // French periods take their article before a day only; one with no end starts "à partir
    // de"; "Voir" spaces its colon.
    {"French", "assess.ged", "est né de 1851 à 1861"},
    {"French", "assess.ged", "est né jusqu'en février 1872"},
    {"French", "assess.ged", "est né à partir de 1851"},
    {"French (Belgium)", "TGC551.ged", "Voir\u00A0: Documents multimédias\u00A03-5"},
    // A French step ancestor keeps the count first.
    {"French", "royal92.ged", "(16e belle-arrière-grand-mère"},
    // French counts in words: "un" takes a feminine noun's gender; Belgium says septante and
    // nonante where France says soixante-dix and quatre-vingt-dix.
    {"French", "counts_in_words.ged", "Ils ont eu vingt et une filles\u00A0:"},
    {"French", "counts_in_words.ged", "Ils ont eu soixante-treize enfants\u00A0:"},
    {"French", "counts_in_words.ged", "Enfants\u00A0: quatre-vingt-treize."},
    {"French (Belgium)", "counts_in_words.ged", "Ils ont eu vingt et une filles\u00A0:"},
    {"French (Belgium)", "counts_in_words.ged", "Ils ont eu septante-trois enfants\u00A0:"},
    {"French (Belgium)", "counts_in_words.ged", "Enfants\u00A0: nonante-trois."},
    {"French (Belgium)", "counts_in_words.ged", "Enfants\u00A0: septante et un."},
    {"French (Belgium)", "counts_in_words.ged", "Ils ont eu nonante-neuf enfants."},
    {"French (Belgium)", "counts_in_words.ged", "Enfants\u00A0: quatre-vingts."},
    {"English (US)", "royal92.ged", "Alan married twice, once to Margaret (unknown)"},
    {"English (UK)", "kennedy.ged",
     "was born on 20 February 1920, in Brookline, Norfolk County, MA, USA, to Joseph Patrick"},
    // English groups the thousands of a count.
    {"English (UK)", "royal92.ged", "It describes 3,010 individuals, 1,686 men and 1,311 women"},
    // A couple's sealing is indexed as a sealing to a spouse.
    {"English (US)", "maximal70.ged", "Sealing to Spouse (LDS) of Joseph de Allen Jr."},
    // German and Dutch close an age set off before the rite's last words, and the LDS mark
    // follows the rite's name.
    {"German", "EnglishTudorRoyalFamily.ged",
     "Er wurde im Jahr 1460, im Alter von etwa 25 Jahren, getauft."},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Hij werd in 1460, ongeveer 25 jaar oud, gedoopt."},
    {"German", "every-551-line.ged",
     "Er empfing im Jahr 1908, im Alter von etwa 8 Jahren, in Salt Lake die Taufe (HLT)."},
    {"Dutch", "every-551-line.ged",
     "Hij ontving in 1908, ongeveer 8 jaar oud, in Salt Lake de doop (HLD)."},
    // Dutch shows a family as part of a larger tree, not "binnen" it.
    {"Dutch", "royal92.ged", "zoals afgebeeld als deel van\u00A0stamboom\u00A036"},
    // Danish, Norwegian and Swedish keep a day's "den" after a preposition.
    {"Danish", "ALLGED.ged", "Han blev døbt før den 31. december 1997"},
    {"Danish", "TGC551.ged", "mellem den 31. december 1997 og den 1. februar"},
    {"Norwegian", "ALLGED.ged", "Han ble døpt før den 31. desember 1997"},
    {"Swedish", "ALLGED.ged", "Han döptes före den 31 december 1997"},
    // Danish and Norwegian say "som vist" once, not "som vist som en del"; Danish shows a family
    // in the tree ("i en del af stamtræ" reads as in a piece of it), as German does.
    {"Danish", "royal92.ged", "som vist i\u00A0stamtræ\u00A0368"},
    {"German", "royal92.ged", "wie in\u00A0Stammbaum\u00A0368 dargestellt"},
    {"Norwegian", "royal92.ged", "som vist i en del av\u00A0slektstre\u00A0368"},
    // Danish lays the dead to rest as "bisat", also after a cremation.
    {"Danish", "maximal70.ged", "John blev kremeret og blev bisat den 30. marts 2022."},
    // The introduction names a cousin's child with the words the book uses.
    {"Danish", "royal92.ged", "en fætters barn kaldes fætters søn eller fætters datter."},
    {"Swedish", "royal92.ged", "en kusins barn kallas kusins son eller kusins dotter."},
    {"Norwegian", "royal92.ged", "en fetters barn kalles fetters sønn eller fetters datter."},
    // The cousins' explanation sets a left-out verb off by a comma.
    {"Portuguese (Europe)", "royal92.ged", "os filhos destes, primos em segundo grau, e assim"},
    {"Portuguese (Brazil)", "royal92.ged", "os filhos destes, primos em segundo grau, e assim"},
    {"Spanish", "ALLGED.ged", "sus hijos, primos segundos, y así"},
    {"Catalan", "ALLGED.ged", "els seus fills, cosins segons, i així"},
    {"Italian", "ALLGED.ged", "i loro figli, cugini di secondo grado, e così via"},
    // Three spouses or more each take the verb's preposition.
    {"German", "royal92.ged", "und mit Maritta Berg"},
    {"Dutch", "royal92.ged", "en met Maritta Berg"},
    {"Danish", "royal92.ged", "og med Maritta Berg"},
    {"Swedish", "royal92.ged", "och med Maritta Berg"},
    {"Norwegian", "royal92.ged", "og med Maritta Berg"},
    // "1 DIV N" tells no divorce.
    {"English (UK)", "royal92.ged",
     "on 10 February 1840 in Chapel Royal, St. James Palace, England. They had nine children:"},
    // German: counts of greats as declined adjectives, the genitive on the word, a place run
    // on from its date in the index, a month's and an about-year's own words there.
    {"German", "royal92.ged", "Generation der 3-fachen Urgroßeltern"},
    {"German", "royal92.ged", "(Ehefrau des 8-fachen Urgroßvaters"},
    {"German", "royal92.ged", "(5-fache Urenkelin von Charlemagne)"},
    {"German", "royal92.ged", "Gerberge heiratete ihren Großonkel 4. Grades"},
    {"German", "royal92.ged", "am 16. September in Vincennes, France."},
    {"German", "royal92.ged", "Sie hatten fünfzehn Kinder:"},
    {"German", "royal92.ged", "Bruder des Vaters."},
    {"German", "royal92.ged", "Sohn der Tochter der Tochter des Sohns."},
    {"German", "EnglishTudorRoyalFamily.ged",
     "Sie ist nicht mehr am Leben und wurde in Austin Friars, London beigesetzt."},
    {"German", "royal92.ged", "William bekam eine Tochter:"},
    {"German", "EnglishTudorRoyalFamily.ged", "Thomas starb um den 3. September 1571."},
    {"German", "events.ged", "Sie hatten einen Sohn und nahmen sich eines weiteren Kindes an:"},
    {"German", "TGC551.ged", "Teresa sorgte als Mutter für einen Sohn:"},
    {"German", "bullinger.ged",
     "Betty war zweimal verheiratet, einmal mit Eugene Elsworth Forsberg"},
    // German: a cousin removed three and more generations takes one "Ur" for each generation
    // past the great-uncle's, up and down; one of unknown sex is named by both nouns whole.
    {"German", "Harry_Potter.ged", "(Urgroßonkel/Urgroßtante 2. Grades"},
    {"German", "Harry_Potter.ged", "(Ehepartner des Urgroßonkels/der Urgroßtante 2. Grades"},
    {"German", "bullinger.ged", "(Ururgroßnichte 6. Grades von Ludwig)"},
    {"German", "bullinger.ged", "(3-fache Urgroßtante 2. Grades von Ludwig)"},
    {"German", "royal92.ged", "(4-facher Urgroßneffe 4. Grades"},
    {"German", "royal92.ged", "(Ehemann der 3-fachen Urgroßnichte 4. Grades"},
    // The adverb of "indirekt verwandt" is declined as the noun's adjective.
    {"German", "royal92.ged", "Charlotte heiratete ihren indirekten Verwandten, Leopold_I"},
    {"German", "royal92.ged", "Louis heiratete seine indirekte Verwandte, Frederica"},
    {"German", "EnglishTudorRoyalFamily.ged", "(ihrem indirekten Verwandten)"},
    {"German", "royal92.ged", "(seiner indirekten Verwandten)"},
    // Italian: a partner of another generation is named through the parent and the cousin the
    // path passes, each in its own sex.
    {"Italian", "royal92.ged", "Frederica sposò il cugino di sua madre, Paul_I Oldenburg"},
    {"Italian", "royal92.ged", "Philip sposò la figlia del suo cugino di secondo grado"},
    // German: the name after "Zu" is a dative, its title too.
    {"German", "royal92.ged", "Zu Herrn von_Merenberg ist außerdem Folgendes verzeichnet"},
    // Dutch: the spouse before the relative, the by-marriage adjective before its word.
    {"Dutch", "royal92.ged", "(echtgenote van de achter-achter-achterkleinzoon"},
    {"Dutch", "royal92.ged", "(aangetrouwde tante"},
    {"Dutch", "royal92.ged",
     "werd op 2 november 1767 in Buckingham House, London, England als zoon van George_III "
     "Hanover"},
    {"Dutch", "royal92.ged", "op 16 september in Vincennes, France."},
    {"Dutch", "royal92.ged", "Vader van de vader van de vader."},
    {"Dutch", "royal92.ged", "zoals afgebeeld in\u00A0stamboom\u00A012."},
    {"Dutch", "EnglishTudorRoyalFamily.ged",
     "Alexander leeft niet meer en werd in Cambuskenneth ter aarde besteld."},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Thomas was werkzaam."},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "(zijn indirecte verwant)"},
    {"Dutch", "kennedy.ged", "(halfbroer van Jacqueline Lee Bouvier)"},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Thomas overleed omstreeks 3 september 1571."},
    {"Dutch", "TGC551.ged", "Teresa zorgde als moeder voor"},
    {"Dutch", "bullinger.ged",
     "Betty was tweemaal getrouwd, een keer met Eugene Elsworth Forsberg"},
    // Dutch counts a far cousin's "achter"s and keeps one, as its counted uncles do.
    {"Dutch", "royal92.ged", "(10x achterneef van de stamoudgrootvader"},
    {"Dutch", "royal92.ged", "(15x achternicht van de stamvader"},
    {"Dutch", "kennedy.ged",
     "De tekst beschrijft de personen een voor een, generatie na generatie."},
    // Swedish, Danish, Norwegian: no comma between a birth's date and place, the event word
    // heading an index entry, the reflexive in brackets, great-uncles named as ancestors.
    {"Swedish", "royal92.ged",
     "föddes den 2 november 1767 i Buckingham House, London, England, son till George_III "
     "Hanover"},
    {"Swedish", "royal92.ged", "Död: Charles_V the_Wise (okänd)"},
    {"Swedish", "royal92.ged", "den 16 september i Vincennes, France."},
    {"Swedish", "royal92.ged", "(sin kusin)"},
    {"Swedish", "royal92.ged", "föddes som dotter till William (okänd)"},
    {"Swedish", "events.ged", "De fick en son och tog hand om ytterligare ett barn:"},
    {"Swedish", "TGC551.ged", "Teresa tog som mor hand om en son:"},
    {"Swedish", "EnglishTudorRoyalFamily.ged", "Thomas dog omkring den 3 september 1571."},
    {"Swedish", "bullinger.ged", "Betty var gift två gånger, en gång med Eugene Elsworth Forsberg"},
    {"Swedish", "royal92.ged", "som visas i\u00A0släktträd\u00A035."},
    {"Swedish", "EnglishTudorRoyalFamily.ged",
     "Alexander är inte längre i livet och jordfästes i Cambuskenneth."},
    {"Swedish", "kennedy.ged",
     "deras barn sysslingar, därefter bryllingar, pysslingar och så vidare."},
    {"Danish", "royal92.ged",
     "blev født den 2. november 1767 i Buckingham House, London, England, søn af George_III "
     "Hanover"},
    {"Danish", "royal92.ged", "Død: Charles_V the_Wise (ukendt)"},
    {"Danish", "royal92.ged", "Fødsel: Son (ukendt)"},
    {"Danish", "royal92.ged", "(Victorias 4x tipoldeonkel"},
    {"Danish", "royal92.ged", "(Victorias 13x tipoldemor"},
    {"Danish", "royal92.ged", "blev født som datter af William (ukendt)"},
    {"Danish", "royal92.ged", "4x tipoldeforældrenes generation"},
    {"Danish", "EnglishTudorRoyalFamily.ged", "Thomas døde omkring den 3. september 1571."},
    {"Danish", "events.ged", "De fik en søn og tog sig af endnu et barn:"},
    {"Danish", "bullinger.ged", "Betty var gift to gange, en gang med Eugene Elsworth Forsberg"},
    {"Danish", "royal92.ged", "som vist i\u00A0stamtr\u00E6\u00A035."},
    {"Norwegian", "royal92.ged",
     "ble født den 2. november 1767 i Buckingham House, London, England, sønn av George_III "
     "Hanover"},
    {"Norwegian", "royal92.ged", "Død: Charles_V the_Wise (ukjent)"},
    {"Norwegian", "royal92.ged", "oldeonkel"},
    {"Norwegian", "royal92.ged", "Denne familien er vist som"},
    {"Norwegian", "royal92.ged", "(Victorias oldefars fetter"},
    {"Norwegian", "royal92.ged", "(Victorias 4x tippoldefar"},
    {"Norwegian", "royal92.ged", "(Victorias 15x stetippoldemor"},
    {"Norwegian", "royal92.ged", "ble født som datter av William (ukjent)"},
    {"Norwegian", "events.ged", "De fikk en sønn og tok seg av enda et barn:"},
    {"Norwegian", "EnglishTudorRoyalFamily.ged", "Thomas døde omkring den 3. september 1571."},
    {"Norwegian", "bullinger.ged",
     "Betty var gift to ganger, en gang med Eugene Elsworth Forsberg"},
    {"Norwegian", "kennedy.ged",
     "I 55 av disse familiene finnes det barn i rapporten, i gjennomsnitt 2,3 barn per familie."},
    // Dutch names a relative of another generation than the cousin through the cousin, in the
    // entries and in the introduction.
    {"Dutch", "royal92.ged", "(zoon van de nicht"},
    {"Dutch", "royal92.ged", "(neef van de overgrootvader"},
    {"Dutch", "kennedy.ged",
     "het kind van een neef is de zoon of dochter van de neef, de neef van een ouder de neef van "
     "de vader of moeder."},
    // Dutch step ancestors, named as the direct line is.
    {"Dutch", "royal92.ged", "(stiefedelgrootmoeder"},
    {"Dutch", "bullinger.ged", "(stiefoudgrootmoeder van Ludwig"},
    // Dutch names a partner of another generation through the cousin, the possessive with the
    // cousin's kin.
    {"Dutch", "royal92.ged", "Elizabeth_II trouwde met de achterneef van haar vader, Philip"},
    {"Dutch", "royal92.ged", "Philip trouwde met de dochter van zijn achterneef, Elizabeth_II"},
    // Dutch: the date and the place of a marriage before the partner.
    {"Dutch", "kennedy.ged",
     "trouwde op 19 juli 1986 in Centerville, Barnstable County, MA, USA, met Caroline Bouvier "
     "Kennedy"},
    {"Dutch", "bullinger.ged", "trouwde op 4 maart 1995 met Kristine Marie Bullinger"},
    // German, Dutch and the Nordic languages: the verb straight after an opening age, the
    // Nordic ages of "from", a family drawn as part of another's tree, the Dutch niece of a
    // partner without a great, the Norwegian sibling's great-grandchild.
    {"German", "gramps-sample.ged", "Im Alter von 23 Jahren wurde er Software Engineer."},
    {"German", "gramps-sample.ged", "in Reno, Washoe Co., NV, im Jahr 1959"},
    {"Dutch", "gramps-sample.ged", "23 jaar oud werd hij Software Engineer."},
    {"Swedish", "gramps-sample.ged", "23 år gammal blev han Software Engineer."},
    {"Swedish", "gramps-sample.ged", "från omkring 18 års ålder, utbildades han"},
    {"Danish", "gramps-sample.ged", "fra omkring 18-årsalderen, blev han uddannet"},
    {"Dutch", "royal92.ged", "Alexander_I trouwde met zijn oomzegster, Sybil"},
    {"Swedish", "royal92.ged", "som visas som en del av\u00A0släktträd\u00A0368."},
    {"Danish", "royal92.ged", "Denne familie er vist som en del af\u00A0stamtræ\u00A0368."},
    {"Norwegian", "royal92.ged", "Denne familien er vist som en del av\u00A0slektstre\u00A0368."},
    {"Norwegian", "royal92.ged", "(William_IVs 3x tippoldenevø)"},
    {"Norwegian", "royal92.ged", "(Victorias 12x tippoldetante"},
    // A great-uncle or great-aunt of unknown sex keeps both words.
    {"Norwegian", "royal92.ged", "(Victorias 23x tippoldeonkel/-tante"},
    {"Norwegian", "royal92.ged", "3x tippoldeforeldrenes generasjon"},
    // Swedish, Danish, Norwegian: an age known only as a bound below, "yngre än 50 år" (not
    // "under 50 år gammal"), the qualifier kept beside a partner's age too.
    {"Swedish", "royal92.ged", "Isabella dog före oktober 1382, yngre än 51 år, i London."},
    {"Danish", "royal92.ged", "Isabella døde før oktober 1382, yngre end 51 år, i London."},
    {"Norwegian", "royal92.ged", "Isabella døde før oktober 1382, yngre enn 51 år, i London."},
    {"Swedish", "royal92.ged", "gifte sig med Cicely (okänd)[\u200E1253], yngre än 19 år, före"},
    // Danish keeps its reflexive after an engagement's lead when the husband's age is unknown;
    // an estimate's adverb before its date; a month of no year "about May", never "in about".
    {"Danish", "kennedy.ged",
     "Efter forlovelsen i 1942 giftede Hugh D. Auchincloss sig med Janet Norton Lee"},
    {"Swedish", "kennedy.ged", "Therese dog uppskattningsvis omkring 1815."},
    {"Danish", "kennedy.ged", "Therese døde anslået omkring 1815."},
    {"Norwegian", "kennedy.ged", "Therese døde anslagsvis omkring 1815."},
    {"Swedish", "EnglishTudorRoyalFamily.ged",
     "Död: Alice Chaucer, Duchess of Suffolk[\u200E298] omkring maj i Ewelme"},
    {"Danish", "EnglishTudorRoyalFamily.ged",
     "Død: Alice Chaucer, Duchess of Suffolk[\u200E298] omkring maj i Ewelme"},
    {"German", "EnglishTudorRoyalFamily.ged",
     "Tod von Alice Chaucer, Duchess of Suffolk[\u200E298] um Mai in Ewelme"},
    // German and Dutch: a source's citing people under their own label, "see" before a note
    // that applies, an estimate's adverb before the date, a period with no end, the place and
    // date of an adoption, a bar mitzvah and a divorce before the verb that closes the clause.
    {"German", "TGC551.ged", "Angeführt bei: Joseph le Torture Jr."},
    {"German", "TGC551.ged", "Seite 42.  Primärer Beleg.  Siehe Anmerkung 24."},
    {"German", "kennedy.ged", "Therese starb schätzungsweise um 1815."},
    {"German", "TGC551.ged", "Ab dem 31. Dezember 1997 wurde er in The place Bar Mizwa."},
    {"German", "TGC551.ged", "1997 wurde er von Teresa Mary Caregiver"},
    {"German", "TGC551.ged", "in The place adoptiert, wie in"},
    {"German", "TGC551.ged",
     "Sie ließen sich am 31. Dezember 1997, 42 Jahre und 3 Tage bzw. 42 Monate alt, in The "
     "place scheiden."},
    {"German", "kennedy.ged",
     "und sie wurden im Jahr 1938, etwa 47 Jahre bzw. etwa 30 Jahre alt, geschieden"},
    {"German", "kennedy.ged", "und die Ehe wurde für nichtig erklärt."},
    {"Dutch", "TGC551.ged", "Vermeld bij: Joseph le Torture Jr."},
    {"Dutch", "TGC551.ged", "blz. 42.  Primair bewijs.  Zie Aantekening 24."},
    {"Dutch", "kennedy.ged", "Therese overleed naar schatting omstreeks 1815."},
    {"Dutch", "TGC551.ged", "Vanaf 31 december 1997 deed hij Bar mitswa in The place."},
    {"Dutch", "TGC551.ged", "in The place geadopteerd, zoals afgebeeld in"},
    // German puts the relation after a spouse's name in the case of the name ("mit ...
    // (ihrem Cousin)"); Dutch heads a generation of the direct line as its people are named.
    {"German", "EnglishTudorRoyalFamily.ged", "Henry Stuart Lord Darnley[\u200E10] (ihrem Cousin)"},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Generatie van de overgrootouders"},
    {"Dutch", "royal92.ged", "Generatie van de oudbetovergrootouders"},
    // A count of times in digits stands apart as the spelling asks; in words, as one.
    {"German", "EnglishTudorRoyalFamily.ged", "Henry Carey[\u200E38] (3-mal)"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "Henry Carey[\u200E38] (3-krát)"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "Henry Carey[\u200E38] (3krát)"},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Henry Carey[\u200E38] (3 maal)"},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Mary was driemaal getrouwd."},
    // A recorded age below a bound as the dated ones read; Norwegian verbs in their own
    // spelling (not the Danish "adopteret", "tog", "gik"); a rite in small letters inside a
    // sentence; a branch of unconnected people named after a colon (not "uten slektsbånd til
    // X", which says they are unrelated to X).
    {"Swedish", "assess.ged", "Han dog år 1910, yngre än 60 år."},
    {"Norwegian", "assess.ged", "Han døde i 1911, over 59 år gammel."},
    {"Norwegian", "assess.ged", "I 1800 ble han adoptert."},
    {"Norwegian", "assess.ged", "I 1800 tok han eksamen."},
    {"Norwegian", "assess.ged", "I 1800 gikk han av med pensjon."},
    {"Danish", "assess.ged", "I 1800 blev han bar mitzva."},
    {"Swedish", "assess.ged", "PERSONER UTAN SLÄKTBAND: 02-ANUL (ANNULMENT) HUSBAND"},
    {"Norwegian", "assess.ged", "PERSONER UTEN SLEKTSBÅND: 02-ANUL (Annulment) Husband"},
    // Every language: an age in a list of further facts closes with a comma before the place,
    // as in the narrative.
    {"Swedish", "TGC551.ged",
     "Religion: Religion den 31 december 1997, 32 år gammal, i The place;"},
    {"Danish", "TGC551.ged", "den 31. december 1997, 32 år gammel, i The place;"},
    {"English (UK)", "TGC551.ged", "on 31 December 1997, aged 32 years, in The place;"},
    // Swedish counts a child of unknown sex among siblings and cousins ("pyssling", not
    // "farfars farfars brors barns sondotters son"); one known age at death in the singular.
    {"Swedish", "Harry_Potter.ged", "TOM MARVOLO RIDDLE (Harrys pyssling[\u200E*25])"},
    {"Swedish", "Harry_Potter.ged", "MARIUS BLACK (Ginevras farmors kusin)"},
    {"Swedish", "child_years.ged",
     "Åldern vid döden är känd för en person, Emil Stone[\u200E3], som dog 47 år gammal."},
    {"Danish", "child_years.ged", "Alderen ved døden kendes for én person, Emil Stone[\u200E3]"},
    // A name of unknown surname owns a relative without its mark ("(ukendt)s oldesøn").
    {"Danish", "royal92.ged", "(Frederick_I of_Wurttembergs oldesøn)"},
    {"Swedish", "royal92.ged", "Alfonso_XIII:s farmors pyssling"},
    // Swedish counts a line of ancestors from ten generations up; a nearer one keeps its words.
    {"Swedish", "royal92.ged", "(Victorias anfader i 67:e generationen"},
    {"Swedish", "royal92.ged", "(Victorias anfaders bror i 11:e generationen"},
    {"Swedish", "royal92.ged", "(Victorias anmoders kusin i 10:e generationen"},
    {"Swedish", "royal92.ged", "(Victorias farfars farfars farmors morfars farbror"},
    {"Swedish", "bullinger.ged", "(Ludwig Hans Herrman Bullingers anfader i 10:e generationen"},
    {"English (UK)", "royal92.ged", "(Frederick_I of_Wurttemberg's wife)"},
    // The Norwegian spouse of a sibling's descendant: "tipp-tippoldenieses", not "-oldegrand-".
    {"Norwegian", "royal92.ged", "(William_IVs tipp-tippoldenieses ektemann)"},
    // The genitive of a numeral set off: Swedish "Karl XII:s", Danish "Christian IV's"; the
    // Swedish abbreviation "Sr:s" (Norwegian writes "Olav Vs").
    {"Danish", "royal92.ged", "(William_IV's nevø)"},
    {"Swedish", "gramps-sample.ged", "(Gustaf Smith Sr:s bror)"},
    // A name in x or z takes the apostrophe of a name in s ("Beatrix' far", never "Beatrixs").
    {"Swedish", "royal92.ged", "(Beatrix' far)"},
    {"Norwegian", "assess.ged", "01-Same-Sex' generasjon"},
    // A branch's root after a colon ("nicht verbunden von" reads as "not connected by"); an age
    // in a list set off before the place, as every language's sentences set it.
    {"German", "assess.ged",
     "NICHT VERBUNDENE PERSONEN: 02-ANUL (Annulment) Husband Event Dictionary"},
    {"Dutch", "assess.ged",
     "PERSONEN ZONDER VERWANTSCHAP: 02-ANUL (Annulment) Husband Event Dictionary"},
    {"German", "TGC551.ged",
     "Sozialversicherungsnummer: 6942 am 31. Dezember 1997, im Alter von 32 Jahren, in The place;"},
    {"Dutch", "TGC551.ged", "(PHYS) op 31 december 1997, 32 jaar oud, in The place;"},
    {"English (US)", "TGC551.ged",
     "Social Security number: 6942 on 31 December 1997, aged 32 years, in The place;"},
    // A stage of life is what the partner was, as the noun it is: never "als Säugling alt".
    {"German", "TGC551.ged", "als Joseph 42 Jahre alt war und Mary ein Säugling war;"},
    {"Dutch", "TGC551.ged", "toen Joseph 42 jaar was en Mary een zuigeling was;"},
    // Czech, Slovak, Polish: sons and daughters counted, the pronoun left to the verb, a
    // relative in brackets in the nominative, the Polish genitive after its word; a Polish
    // spouse's relative in the case of the spouse ("z Anną (swoją kuzynką)"), after the name
    // it follows, its removal in brackets where it ends the sentence.
    {"Czech", "royal92.ged", "Měli dva syny:"},
    {"Czech", "royal92.ged", "Měli dvě dcery:"},
    {"Czech", "royal92.ged", "(jeho nepřímá příbuzná)"},
    {"Czech", "royal92.ged", "(praprapradědeček osoby Diana Frances Spencer)"},
    {"Czech", "royal92.ged", "(strýc Anne Boleyn)"},
    {"Czech", "royal92.ged", "se narodil dne 2. listopadu 1767 v Buckingham House"},
    {"Czech", "royal92.ged",
     "Frederica uzavřela sňatek s osobou Frederick Hanover[\u200E905], svým bratrancem 3. "
     "stupně."},
    {"Slovak", "royal92.ged", "Mali dvoch synov:"},
    {"Slovak", "royal92.ged", "Mali dve dcéry:"},
    {"Slovak", "royal92.ged", "(jeho sesternica)"},
    {"Slovak", "royal92.ged", "(privydatá teta Anne Boleyn)"},
    {"Slovak", "royal92.ged",
     "Frederica uzavrela manželstvo s osobou Frederick Hanover[\u200E905], svojím bratrancom 3. "
     "stupňa."},
    {"Slovak", "royal92.ged", "dňa 16. septembra v mieste Vincennes, France."},
    {"Polish (Prototype)", "royal92.ged", "Mieli dwie córki:"},
    {"Polish (Prototype)", "royal92.ged", "Mieli trzech synów:"},
    {"Polish (Prototype)", "royal92.ged", "(żona prawnuka Charlemagne'a)"},
    // Polish names a sibling's grandchild by the sibling, and a step-ancestor as the step-parent
    // of the ancestor one generation nearer.
    {"Polish (Prototype)", "royal92.ged", "(mąż wnuczki siostry Anne)"},
    {"Polish (Prototype)", "bullinger.ged", "(wnuk brata Ingrid)"},
    {"Polish (Prototype)", "royal92.ged", "(macocha ojca Mathilde)"},
    {"Polish (Prototype)", "royal92.ged", "(macocha 5x pradziadka Alfonsa_XIII)"},
    // A name in a said -ee declines as an adjective.
    {"Polish (Prototype)", "bullinger.ged", "jako córka Lee'ego Fredlunda D."},
    {"Polish (Prototype)", "royal92.ged", "(swoją kuzynką)"},
    {"Polish (Prototype)", "royal92.ged", "(swoim kuzynem, różnica jednego pokolenia)"},
    {"Polish (Prototype)", "royal92.ged", "Frederica poślubiła Fredericka Hanovera"},
    {"Polish (Prototype)", "royal92.ged", ", swojego kuzyna 3. stopnia."},
    {"Polish (Prototype)", "royal92.ged", ", swojego kuzyna (różnica jednego pokolenia)."},
    {"Polish (Prototype)", "royal92.ged", "dnia 16 września w miejscowości Vincennes, France."},
    // Czech, Slovak, Polish: an index of dates headed by the event word, the further facts
    // introduced by the pronoun, "pra" written solid and counted past three, the affinal
    // adjective, the Polish sister's son, places and addresses by their carriers.
    {"Czech", "royal92.ged", "Narození: Charles Martel"},
    {"Czech", "royal92.ged", "O něm je dále zaznamenáno toto.  Titul: Prince."},
    {"Czech", "royal92.ged", "(Victoriin 8x pradědeček"},
    {"Czech", "royal92.ged", "(Victoriina přivdaná teta"},
    {"Slovak", "royal92.ged", "Narodenie: Eleanor of_Provence"},
    {"Slovak", "royal92.ged", "O ňom je ďalej zaznamenané toto.  Titul: Prince."},
    {"Slovak", "royal92.ged", "(Victoriin priženený 14x prastrýko"},
    {"Polish (Prototype)", "royal92.ged", "Urodzenie: Charles Martel"},
    {"Polish (Prototype)", "royal92.ged",
     "O nim zapisano ponadto następujące informacje.  Tytuł: Prince."},
    {"Polish (Prototype)", "royal92.ged", "(żona siostrzeńca Anne)"},
    {"Polish (Prototype)", "royal92.ged", "(ciotka powinowata"},
    {"Polish (Prototype)", "royal92.ged", "(8x pradziadek"},
    // A family tree named after "see" and "shown in" with the article the language gives it;
    // the Italian euphonic d; European Portuguese in its spelling since 1990.
    {"Spanish", "royal92.ged", "Véase el Árbol genealógico\u00A01."},
    {"Spanish", "royal92.ged", "Esta familia aparece en el\u00A0Árbol genealógico\u00A02."},
    {"Catalan", "royal92.ged", "Vegeu l'Arbre genealògic\u00A01."},
    {"Catalan", "royal92.ged", "Aquesta família apareix a l'Arbre genealògic\u00A02."},
    {"Portuguese (Europe)", "royal92.ged", "Ver a Árvore genealógica\u00A01."},
    {"Portuguese (Europe)", "royal92.ged",
     "Esta família aparece na\u00A0Árvore genealógica\u00A02."},
    {"Portuguese (Europe)", "royal92.ged", "Foi batizado a 4 de agosto de 1982 em Music Room"},
    {"Italian", "royal92.ged", "Questa famiglia compare nell'Albero genealogico\u00A02."},
    {"Italian", "royal92.ged", "Louise morì il 20 marzo 1926, all'età di 74 anni, ad Amalienborg."},
    {"Italian", "royal92.ged", "50. Philip Mountbatten ed Elizabeth_II Alexandra Mary Windsor"},
    {"French", "royal92.ged", "Voir l'Arbre généalogique\u00A01."},
    // Czech, Slovak, Polish: a path and a spouse's relative as genitives after the word they
    // belong to, the root's possessive adjective in the genitive, a branch's root after a colon.
    {"Czech", "royal92.ged", "Sestra matky otce otce otce otce otce."},
    {"Czech", "royal92.ged", "(manžel Victoriiny sestřenice 3. stupně"},
    {"Czech", "royal92.ged", "(manželka Victoriina pravnuka"},
    {"Czech", "royal92.ged", "151. NEPŘÍBUZNÉ OSOBY: Charlemagne (příjmení neznámé)"},
    {"Slovak", "royal92.ged", "Sestra matky otca otca otca otca otca."},
    {"Slovak", "royal92.ged", "(manželka Victoriinho pravnuka"},
    {"Slovak", "royal92.ged", "(manžel Victoriinej sesternice 3. stupňa"},
    {"Polish (Prototype)", "royal92.ged", "Siostra matki ojca ojca ojca ojca ojca."},
    {"Polish (Prototype)", "royal92.ged", "(żona kuzyna 3. stopnia"},
    {"Polish (Prototype)", "royal92.ged",
     "151. OSOBY NIESPOKREWNIONE: Charlemagne (nazwisko nieznane)"},
    // A residence without a place listed as a fact; the Catalan elision before a silent h; the
    // Spanish day's article; the introductions' wording; a dual year written with a hyphen.
    {"English (US)", "bullinger.ged",
     "The following is also recorded for Heinrich.  Residence in 1914, aged about 43 years."},
    {"Spanish", "bullinger.ged", "De Heinrich consta además lo siguiente.  Residencia en 1914"},
    {"Catalan", "bullinger.ged", "De Heinrich consta a més el següent.  Residència el 1914"},
    {"Catalan", "bullinger.ged", "(avi de Helga) va néixer el 7 d'octubre de 1870"},
    {"Spanish", "royal92.ged", "antes del 8 de julio de 1332, con menos de 55 años, en Amesbury."},
    {"Spanish", "royal92.ged", "hacia el 23 de abril de 1151"},
    {"Spanish", "kennedy.ged", "El texto describe a las personas una por una, generación tras"},
    {"Portuguese (Brazil)", "kennedy.ged", "Sabe-se a idade ao morrer de 72 pessoas; em média"},
    {"Portuguese (Europe)", "kennedy.ged", "Conhece-se a idade à morte de 72 pessoas; em média"},
    {"Portuguese (Brazil)", "kennedy.ged", "remete à entrada dessa pessoa."},
    {"English (US)", "EnglishTudorRoyalFamily.ged", "before 1 January 1561/62."},
    {"English (UK)", "EnglishTudorRoyalFamily.ged", "She died on 2 March 1618/19."},
    // Czech, Slovak: a month after its day in the case of the preposition; Polish: a new
    // occupation with "jako" and the nominative.
    {"Czech", "EnglishTudorRoyalFamily.ged", "před 3. červencem 1494"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "mezi 21. zářím 1397 a 30. říjnem"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "pred 3. júlom 1494"},
    {"Polish (Prototype)", "kennedy.ged", "Arnold zaczął pracować jako Actor."},
    // French and Catalan index entries elide "de" before a name; French cousins counted as the
    // entries count them; the article of a day after "entre" in the index of dates.
    {"Catalan", "kennedy.ged", "Naixement d'Alexander G. Crawford"},
    {"French", "royal92.ged", "Décès d'Elizabeth"},
    {"French", "royal92.ged", "son cousin germain, "},
    {"French", "kennedy.ged", "entre le 30 janvier 1727 et le 30 janvier 1728."},
    {"Spanish", "kennedy.ged", "entre el 30 de enero de 1727 y el 30 de enero de 1728."},
    {"Portuguese (Europe)", "kennedy.ged", "entre 30 de janeiro de 1727 e 30 de janeiro de 1728."},
    // A birth with neither date nor place: the parents follow the relation, with no bare verb.
    {"French", "EnglishTudorRoyalFamily.ged",
     "voir Descendance), fille de Charles Stuart Earl of Lennox"},
    {"Italian", "EnglishTudorRoyalFamily.ged",
     "vedi Discendenza), figlia di Charles Stuart Earl of Lennox"},
    {"Portuguese (Europe)", "EnglishTudorRoyalFamily.ged",
     "ver Descendência), filha de Charles Stuart Earl of Lennox"},
    {"English (UK)", "kennedy.ged",
     "This section shows, step by step, how each of the direct relations in this report is "
     "related to Joseph Patrick Kennedy."},
    // A month with a vowel first after the Italian and Catalan article; a French removal in
    // brackets closes without its comma.
    {"Italian", "EnglishTudorRoyalFamily.ged", "nacque nell'aprile 1541, a Falkland"},
    {"Catalan", "EnglishTudorRoyalFamily.ged", "va néixer l'abril de 1541, a Falkland"},
    {"French", "royal92.ged", "(son cousin germain, à une génération d'écart)"},
    // Czech, Slovak, Polish: months heading the anniversaries in the nominative; a Polish name
    // declined up to its particle or title.
    {"Czech", "royal92.ged", "PROSINEC"},
    {"Slovak", "royal92.ged", "DECEMBER"},
    {"Polish (Prototype)", "royal92.ged", "GRUDZIEŃ"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "Była w związku małżeńskim z Henrym Greyem Duke of Suffolk"},
    // A parent's earlier spouse, widowed or divorced, is "former", not "ex-".
    {"English (US)", "royal92.ged", "(Victoria's mother's former husband"},
    {"Spanish", "royal92.ged", "(anterior esposo de la madre"},
    // Czech, Slovak: a child of one parent named without the plural "of parents"; Slovak
    // counts of times written as one word.
    {"Czech", "royal92.ged", "jako dcera osoby Richard Wellesley"},
    {"Slovak", "royal92.ged", "ako dcéra osoby Richard Wellesley"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "bola trikrát v manželstve"},
    // Czech, Slovak, Polish: sentences of the introduction, the narrative, the index of dates
    // and the paths read through in royal92.
    {"Czech", "royal92.ged",
     "Počet rodin, jejichž děti se ve zprávě objevují: 971, v průměru 2,1 dítěte na rodinu."},
    {"Czech", "royal92.ged", "Počet osob se známým věkem při úmrtí: 1282; průměrný věk při"},
    {"Slovak", "royal92.ged", "Počet osôb so známym vekom pri úmrtí: 1282; priemerný vek pri"},
    {"Czech", "royal92.ged",
     "U mužů činil průměr 49,2 roku (známo u 704), u žen 52,9 roku (známo u 578)."},
    {"Czech", "royal92.ged", "Vyprávění popisuje jednotlivé osoby postupně, generaci po generaci."},
    {"Czech", "royal92.ged",
     "Osoba, která uzavřela sňatek vícekrát, se v rodokmenech objevuje s každým ze svých "
     "partnerů."},
    {"Czech", "royal92.ged", "Manžel dcery dcery."},
    {"Czech", "royal92.ged", "Isabella zemřela dne 29. listopadu 1989, ve věku asi 27 let."},
    {"Czech", "royal92.ged", "Byla pohřbena dne 2. prosince 1989 v místě Grunau, Austria."},
    {"Slovak", "royal92.ged",
     "V 971 z týchto rodín sa v správe objavujú deti, v priemere 2,1 dieťaťa na rodinu."},
    {"Slovak", "royal92.ged",
     "U mužov bol priemer 49,2 roka (známy u 704 mužov), u žien 52,9 roka (známy u 578 žien)."},
    {"Slovak", "royal92.ged",
     "Rozprávanie opisuje jednotlivé osoby postupne, generáciu po generácii."},
    {"Slovak", "royal92.ged", "Manžel dcéry dcéry."},
    {"Slovak", "royal92.ged",
     "Augusta zomrela dňa 11. apríla 1921, vo veku 62 rokov, v mieste Haus Doorn, Netherlands."},
    {"Slovak", "royal92.ged",
     "Bola pochovaná v novembri 1936 v mieste Tatoi, Near Athens, Greece."},
    {"Slovak", "royal92.ged", "Úmrtie: Edmund_I the_Elder"},
    // Polish counts its nouns in three forms: one, two to four, five and more.
    {"Polish (Prototype)", "royal92.ged",
     "W 971 rodzinach raport wymienia dzieci, średnio 2,1 na rodzinę."},
    {"Polish (Prototype)", "kennedy.ged",
     "Opisuje 208 osób (115 mężczyzn i 93 kobiety), należących do 75 rodzin."},
    {"Polish (Prototype)", "kennedy.ged", "Wiek w chwili śmierci jest znany dla 72 osób;"},
    {"Polish (Prototype)", "royal92.ged",
     "Tekst opisuje kolejno każdą osobę, pokolenie po pokoleniu."},
    {"Polish (Prototype)", "royal92.ged",
     "Każda osoba ma numer, a numer podany po imieniu i nazwisku odsyła do opisu tej osoby."},
    {"Polish (Prototype)", "royal92.ged", "Mąż córki córki."},
    {"Polish (Prototype)", "royal92.ged",
     "Augusta zmarła dnia 11 kwietnia 1921, w wieku 62 lat, w Haus Doorn, Netherlands."},
    {"Polish (Prototype)", "royal92.ged", "William_II był dwa razy w związku małżeńskim."},
    {"Polish (Prototype)", "royal92.ged", "Ślub: Edward the_Confessor"},
    // Czech, Slovak, Polish read through (gramps-sample, Harry_Potter): the verb before the
    // subject after an engagement, adopters after their carrier, no comma after an age alone,
    // years in the plural, the tree as a clause, a whole average with its decimal, a parent who
    // "had" children, a branch reached through a person, the uncle of the father's line.
    {"Czech", "gramps-sample.ged",
     "Po zasnoubení dne 5. října 1994 v místě San Francisco, San Francisco Co., CA uzavřel "
     "Edwin Michael Smith"},
    {"Czech", "gramps-sample.ged", "Eric byl adoptován osobami Lloyd Smith"},
    {"Czech", "gramps-sample.ged", "Ve věku 23 let začal pracovat jako Software Engineer."},
    {"Czech", "gramps-sample.ged", "Mezi lety 1979 a 1984, asi od věku 18 let, studoval"},
    {"Czech", "gramps-sample.ged", "Tuto rodinu ukazuje"},
    {"Czech", "gramps-sample.ged",
     "Hans byl dvakrát v manželství.  Byl v manželství s osobou Lillie Harriet Jones"},
    {"Czech", "gramps-sample.ged", "4. NEPŘÍMÍ PŘÍBUZNÍ přes osobu GUSTAF SMITH SR."},
    {"Czech", "gramps-sample.ged",
     "U mužů činil průměr 58,0 roku (známo u 9), u žen 76,0 roku (známo u 8)."},
    {"Czech", "Harry_Potter.ged", "Marvolo měl dvě děti:"},
    {"Slovak", "gramps-sample.ged",
     "Po zásnubách dňa 5. októbra 1994 v mieste San Francisco, San Francisco Co., CA uzavrel "
     "Edwin Michael Smith"},
    {"Slovak", "gramps-sample.ged", "Eric bol adoptovaný osobami Lloyd Smith"},
    {"Slovak", "gramps-sample.ged", "Vo veku 23 rokov začal pracovať ako Software Engineer."},
    {"Slovak", "gramps-sample.ged", "Medzi rokmi 1979 a 1984, asi od veku 18 rokov, študoval"},
    {"Slovak", "gramps-sample.ged", "Túto rodinu ukazuje"},
    {"Slovak", "gramps-sample.ged", "4. NEPRIAMI PRÍBUZNÍ cez osobu GUSTAF SMITH SR."},
    {"Slovak", "gramps-sample.ged",
     "U mužov bol priemer 58,0 roka (známy u 9 mužov), u žien 76,0 roka (známy u 8 žien)."},
    {"Slovak", "Harry_Potter.ged", "Marvolo mal dve deti:"},
    {"Polish (Prototype)", "gramps-sample.ged",
     "Po zaręczynach dnia 5 października 1994 w miejscowości San Francisco, San Francisco Co., "
     "CA Edwin Michael Smith"},
    {"Polish (Prototype)", "gramps-sample.ged",
     "W wieku 23 lat zaczął pracować jako Software Engineer."},
    {"Polish (Prototype)", "gramps-sample.ged", "Tę rodzinę przedstawia"},
    {"Polish (Prototype)", "gramps-sample.ged", "38. INGEMAN SMITH (stryj Gustafa)"},
    {"Polish (Prototype)", "gramps-sample.ged", "4. KREWNI POŚREDNI przez GUSTAFA SMITHA SR."},
    {"Polish (Prototype)", "gramps-sample.ged",
     "Martin zmarł między rokiem 1899 a 1905, w wieku około 71 lat, w kraju Sweden."},
    {"Polish (Prototype)", "gramps-sample.ged",
     "Został ochrzczony dnia 10 lipca 1996 w Community Presbyterian Church, Danville, CA."},
    {"Polish (Prototype)", "gramps-sample.ged", "Średnia wyniosła 58,0 roku dla mężczyzn"},
    {"Polish (Prototype)", "Harry_Potter.ged", "Marvolo miał dwoje dzieci:"},
    // Czech, Slovak, Polish read through (Harry_Potter, assess): a cousin once removed named by
    // the difference of a generation, a name in -ea in the genitive, an estimate's adverb
    // before its date, "about" a month without its year in the genitive (the index of dates).
    {"Czech", "Harry_Potter.ged", "rozdíl jedné generace) se narodil jako syn osoby Marvolo"},
    {"Czech", "assess.ged", "se narodil odhadem kolem roku 1901."},
    {"Czech", "assess.ged", "kolem února."},
    {"Slovak", "Harry_Potter.ged", "rozdiel jednej generácie) sa narodil ako syn osoby Marvolo"},
    {"Slovak", "assess.ged", "sa narodil odhadom okolo roku 1901."},
    {"Slovak", "assess.ged", "okolo februára."},
    {"Polish (Prototype)", "Harry_Potter.ged", "różnica jednego pokolenia) urodził się jako syn"},
    {"Polish (Prototype)", "Harry_Potter.ged", "i Dorei Black"},
    {"Polish (Prototype)", "assess.ged", "urodził się szacunkowo około roku 1901."},
    {"Polish (Prototype)", "assess.ged", "około lutego."},
    // The rite after a verb that takes it as its object; the end of a marriage continuing the
    // marriage's sentence.
    {"Czech", "assess.ged", "Roku 1800 absolvoval obřad bar micva."},
    {"Czech", "assess.ged", "Dictionary a manželství bylo prohlášeno za neplatné roku 1901."},
    {"Slovak", "assess.ged", "Roku 1800 absolvoval obrad bar micva."},
    {"Slovak", "assess.ged", "Dictionary a rozviedli sa roku 1901."},
    {"Polish (Prototype)", "assess.ged", "W roku 1800 obchodził uroczystość bar micwa."},
    {"Polish (Prototype)", "assess.ged", "Dictionary; później się rozwiedli w roku 1901."},
    // Czech and Slovak give each spouse of a list its own "s osobou" or "s".
    {"Czech", "royal92.ged", "], s osobou Anna Skarne"},
    {"Czech", "royal92.ged", "], s Annegret Thomssen"},
    {"Slovak", "royal92.ged", "], s osobou Helen of_Greece (priezvisko neznáme)"},
    // A source or a note that applies, as a whole sentence (Polish: "see", as a reference); a
    // title keeps its form in Polish.
    {"Czech", "EnglishTudorRoyalFamily.ged", "(Sňatek).  Pramen 5 se k tomu vztahuje."},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "(Sobáš).  Prameň 5 sa na to vzťahuje."},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "(Ślub).  Zob. Źródło 5."},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "syn Edwarda Seymoura Protector of"},
    // Pictures counted with their noun and verb, their owner in the genitive; a clitic before
    // the name after an opening date.
    {"Czech", "TGC551.ged", "Pět obrázků se týká osoby Standard GEDCOM Filelinks."},
    {"Czech", "TGC551.ged", "Dva obrázky se týkají osob "},
    {"Czech", "TGC551.ged", "Obrázek se týká tohoto pramene."},
    {"Czech", "TGC551.ged", "Roku 1997, ve věku asi 31 let, se Joe vystěhoval"},
    {"Slovak", "TGC551.ged", "Päť obrázkov sa týka osoby Standard GEDCOM Filelinks."},
    {"Slovak", "TGC551.ged", "Obrázok sa týka tohto prameňa."},
    {"Slovak", "TGC551.ged", "Roku 1997, vo veku asi 31 rokov, sa Joe vysťahoval"},
    {"Polish (Prototype)", "TGC551.ged", "Pięć obrazów dotyczy osoby Standard GEDCOM Filelinks."},
    {"Polish (Prototype)", "TGC551.ged", "Obraz dotyczy tego źródła."},
    {"Polish (Prototype)", "ALLGED.GED", "został adoptowany przez panią Adoptive mother"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "we Framlingham Castle"},
    // Czech and Slovak name an event's agency as an institution, a source's author as its
    // "autor".
    {"Czech", "TGC551.ged", "1997 u instituce Catholic Church na adrese A Church"},
    {"Slovak", "TGC551.ged", "1997 v inštitúcii Catholic Church na adrese A Church"},
    {"Polish (Prototype)", "bullinger.ged", "małżeńskim ze Steve'em"},
    // Finnish: the parents in the genitive before the child's essive, one parent alone too; the
    // tree a common noun; an index entry headed by its event word; a joined passive with its
    // object.
    {"Finnish", "kennedy.ged",
     "syntyi 7. marraskuuta 1977 paikassa Santa Fe, Santa Fe County, NM, USA, David Lee "
     "Townsendin"},
    {"Finnish", "kennedy.ged", "tyttärenä, kuten sukupuu"},
    {"Finnish", "royal92.ged", "syntyi Richard Wellesleyn"},
    {"Finnish", "royal92.ged", "Kuolema: Elizabeth Hanover"},
    // The age at a death follows the verb, before the date, with no commas.
    {"Finnish", "royal92.ged",
     "William kuoli 30-vuotiaana 28. elokuuta 1972 paikassa Near, Wolverhampton, England."},
    {"Finnish", "royal92.ged",
     "Isabella kuoli alle 51-vuotiaana ennen lokakuuta 1382 paikassa London"},
    // So does the age at a rite, and that of a sentence opening with its date.
    {"Finnish", "EnglishTudorRoyalFamily.ged",
     "sai kasteen noin 1-vuotiaana vuonna 1415 paikassa Haccombe"},
    {"Finnish", "EnglishTudorRoyalFamily.ged",
     "Vuonna 1397 hän oli noin 24-vuotiaana työssä paikassa Dover"},
    {"Finnish", "kennedy.ged",
     "Noin vuonna 1847 hän muutti noin 24-vuotiaana ulkomailta paikkaan Boston"},
    // Finnish "after" follows the date in the genitive, where "aikaisintaan" said "at the
    // earliest"; the relative of the sentence's subject takes the suffix alone in brackets
    // ("hänen" would name another owner).
    {"Finnish", "EnglishTudorRoyalFamily.ged",
     "Hän sai kasteen vuoden 1385 jälkeen paikassa Canterbury"},
    {"Finnish", "kennedy.ged", "Hänet haudattiin 25. huhtikuuta 1984 jälkeen paikassa Brookline"},
    {"Finnish", "royal92.ged", "kanssa (kuudennen polven serkkunsa)"},
    {"Finnish", "royal92.ged", "kanssa (serkkunsa tytär) ja myös"},
    {"Finnish", "EnglishTudorRoyalFamily.ged", "kanssa (epäsuora sukulaisensa)"},
    // Finnish names the spouses after a count of marriages "kerran" (one) and "muun muassa",
    // never "mukaan lukien ... kanssa".
    {"Finnish", "bullinger.ged",
     "Betty oli naimisissa kahdesti, kerran Eugene Elsworth Forsbergin"},
    {"Finnish", "royal92.ged", "Francis oli naimisissa kolme kertaa, muun muassa Sophian"},
    // A count of one known age takes the singular: "(1 känd)", "(1 kendt)", "(1 kjent)"; an
    // entry of a person is its section.
    {"Swedish", "LTERCR.GED", "91 år för männen (1 känd) och 91 år för kvinnorna (1 känd)."},
    {"Danish", "LTERCR.GED", "(1 kendt)"},
    {"Norwegian", "LTERCR.GED", "(1 kjent)"},
    {"Swedish", "kennedy.ged", "numret efter ett namn hänvisar till personens eget avsnitt."},
    // Danish names a last child of unknown sex with the generic words, never "sønnesøns barn".
    {"Danish", "TGC551.ged", "(Charlies oldebarn"},
    {"Danish", "bullinger.ged", "(Ludwigs 2x tipoldefars brors 4x tipoldebarn)"},
    {"Finnish", "EnglishTudorRoyalFamily.ged",
     "Alexander ei ole enää elossa, ja hänet saatettiin hautaan paikassa Cambuskenneth."},
    // Finnish descendants' generations repeat the children ("iso" goes upwards only); adopters
    // and a name's own stop in the genitive.
    {"Finnish", "EnglishTudorRoyalFamily.ged", "Lastenlastenlasten sukupolvi"},
    {"Finnish", "gramps-sample.ged", "Lars tuli Eric Lloyd Smithin"},
    {"Finnish", "gramps-sample.ged", "Gustaf Smith Sr:n"},
    // An abbreviation's full stop falls before the colon of its ending.
    {"Finnish", "bullinger.ged", "(Joh:n is\u00E4)"},
    {"Finnish", "kennedy.ged", "] arviolta noin vuonna 1815."},
    // Finnish names the subject and a branch's root in the genitive where it owns what follows
    // (were "henkilön X kautta", "sukua henkilölle X"), a capital name with a capital ending;
    // a family shown by its tree; no comma between a birth's date and the parents; one adopter
    // in the genitive; an abbreviation apart from its year.
    {"Finnish", "EnglishTudorRoyalFamily.ged", "6. MUUT SUKULAISET ELIZABETH YORKIN[128] kautta"},
    {"Finnish", "EnglishTudorRoyalFamily.ged", "MUUT SUKULAISET Elizabeth Yorkin kautta"},
    {"Finnish", "kennedy.ged",
     "Tämä raportti kertoo Joseph Patrick Kennedyn[\u200E69] sukuhistorian."},
    {"Finnish", "kennedy.ged",
     "miten kukin raportin suorista sukulaisista on Joseph Patrick Kennedyn sukua."},
    {"Finnish", "kennedy.ged", "Tämän perheen esittää\u00A0sukupuu\u00A05."},
    {"Finnish", "kennedy.ged", "syntyi vuonna 1945 Hugh D. Auchinclossin"},
    {"Finnish", "events.ged", "Ann Smith[\u200E1] (Mary Jonesin ottolapsi)"},
    {"Finnish", "kennedy.ged", "Patrick Kennedy[\u200E109] n. 1823-1858"},
    {"Finnish", "assess.ged",
     "4. SUKUUN LIITTYMÄTTÖMÄT HENKILÖT: 02-ANUL (Annulment) Husband Event Dictionary"},
    {"Finnish", "assess.ged", "Hänestä on merkitty lisäksi seuraavaa.  Lasten määrä: kolme."},
    {"Finnish", "assess.ged", "keskimäärin 1,0 lasta perhettä kohti."},
    {"Finnish", "EnglishTudorRoyalFamily.ged",
     "\"Dictionary of National Biography\", tekijä Leslie Stephen (editor), teoksessa"},
    {"Finnish", "LTERCR.GED", "Miesten keski-ikä oli 91,0 vuotta (1 tunnettu) ja naisten"},
    {"Finnish", "TGC551.ged",
     "Joseph le Torture Jr.[\u200E14] paikassa The place 31. joulukuuta 1998."},
    {"Finnish", "TGC551.ged", "Kolme kuvaa koskee henkilöä Nonstandard Multimedia Filelinks."},
    {"Finnish", "TGC551.ged", "Lähde 2 liittyy tähän."},
    {"Finnish", "TGC551.ged", "Catholic Churchin toimesta osoitteessa A Church"},
    {"Finnish", "Gedcom_Permutations_Self_Marriage.ged",
     "Siinä kuvataan 1 henkilö, 0 miestä ja 0 naista, joka kuuluu 1 perheeseen."},
    {"English (UK)", "kennedy.ged", "Patrick Kennedy[\u200E109] abt. 1823-1858"},
    {"English (US)", "kennedy.ged", "Margaret M. Field[\u200E112] abt. 1836-1911"},
    {"English (UK)", "TGC551.ged", "when Joseph was aged 42 years and Mary was an infant;"},
    {"English (US)", "TGC551.ged", "when Joseph was aged 42 days and Mary was a child;"},
    {"French", "kennedy.ged", "Patrick Kennedy[\u200E109] v. 1823-1858"},
    {"French (Belgium)", "kennedy.ged", "Patrick Kennedy[\u200E109] v. 1823-1858"},
    {"Italian", "kennedy.ged", "Patrick Kennedy[\u200E109] ca. 1823-1858"},
    {"Spanish", "kennedy.ged", "Patrick Kennedy[\u200E109] h. 1823-1858"},
    {"Catalan", "kennedy.ged", "Patrick Kennedy[\u200E109] c. 1823-1858"},
    {"Portuguese (Europe)", "kennedy.ged", "Patrick Kennedy[\u200E109] c. 1823-1858"},
    {"Portuguese (Brazil)", "kennedy.ged", "Patrick Kennedy[\u200E109] c. 1823-1858"},
    {"English (UK)", "TGC551.ged", "christened about 30 December 1997 (estimated) in The place"},
    // English: a place of several parts closed by a comma before the parents; three spouses
    // each with "to".
    {"English (UK)", "bullinger.ged", "was born in Dallas, Texas, USA, to Steven Eugene Forsberg"},
    {"English (UK)", "EnglishTudorRoyalFamily.ged",
     "Margaret married three times.  She was married to James Stewart James IV of Scotland"},
    // French "de" elided before a silent h, in the introduction and after "sous le nom"; a
    // Romance branch heading names its root after a colon; Spanish and Portuguese name a
    // relative of another generation than a cousin by the degree of the uncle or nephew.
    {"French", "EnglishTudorRoyalFamily.ged",
     "Ce rapport retrace l'histoire de la famille d'Henry Tudor King Henry VII"},
    {"French", "EnglishTudorRoyalFamily.ged",
     "aussi connu sous le nom d'Henry VIII King of England"},
    {"French", "royal92.ged", "PERSONNES SANS LIEN\u00A0: Charlemagne (inconnu)"},
    {"Catalan", "EnglishTudorRoyalFamily.ged", "la història familiar de Henry Tudor"},
    {"Spanish", "royal92.ged", "(sobrino bisnieto cuarto"},
    {"Spanish", "royal92.ged", "(esposa del sobrino bisnieto cuarto"},
    {"Spanish", "bullinger.ged", "(tía abuela cuarta de Ludwig)"},
    {"Spanish", "royal92.ged", "(sobrino nieto segundo"},
    {"Portuguese (Europe)", "royal92.ged", "(sobrinho-neto em quarto grau"},
    {"Portuguese (Brazil)", "bullinger.ged", "(tia-avó em quarto grau de Ludwig)"},
    // A baptism is no adult's; the Italian introduction names its relations through a parent or
    // a child as the entries do.
    {"Italian", "gramps-sample.ged", "Battesimo di Hjalmar Smith"},
    {"Italian", "gramps-sample.ged",
     "si dice, per esempio, «figlio del cugino» o «cugino del nonno»."},
    // English: every great counted in a great-uncle's number, as in a great-grandfather's.
    {"English (US)", "royal92.ged",
     "1059. FREDERICK AUGUSTUS (UNKNOWN) (Victoria's 4x great-uncle"},
    // The relatives of a partner's side: "per part de", "por parte de" (a bare "per", "por"
    // read as "by" the partner), the Catalan "de" elided before a vowel.
    {"Catalan", "bullinger.ged", "PARENTS INDIRECTES per part d'Eva"},
    {"Catalan", "bullinger.ged", "PARENTS INDIRECTES per part de Maria"},
    {"Spanish", "bullinger.ged", "PARIENTES INDIRECTOS por parte de Eva"},
    {"Portuguese (Europe)", "bullinger.ged", "PARENTES INDIRETOS por parte de Eva"},
    {"Portuguese (Brazil)", "bullinger.ged", "PARENTES INDIRETOS por parte de Eva"},
    {"Portuguese (Brazil)", "kennedy.ged", "(meio-irmão de Jacqueline) nasceu em 1947"},
    // Catalan (Harry_Potter read through): a foreign name keeps the h it sounds ("de Harry",
    // "de Hans") where a mute h and a vowel elide; "pare d'un fill"; the introduction names the
    // cousins of other generations as the entries do ("oncle valencià").
    {"Catalan", "Harry_Potter.ged", "la història familiar de Harry Potter"},
    {"Catalan", "Harry_Potter.ged", "Many va ser pare d'un fill:"},
    {"Catalan", "Harry_Potter.ged",
     "el fill d'un cosí germà és nebot valencià, el fill d'un cosí segon és nebot valencià segon"},
    {"Catalan", "Harry_Potter.ged", "10. MORFIN GAUNT (oncle valencià tercer"},
    // A partner of another generation related through a cousin is named by the degree of the
    // uncle or nephew, as the language's own words count it; a niece across a half line is a
    // niece.
    {"Spanish", "royal92.ged", "Elizabeth_II se casó con su tío tercero, Philip"},
    {"Spanish", "royal92.ged", "Philip se casó con su sobrina tercera, Elizabeth_II"},
    {"Spanish", "royal92.ged", "(su tía cuarta)"},
    {"Spanish", "royal92.ged", "Alexander_I se casó con su sobrina, Sybil"},
    {"Spanish", "royal92.ged", "se casó con su tía abuela 26.ª, Elizabeth Angela"},
    {"Portuguese (Europe)", "royal92.ged", "Elizabeth_II casou com o seu tio em terceiro grau"},
    {"Portuguese (Brazil)", "royal92.ged", "Alexander_I casou com a sua sobrinha, Sybil"},
    {"Catalan", "royal92.ged", "Elizabeth_II es va casar amb el seu oncle tercer, Philip"},
    // A relative of unknown sex: the greats on both words, each in its sex; the Portuguese
    // "tio" apart from a counted ancestor, the ordinal in the ancestor's gender.
    {"Spanish", "royal92.ged", "(tío 25.º abuelo/tía 25.ª abuela"},
    {"Catalan", "royal92.ged", "(oncle 26è/tia 26a"},
    {"Portuguese (Europe)", "royal92.ged", "(tia décima sétima avó"},
    {"Portuguese (Brazil)", "royal92.ged", "(tia décima primeira avó por afinidade"},
    // The torture file read through: one graduates in a place; a Portuguese start alone is
    // "desde"; a stage of life as what a partner was; the partner of a relative whose sex is
    // not recorded takes the other of the partner's place in the family.
    {"Spanish", "TGC551.ged", "se graduó en The place."},
    {"Catalan", "TGC551.ged", "es va graduar a The place."},
    {"Portuguese (Europe)", "TGC551.ged", "formou-se em The place."},
    {"Portuguese (Brazil)", "TGC551.ged", "se formou em The place."},
    {"Portuguese (Europe)", "TGC551.ged", "Desde 31 de dezembro de 1997 celebrou o seu Bar mitzvá"},
    {"Portuguese (Europe)", "TGC551.ged",
     "(Crisma de 31 de dezembro de 1997 a 2 de janeiro de 1998)"},
    {"Spanish", "TGC551.ged", "cuando Joseph tenía 42 años y Mary estaba en la primera infancia;"},
    {"Catalan", "TGC551.ged", "quan Joseph tenia 42 dies i Mary era en la infància;"},
    {"Portuguese (Europe)", "TGC551.ged", "quando Joseph tinha 42 anos e Mary era bebé;"},
    {"Portuguese (Brazil)", "TGC551.ged", "quando Joseph tinha 42 dias e Mary era criança;"},
    {"Catalan", "Harry_Potter.ged", "(cònjuge del rebesoncle valencià"},
    // An average of one child keeps its decimal before the plural, Catalan "d'" before it.
    {"Catalan", "assess.ged", "amb una mitjana d'1,0 fills per família."},
    {"Spanish", "assess.ged", "con una media de 1,0 hijos por familia."},
    {"Portuguese (Brazil)", "assess.ged", "em média 1,0 filhos por família."},
    {"Catalan", "assess.ged", "va néixer cap al 1901 (data estimada)."},
    {"Spanish", "assess.ged", "nació hacia 1901 (fecha estimada)."},
    {"Portuguese (Europe)", "assess.ged", "nasceu por volta de 1901 (data estimada)."},
    // The spouse of a cousin's descendant is named by the descendant's own words and the
    // spouse word: the cousin the line runs through keeps the sex it has on the path.
    {"Spanish", "royal92.ged", "FRIEDRICH STRAEHL (esposo de la sobrina chozna cuarta"},
    {"Portuguese (Europe)", "royal92.ged",
     "FRIEDRICH STRAEHL (marido da sobrinha-tetraneta em quarto grau"},
    {"Norwegian", "royal92.ged",
     "FRIEDRICH STRAEHL (Victorias tredje fetters tipp-tippoldebarns ektemann"},
    {"Dutch", "royal92.ged",
     "FRIEDRICH STRAEHL (echtgenoot van de achter-achter-achterkleindochter van de "
     "achter-achterneef"},
    // Swedish counts the cousins past the trassling by their ordinals.
    {"Swedish", "royal92.ged", "Louise gifte sig med sin sjätte kusin, Gustav_VI"},
    {"Swedish", "royal92.ged", "(sin fars trassling)"},
    // The spouse of an aunt reached by an adoption is named in his own sex.
    {"English (US)", "adopted_relatives.ged",
     "JOHN MOORE (Anna's great-uncle via an adoption, by marriage"},
    {"German", "adopted_relatives.ged", "JOHN MOORE (angeheirateter Großonkel über eine Adoption"},
    {"Spanish", "adopted_relatives.ged", "JOHN MOORE (tío abuelo por una adopción, político"},
    {"Czech", "adopted_relatives.ged",
     "JOHN MOORE (Annin přiženěný prastrýc prostřednictvím adopce"},
    // A step of two words is declined whole in a Polish path: the adjective agrees.
    {"Polish (Prototype)", "adopted_relatives.ged", "córki adoptowanej Ottona Berga"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "Syn brata przyrodniego matki."},
    {"Polish (Prototype)", "royal92.ged", "Mąż siostry przyrodniej ojca ojca matki ojca"},
    // A path with names: each step and name after the first in the genitive, Finnish before its
    // word; a step between half siblings is a half sibling's; Finnish counts a long line by its
    // generation.
    {"Finnish", "kennedy.ged", "Josephin äidin Mary Augusta Hickeyn isän James Hickeyn äiti."},
    {"Czech", "kennedy.ged",
     "Manželka osoby Thomas Francis Burke II, syna Margaret Louise Kennedy, sestry osoby Joseph."},
    {"Slovak", "kennedy.ged",
     "Otec osoby Patrick Kennedy, otca osoby Patrick Joseph Kennedy, otca osoby Joseph."},
    {"Polish (Prototype)", "kennedy.ged",
     "Żona Thomasa Francisa Burke'a II, syna Margaret Louise Kennedy, siostry Josepha."},
    {"English (US)", "EnglishTudorRoyalFamily.ged", "Mother's half-brother."},
    {"German", "royal92.ged", "Halbbruder der Mutter der Mutter der Mutter des Vaters"},
    {"Finnish", "kennedy.ged", "(Jacquelinen 6. polven isoisä)"},
    // Norwegian quotes a by-name in its own marks.
    {"Norwegian", "kennedy.ged", "Kathleen ble vanligvis kalt «Kick»."},
    // A citation's page that names its page word in English keeps that word alone.
    {"German", "partners_and_facts.ged", "Beleg:\u00A0Quelle 1, page 17 (Geburt)."},
    {"Dutch", "partners_and_facts.ged", "Verwijzing:\u00A0Bron 1, page 17 (Geboorte)."},
    {"Swedish", "partners_and_facts.ged", "Hänvisning:\u00A0Källa 1, page 17 (Födelse)."},
    {"Danish", "partners_and_facts.ged", "Henvisning:\u00A0Kilde 1, page 17 (Fødsel)."},
    {"Finnish", "partners_and_facts.ged", "Lähdeviite:\u00A0Lähde 1, Page 18."},
    // ... and so does a page that names its page further on.
    {"English (UK)", "EnglishTudorRoyalFamily.ged", "Source 4, Volume 1, page 26."},
    {"English (US)", "EnglishTudorRoyalFamily.ged", "Source 4, Volume 1, page 26."},
    {"German", "EnglishTudorRoyalFamily.ged", "Quelle 4, Volume 1, page 26."},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Bron 4, Volume 1, page 26."},
    {"Danish", "EnglishTudorRoyalFamily.ged", "Kilde 4, Volume 1, page 26."},
    {"Swedish", "EnglishTudorRoyalFamily.ged", "Källa 4, Volume 1, page 26."},
    {"Norwegian", "EnglishTudorRoyalFamily.ged", "Kilde 4, Volume 1, page 26."},
    {"Finnish", "EnglishTudorRoyalFamily.ged", "Lähde 4, Volume 1, page 26."},
    // A page said in words, not as a number, takes no page word before it.
    {"English (UK)", "bullinger.ged", "Source 24, The Bismarck Tribune; Publication Date: 17"},
    {"English (US)", "bullinger.ged", "Source 24, The Bismarck Tribune; Publication Date: 17"},
    {"German", "bullinger.ged", "Quelle 24, The Bismarck Tribune; Publication Date: 17"},
    {"Dutch", "bullinger.ged", "Bron 24, The Bismarck Tribune; Publication Date: 17"},
    {"Danish", "bullinger.ged", "Kilde 24, The Bismarck Tribune; Publication Date: 17"},
    {"Swedish", "bullinger.ged", "Källa 24, The Bismarck Tribune; Publication Date: 17"},
    {"Norwegian", "bullinger.ged", "Kilde 24, The Bismarck Tribune; Publication Date: 17"},
    {"Finnish", "bullinger.ged", "Lähde 24, The Bismarck Tribune; Publication Date: 17"},
    // A label closes a citation: the quality before it gives up its full stop.
    {"Catalan", "EnglishTudorRoyalFamily.ged", "Prova poc fiable (Naixement)."},
    {"Czech", "EnglishTudorRoyalFamily.ged", "Nespolehlivý doklad (Narození)."},
    {"Danish", "EnglishTudorRoyalFamily.ged", "Upålideligt belæg (Fødsel)."},
    {"Dutch", "EnglishTudorRoyalFamily.ged", "Onbetrouwbaar bewijs (Geboorte)."},
    {"English (UK)", "EnglishTudorRoyalFamily.ged", "Unreliable evidence (Birth)."},
    {"English (US)", "EnglishTudorRoyalFamily.ged", "Unreliable evidence (Birth)."},
    {"Finnish", "EnglishTudorRoyalFamily.ged", "Epäluotettava todiste (Syntymä)."},
    {"French", "EnglishTudorRoyalFamily.ged", "Preuve peu fiable (Naissance)."},
    {"French (Belgium)", "EnglishTudorRoyalFamily.ged", "Preuve peu fiable (Naissance)."},
    {"German", "EnglishTudorRoyalFamily.ged", "Unzuverlässiger Beleg (Geburt)."},
    {"Italian", "EnglishTudorRoyalFamily.ged", "Prova inaffidabile (Nascita)."},
    {"Norwegian", "EnglishTudorRoyalFamily.ged", "Upålitelig belegg (Fødsel)."},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "Dowód niewiarygodny (Urodzenie)."},
    {"Portuguese (Brazil)", "EnglishTudorRoyalFamily.ged", "Prova pouco confiável (Nascimento)."},
    {"Portuguese (Europe)", "EnglishTudorRoyalFamily.ged", "Prova pouco fiável (Nascimento)."},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "Nespoľahlivý doklad (Narodenie)."},
    {"Spanish", "EnglishTudorRoyalFamily.ged", "Prueba no fiable (Nacimiento)."},
    {"Swedish", "EnglishTudorRoyalFamily.ged", "Otillförlitligt belägg (Födelse)."},
    // The introduction names the relatives of other generations as the entries do.
    {"German", "kennedy.ged",
     "das Kind eines Cousins ist ein Neffe oder eine Nichte 2. Grades, der Cousin eines "
     "Elternteils ein Onkel 2. Grades."},
    {"Finnish", "kennedy.ged",
     "serkun lapsi on serkun poika tai tytär, ja vanhemman serkku on isän tai äidin serkku."},
    // A couple's other children are counted once, by the phrase's own noun.
    {"Catalan", "sections.ged", "Van tenir un fill i van criar dos fills més:"},
    {"Danish", "sections.ged", "De fik en søn og tog sig af to børn mere:"},
    {"Dutch", "sections.ged", "Zij kregen één zoon en voedden nog twee kinderen op:"},
    {"Finnish", "sections.ged",
     "He saivat yhden pojan ja ottivat huolehtiakseen vielä kaksi muuta lasta:"},
    {"French", "sections.ged", "Ils ont eu un fils et ont élevé deux autres enfants\u00A0:"},
    {"French (Belgium)", "sections.ged",
     "Ils ont eu un fils et ont élevé deux autres enfants\u00A0:"},
    {"German", "sections.ged", "Sie hatten einen Sohn und nahmen sich zwei weiterer Kinder an:"},
    {"Italian", "sections.ged", "Ebbero un figlio e allevarono altri due figli:"},
    {"Norwegian", "sections.ged", "De fikk en sønn og tok seg av to barn til:"},
    {"Polish (Prototype)", "sections.ged", "Mieli jednego syna i wychowali jeszcze dwoje dzieci:"},
    {"Portuguese (Brazil)", "sections.ged", "Eles tiveram um filho e criaram mais dois filhos:"},
    {"Portuguese (Europe)", "sections.ged", "Tiveram um filho e criaram mais dois filhos:"},
    {"Spanish", "sections.ged", "Tuvieron un hijo y criaron a dos hijos más:"},
    {"Swedish", "sections.ged", "De fick en son och tog hand om två barn till:"},
    // English and Czech phrases end at the count, which takes the noun.
    {"English (UK)", "sections.ged",
     "They had one son and assumed the parenthood of a further two children:"},
    {"Czech", "sections.ged", "Měli jednoho syna a ujali se ještě dalších dětí (dvě děti):"},
    // Italian names a country after "in", a town after "a".
    {"Italian", "EnglishTudorRoyalFamily.ged", "nacque nel 1455, in England, United Kingdom."},
    {"Italian", "EnglishTudorRoyalFamily.ged", "il 14 ottobre 1424 in England."},
    // Finnish puts a partner's age at the marriage inside the verb, without commas.
    {"Finnish", "royal92.ged",
     "Philip Mountbatten meni 26-vuotiaana naimisiin 21-vuotiaan Elizabeth_II Alexandra Mary"},
    // Portuguese names the third great "tetra" (tataravô is the trisavô); Brazil quotes with
    // “ ”.
    {"Portuguese (Europe)", "royal92.ged", "2357. GEORGE JOHN SPENCER (tetravô de Diana)"},
    {"Portuguese (Brazil)", "royal92.ged", "2358. LAVINIA BINGHAM (tetravó de Diana)"},
    {"Portuguese (Brazil)", "kennedy.ged", "John era conhecido por “Honey Fitz”."},
    // One age for both partners at an event is said once.
    {"Catalan", "kennedy.ged", "1966, tots dos amb uns 42 anys"},
    {"Czech", "kennedy.ged", "1966, oba ve věku asi 42 let"},
    {"Danish", "kennedy.ged", "1966, begge omkring 42 år gamle"},
    {"Dutch", "kennedy.ged", "1966, beiden ongeveer 42 jaar oud"},
    {"English (UK)", "kennedy.ged", "1966, both aged about 42 years"},
    {"Finnish", "kennedy.ged", "1966, molemmat noin 42-vuotiaina"},
    {"French", "kennedy.ged", "1966, tous deux âgés de 42 ans environ"},
    {"German", "kennedy.ged", "1966, beide etwa 42 Jahre alt"},
    {"Italian", "kennedy.ged", "1966, entrambi all'età di circa 42 anni"},
    {"Norwegian", "kennedy.ged", "1966, begge omkring 42 år gamle"},
    {"Polish (Prototype)", "kennedy.ged", "1966, oboje w wieku około 42 lat"},
    {"Portuguese (Brazil)", "kennedy.ged", "1966, ambos com cerca de 42 anos"},
    {"Portuguese (Europe)", "kennedy.ged", "1966, ambos com cerca de 42 anos"},
    {"Slovak", "kennedy.ged", "1966, obaja vo veku asi 42 rokov"},
    {"Spanish", "kennedy.ged", "1966, ambos a la edad de aproximadamente 42 años"},
    {"Swedish", "kennedy.ged", "1966, båda omkring 42 år gamla"},
    // Czech and Slovak keep a woman's English -y before the possessive's ending.
    {"Czech", "EnglishTudorRoyalFamily.ged", "188. MARY ONLEY (Maryina matka)"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "293. WILLIAM CAREY (Maryin manžel)"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "189. JOHN ONLEY (Maryin starý otec)"},
    // Italian names the USA, however a file spells it, with its plural article, and a land
    // before its country after "in".
    {"Italian", "royal92.ged", "nacque nel 1980, negli U.S.A., figlio di"},
    {"Italian", "royal92.ged", "nacque nel 1054, in Normandy, France,"},
    {"Italian", "bullinger.ged", "Maria morì il 10 luglio 1894, all'età di 71 anni, negli USA."},
    // Czech and Slovak make no possessive of a shortened name or one with figures.
    {"Czech", "bullinger.ged", "(matka Kath.)"},
    {"Czech", "bullinger.ged", "(otec osoby Joh.)"},
    {"Czech", "assess.ged", "(manželka osoby 01-PEDI)"},
    {"Slovak", "bullinger.ged", "(matka Kath.)"},
    {"Slovak", "bullinger.ged", "(otec osoby Joh.)"},
    {"Slovak", "assess.ged", "(manželka osoby 01-PEDI)"},
    // Czech, Slovak and Polish name a source's author and publication after commas, by nouns
    // that need no case of the free text after them.
    {"Polish (Prototype)", "bullinger.ged",
     "\"Germany, Select Marriages, 1558-1929\", autor: Ancestry.com, wydanie: \"Ancestry.com "
     "Operations, Inc\""},
    {"Czech", "bullinger.ged",
     "\"Germany, Select Marriages, 1558-1929\", autor: Ancestry.com, vydání: \"Ancestry.com "
     "Operations, Inc\""},
    {"Slovak", "bullinger.ged",
     "\"Germany, Select Marriages, 1558-1929\", autor: Ancestry.com, vydanie: \"Ancestry.com "
     "Operations, Inc\""},
    // French sets off the colon of a contact's label as its other colons.
    {"French", "maximal70.ged", "Somewhere\u00A0; Téléphone\u00A0: +1 (555) 555-1212"},
    {"French (Belgium)", "maximal70.ged", "Courriel\u00A0: GEDCOM@FamilySearch.org"},
    // The Romance languages join a cremation and a burial without a comma; Portuguese lays
    // to rest in the past.
    {"Italian", "maximal70.ged", "John fu cremato e fu tumulato il 30 marzo 2022."},
    {"French", "maximal70.ged", "John a été incinéré et a été porté en terre le 30 mars 2022."},
    {"Catalan", "maximal70.ged",
     "John va ser incinerat i va rebre sepultura el 30 de març de 2022."},
    {"Spanish", "maximal70.ged", "John fue incinerado y recibió sepultura el 30 de marzo de 2022."},
    {"Portuguese (Europe)", "maximal70.ged",
     "John foi cremado e foi inumado a 30 de março de 2022."},
    {"Portuguese (Brazil)", "maximal70.ged",
     "John foi cremado e foi inumado em 30 de março de 2022."},
    // Italian and French note an estimated date in brackets after it.
    {"Italian", "assess.ged", "nacque verso il febbraio 1902 (data stimata)."},
    {"French", "assess.ged", "est né vers février 1902 (date estimée)."},
    {"French (Belgium)", "assess.ged", "est né vers février 1902 (date estimée)."},
    // A book with one person of known age names that person, and a book of one family tells
    // its children without an average.
    {"Italian", "maximal70.ged",
     "L'età alla morte è nota per una sola persona, Joseph de Allen Jr.[\u200E2], morto "
     "all'età di 22 anni."},
    {"Italian", "maximal70.ged", "1 famiglia. In questa famiglia compaiono figli nel rapporto."},
    {"French", "maximal70.ged",
     "qui appartiennent à 1 famille. Des enfants de cette famille figurent dans le rapport."},
    {"French (Belgium)", "maximal70.ged",
     "L'âge au décès n'est connu que pour une personne, Joseph de Allen Jr.[\u200E2], décédé à "
     "l'âge de 22 ans."},
    {"Catalan", "maximal70.ged",
     "Només es coneix l'edat en morir d'una persona, Joseph de Allen Jr.[\u200E2], que va morir a "
     "l'edat de 22 anys."},
    {"Spanish", "maximal70.ged",
     "Solo se conoce la edad al fallecer de una persona, Joseph de Allen Jr.[\u200E2], que "
     "falleció a la edad de 22 años."},
    {"Spanish", "maximal70.ged", "1 familia. En esta familia aparecen hijos en el informe."},
    {"Portuguese (Europe)", "maximal70.ged",
     "Só se conhece a idade à morte de uma pessoa, Joseph de Allen Jr.[\u200E2], que faleceu com "
     "22 anos."},
    {"Portuguese (Brazil)", "maximal70.ged",
     "Só se sabe a idade ao morrer de uma pessoa, Joseph de Allen Jr.[\u200E2], que faleceu com 22 "
     "anos."},
    {"Czech", "maximal70.ged",
     "Věk při úmrtí je znám jen u jedné osoby: Joseph de Allen Jr.[\u200E2] zemřel ve věku 22 "
     "let."},
    {"Czech", "maximal70.ged", "patří: 1. Ve zprávě se objevují děti této rodiny."},
    {"Slovak", "maximal70.ged",
     "Vek pri úmrtí je známy len pri jednej osobe: Joseph de Allen Jr.[\u200E2] zomrel vo veku "
     "22 rokov."},
    {"Polish (Prototype)", "maximal70.ged",
     "Wiek w chwili śmierci jest znany tylko dla jednej osoby: Joseph de Allen Jr.[\u200E2] "
     "zmarł w wieku 22 lat."},
    {"Polish (Prototype)", "maximal70.ged", "Raport wymienia dzieci tej rodziny."},
    // The Romance languages refer to a note or source with their "see", as German and Dutch do
    // ("Siehe Anmerkung 24"), never a word-for-word "Note 24 applies".
    {"Italian", "TGC551.ged", "42.  Prova primaria.  Vedi Nota 24."},
    {"French", "TGC551.ged", "42.  Preuve primaire.  Voir Note 24."},
    {"French (Belgium)", "TGC551.ged", "42.  Preuve primaire.  Voir Note 24."},
    {"Catalan", "TGC551.ged", "42.  Prova primària.  Vegeu Nota 24."},
    {"Spanish", "TGC551.ged", "42.  Prueba primaria.  Véase Nota 24."},
    {"Portuguese (Europe)", "TGC551.ged", "42.  Prova primária.  Ver Nota 24."},
    {"Portuguese (Brazil)", "TGC551.ged", "42.  Prova primária.  Ver Nota 24."},
    // Catalan says "about" of a single year after the number.
    {"Catalan", "bullinger.ged", "Joh. va morir el 1846, a l'edat d'1 any aproximadament."},
    // Brazilian Portuguese opens a sentence with the verb, not with its "se".
    {"Portuguese (Brazil)", "maximal70.ged",
     "(resi).  Formou-se.  John emigrou.  Imigrou.  Naturalizou-se."},
    // A title that stands for unknown given names takes its article, joined with the
    // preposition, or its case after a carrier; a family tree's heading keeps it bare.
    {"Italian", "royal92.ged", "Il sig. Granville sposò Rose Bowes-Lyon"},
    {"Italian", "royal92.ged", "Del sig. Granville è registrato inoltre quanto segue."},
    {"Italian", "royal92.ged", "sposò la sig.ra (sconosciuta). Ebbero"},
    {"Italian", "royal92.ged", "e della sig.ra (sconosciuta)[\u200E"},
    {"Italian", "royal92.ged", "334. Sig. Granville e Rose Bowes-Lyon"},
    {"Italian", "LTERCR.GED", "Matrimonio del sig. Father[\u200E2] e della sig.ra Mother"},
    {"Spanish", "royal92.ged", "El Sr. Granville falleci"},
    {"Spanish", "royal92.ged", "se casó con la Sra. (desconocida)."},
    {"Spanish", "royal92.ged", "y de la Sra. (desconocida)"},
    {"Catalan", "royal92.ged", "El Sr. Granville va morir"},
    {"Catalan", "royal92.ged", "es va casar amb la Sra. (desconeguda)."},
    {"Catalan", "royal92.ged", "i de la Sra. (desconeguda)"},
    {"Portuguese (Europe)", "royal92.ged", "O Sr. Granville faleceu"},
    {"Portuguese (Europe)", "royal92.ged", "casou com a Sr.ª (desconhecida)."},
    {"Portuguese (Europe)", "royal92.ged", "e da Sr.ª (desconhecida)"},
    {"Portuguese (Brazil)", "royal92.ged", "Do Sr. Granville consta ainda o seguinte."},
    {"Portuguese (Brazil)", "royal92.ged", "e da Sra. (desconhecida)"},
    {"Czech", "royal92.ged", "uzavřel sňatek s paní (příjmení neznámé)."},
    {"Czech", "LTERCR.GED", "Tato zpráva vypráví rodinnou historii pana Fathera"},
    {"Czech", "LTERCR.GED", "je s panem Fatherem[\u200E2] spřízněna"},
    {"Slovak", "royal92.ged", "uzavrel manželstvo s pani (priezvisko neznáme)."},
    {"Slovak", "LTERCR.GED", "je s pánom Fatherom[\u200E2] spriaznená"},
    {"Czech", "LTERCR.GED", "(manželka[\u200E*1] pana Fathera)"},
    {"Slovak", "LTERCR.GED", "(manželka[\u200E*1] pána Fathera)"},
    {"Polish (Prototype)", "royal92.ged", "poślubił panią (nazwisko nieznane)."},
    {"Polish (Prototype)", "LTERCR.GED", "historię rodziny pana Fathera"},
    // Polish cites a quoted nickname as it is and declines an English -ie as an i.
    {"Polish (Prototype)", "kennedy.ged", "Johna Francisa \"Honey Fitz\" Fitzgeralda"},
    {"Polish (Prototype)", "TGC551.ged",
     "Charliego; zob."}, // No age at a rite done long after a life that the file ends with no
                         // death.
    {"English (US)", "sweep_sentences.ged", "He was baptized (LDS) on 13 February 1937."},
    {"English (UK)", "sweep_sentences.ged", "He was baptised (LDS) on 13 February 1937."},
    {"German", "sweep_sentences.ged", "Er empfing am 13. Februar 1937 die Taufe (HLT)."},
    {"Dutch", "sweep_sentences.ged", "Hij ontving op 13 februari 1937 de doop (HLD)."},
    {"Danish", "sweep_sentences.ged", "Han blev døbt (SDH) den 13. februar 1937."},
    {"Norwegian", "sweep_sentences.ged", "Han ble døpt (SDH) den 13. februar 1937."},
    {"Finnish", "sweep_sentences.ged", "Hänet kastettiin (MAP) 13. helmikuuta 1937."},
    {"Czech", "sweep_sentences.ged", "Přijal křest (CJKSPD) dne 13. února 1937."},
    {"Slovak", "sweep_sentences.ged", "Prijal krst (CJKSPD) dňa 13. februára 1937."},
    {"Swedish", "sweep_sentences.ged", "Han döptes (SDH) den 13 februari 1937."},
    {"French", "sweep_sentences.ged", "Il a reçu le baptême (SDJ) le 13 février 1937."},
    {"French (Belgium)", "sweep_sentences.ged", "Il a reçu le baptême (SDJ) le 13 février 1937."},
    {"Italian", "sweep_sentences.ged", "Ricevette il battesimo (SUG) il 13 febbraio 1937."},
    {"Spanish", "sweep_sentences.ged", "Recibió el bautismo (SUD) el 13 de febrero de 1937."},
    {"Catalan", "sweep_sentences.ged", "Va rebre el baptisme (SUD) el 13 de febrer de 1937."},
    {"Portuguese (Europe)", "sweep_sentences.ged",
     "Recebeu o batismo (SUD) a 13 de fevereiro de 1937."},
    {"Portuguese (Brazil)", "sweep_sentences.ged",
     "Recebeu o batismo (SUD) em 13 de fevereiro de 1937."},
    {"Polish (Prototype)", "sweep_sentences.ged", "Przyjął chrzest (ŚDD) dnia 13 lutego 1937."},
    {"English (US)", "sweep_sentences.ged", "Sealing to Spouse (LDS) on 26 April 1966."},
    {"English (UK)", "sweep_sentences.ged", "Sealing to Spouse (LDS) on 26 April 1966."},
    {"German", "sweep_sentences.ged", "Siegelung an den Ehepartner (HLT) am 26. April 1966."},
    {"Danish", "sweep_sentences.ged", "Besegling til ægtefælle (SDH) den 26. april 1966."},
    {"Norwegian", "sweep_sentences.ged", "Besegling til ektefelle (SDH) den 26. april 1966."},
    {"Finnish", "sweep_sentences.ged", "Sinetöinti puolisoon (MAP) 26. huhtikuuta 1966."},
    {"Czech", "sweep_sentences.ged", "Zpečetění s manželem (CJKSPD) dne 26. dubna 1966."},
    {"Slovak", "sweep_sentences.ged", "Zapečatenie s manželom (CJKSPD) dňa 26. apríla 1966."},
    {"Dutch", "sweep_sentences.ged", "Verzegeling aan echtgenoot (HLD) op 26 april 1966."},
    {"Swedish", "sweep_sentences.ged", "Besegling till make/maka (SDH) den 26 april 1966."},
    {"French", "sweep_sentences.ged", "Scellement au conjoint (SDJ) le 26 avril 1966."},
    {"French (Belgium)", "sweep_sentences.ged", "Scellement au conjoint (SDJ) le 26 avril 1966."},
    {"Italian", "sweep_sentences.ged", "Suggellamento al coniuge (SUG) il 26 aprile 1966."},
    {"Spanish", "sweep_sentences.ged", "Sellamiento al cónyuge (SUD) el 26 de abril de 1966."},
    {"Catalan", "sweep_sentences.ged", "Segellament al cònjuge (SUD) el 26 d'abril de 1966."},
    {"Portuguese (Europe)", "sweep_sentences.ged",
     "Selamento ao cônjuge (SUD) a 26 de abril de 1966."},
    {"Portuguese (Brazil)", "sweep_sentences.ged",
     "Selamento ao cônjuge (SUD) em 26 de abril de 1966."},
    {"Polish (Prototype)", "sweep_sentences.ged",
     "Pieczętowanie ze współmałżonkiem (ŚDD) dnia 26 kwietnia 1966."},
    // A child adopted by one partner: adopted by that partner, in the child's gender.
    {"English (US)", "sweep_sentences.ged", "(adoption by Mary Hill)"},
    {"English (UK)", "sweep_sentences.ged", "(adoption by Mary Hill)"},
    {"German", "sweep_sentences.ged", "(adoptiert von Mary Hill)"},
    {"Dutch", "sweep_sentences.ged", "(geadopteerd door Mary Hill)"},
    {"Danish", "sweep_sentences.ged", "(adopteret af Mary Hill)"},
    {"Norwegian", "sweep_sentences.ged", "(adoptert av Mary Hill)"},
    {"Swedish", "sweep_sentences.ged", "(adopterad av Mary Hill)"},
    {"Finnish", "sweep_sentences.ged", "(Mary Hillin ottolapsi)"},
    {"French", "sweep_sentences.ged", "(adopté par Mary Hill)"},
    {"French (Belgium)", "sweep_sentences.ged", "(adopté par Mary Hill)"},
    {"Italian", "sweep_sentences.ged", "(adottato da Mary Hill)"},
    {"Spanish", "sweep_sentences.ged", "(adoptado por Mary Hill)"},
    {"Catalan", "sweep_sentences.ged", "(adoptat per Mary Hill)"},
    {"Portuguese (Europe)", "sweep_sentences.ged", "(adotado por Mary Hill)"},
    {"Portuguese (Brazil)", "sweep_sentences.ged", "(adotado por Mary Hill)"},
    {"Czech", "sweep_sentences.ged", "(adoptován osobou Mary Hill)"},
    {"Slovak", "sweep_sentences.ged", "(adoptovaný osobou Mary Hill)"},
    {"Polish (Prototype)", "sweep_sentences.ged", "(adoptowany przez Mary Hill)"},
    // An associate's recorded role, told as what the person was to the associate.
    {"English (US)", "sweep_sentences.ged", "Lewis was godfather to Avis Dunn"},
    {"English (UK)", "sweep_sentences.ged", "Lewis was godfather to Avis Dunn"},
    {"German", "sweep_sentences.ged", "Lewis war Pate von Avis Dunn"},
    {"Dutch", "sweep_sentences.ged", "Lewis was peetvader van Avis Dunn"},
    {"Danish", "sweep_sentences.ged", "Lewis var gudfar til Avis Dunn"},
    {"Norwegian", "sweep_sentences.ged", "Lewis var gudfar til Avis Dunn"},
    {"Swedish", "sweep_sentences.ged", "Lewis var gudfar till Avis Dunn"},
    {"Finnish", "sweep_sentences.ged", "Lewis oli kummisetänä henkilölle Avis Dunn"},
    {"French", "sweep_sentences.ged", "Lewis était le parrain d'Avis Dunn"},
    {"French (Belgium)", "sweep_sentences.ged", "Lewis était le parrain d'Avis Dunn"},
    {"Italian", "sweep_sentences.ged", "Lewis fu padrino di Avis Dunn"},
    {"Spanish", "sweep_sentences.ged", "Lewis fue padrino de Avis Dunn"},
    {"Catalan", "sweep_sentences.ged", "Lewis va ser padrí d'Avis Dunn"},
    {"Portuguese (Europe)", "sweep_sentences.ged", "Lewis foi padrinho de Avis Dunn"},
    {"Portuguese (Brazil)", "sweep_sentences.ged", "Lewis foi padrinho de Avis Dunn"},
    {"Czech", "sweep_sentences.ged", "Lewis byl kmotrem osoby Avis Dunn"},
    {"Slovak", "sweep_sentences.ged", "Lewis bol krstným otcom osoby Avis Dunn"},
    {"Polish (Prototype)", "sweep_sentences.ged", "Lewis był ojcem chrzestnym osoby Avis Dunn"},
    // A person of unknown sex is named, never "he", and is a child, never a son.
    {"Dutch", "sweep_sentences.ged", "werd in 1670 als kind van Lewis Keeler"},
    {"English (US)", "sweep_sentences.ged", "Sam is no longer living."},
    {"English (UK)", "sweep_sentences.ged", "Sam is no longer living."},
    {"German", "sweep_sentences.ged", "Sam ist nicht mehr am Leben."},
    {"Dutch", "sweep_sentences.ged", "Sam leeft niet meer."},
    {"Danish", "sweep_sentences.ged", "Sam lever ikke længere."},
    {"Norwegian", "sweep_sentences.ged", "Sam lever ikke lenger."},
    {"Swedish", "sweep_sentences.ged", "Sam är inte längre i livet."},
    {"Finnish", "sweep_sentences.ged", "Sam ei ole enää elossa."},
    {"French", "sweep_sentences.ged", "Sam n'est plus en vie."},
    {"French (Belgium)", "sweep_sentences.ged", "Sam n'est plus en vie."},
    {"Italian", "sweep_sentences.ged", "Sam non è più in vita."},
    {"Spanish", "sweep_sentences.ged", "Sam ya no vive."},
    {"Catalan", "sweep_sentences.ged", "Sam ja no viu."},
    {"Portuguese (Europe)", "sweep_sentences.ged", "Sam já não vive."},
    {"Portuguese (Brazil)", "sweep_sentences.ged", "Sam já não vive."},
    {"Czech", "sweep_sentences.ged", "Sam již nežije."},
    {"Slovak", "sweep_sentences.ged", "Sam už nežije."},
    {"Polish (Prototype)", "sweep_sentences.ged", "Sam już nie żyje."},
    // German "mit" governs the dative; Polish names in -ca decline; Swedish tells the history
    // "om" its subject.
    {"German", "sweep_sentences.ged", "und war außerdem verheiratet mit Herrn Olson"},
    {"Polish (Prototype)", "sweep_sentences.ged",
     "Pan Olson poślubił liczącą około 34 lat Rebeccę Keeler"},
    {"Swedish", "sweep_sentences.ged", "Denna rapport berättar släktkrönikan om Lewis Keeler"},
    // French keeps the noun singular below two; Danish counts of times in digits throughout;
    // Polish names a state as a state and a cemetery by its own name.
    {"French", "narrative.ged", "en moyenne 1,5 enfant par famille"},
    {"Danish", "TGC551.ged", "Anført af: Joseph le Torture Jr.[\u200E14] (2 gange); Note 19."},
    {"Polish (Prototype)", "bullinger.ged", "dnia 17 marca 1975 w stanie Colorado, USA"},
    {"Polish (Prototype)", "royal92.ged", "pochowana dnia 30 listopada 1960 w York Cemetery"},
    // The partners' one age and a count's grouping, in the words of the language's file.
    {"English (US)", "kennedy.ged", "divorced in 1966, both aged about 42 years"},
    {"French", "kennedy.ged", "1966, tous deux \u00E2g\u00E9s de 42 ans environ"},
    {"Finnish", "kennedy.ged", "erosivat vuonna 1966, molemmat noin 42-vuotiaina"},
    {"English (US)", "royal92.ged", "3,010 individuals"},
    // Pictures counted and a generation's kin in the genitives of the language's file.
    {"Polish (Prototype)", "TGC551.ged",
     "Pi\u0119\u0107 obraz\u00F3w dotyczy osoby Standard GEDCOM"},
    {"Czech", "TGC551.ged", "Obr\u00E1zek se t\u00FDk\u00E1 tohoto pramene"},
    {"Czech", "Harry_Potter.ged", "1. generace p\u0159edk\u016F"},
    {"Swedish", "Harry_Potter.ged", "Anornas 3:e generation"},
    {"Finnish", "Harry_Potter.ged", "J\u00E4lkel\u00E4isten 1. sukupolvi"},
    // Portuguese keeps the hyphen of a great-nephew whatever his greats.
    {"Portuguese (Europe)", "royal92.ged", "(sobrinho-bisneto de William_IV)"},
    {"Portuguese (Brazil)", "royal92.ged", "(sobrinha-hexaneta de William_IV)"},
    // A marriage settlement is an agreement made before the marriage, not a division of goods.
    {"Danish", "sentences.ged",
     "Ægteskabsaftale i 1897, da John var omkring 47 år og Sarah omkring 37 år"},
    {"Norwegian", "sentences.ged",
     "Ekteskapsavtale i 1897, da John var omkring 47 år og Sarah omkring 37 år"},
    {"Swedish", "sentences.ged",
     "Äktenskapsavtal år 1897, när John var omkring 47 år och Sarah omkring 37 år"},
    // Dutch names an association of no role of its own as a tie, not an affair.
    {"Dutch", "sweep_sentences.ged", "Rebecca was verbonden met John Dunn"},
    // Portuguese joins the "de" of a partnership with the relative's article.
    {"Portuguese (Europe)", "sweep_sentences.ged",
     "Peter foi companheiro da sua sobrinha, Avis Dunn"},
    {"Portuguese (Brazil)", "sweep_sentences.ged",
     "Peter foi companheiro da sua sobrinha, Avis Dunn"},
    // Italian joins two names with "ed" before the same vowel, and the couple's ages before any
    // vowel.
    {"Italian", "royal92.ged", "] ed Elizabeth Hanover"},
    {"Italian", "royal92.ged", "] e Alexandra Windsor"},
    {"Italian", "every-case.ged", "quando Karl aveva circa 28 anni ed Anna circa 23 anni"},
    // Polish is "on" an island; a church the file shortens is a building.
    {"Polish (Prototype)", "royal92.ged", "1921 na Isle of Kerkira, Mon Repos, Corfu, Greece"},
    {"Polish (Prototype)", "royal92.ged", "1509 w Grey Friars Ch., Greenwich, England"},
    // A title for unknown given names takes the article or the case of the person's sex.
    {"Italian", "sweep_sentences.ged", "Il sig. Hill sposò la sig.ra Smith"},
    {"Italian", "sweep_sentences.ged", "figlia del sig. Hill"},
    {"Italian", "sweep_sentences.ged", "e della sig.ra Smith"},
    {"Spanish", "sweep_sentences.ged", "El Sr. Hill se casó con la Sra. Smith"},
    {"Spanish", "sweep_sentences.ged", "y de la Sra. Smith"},
    {"Catalan", "sweep_sentences.ged", "El Sr. Hill es va casar amb la Sra. Smith"},
    {"Portuguese (Europe)", "sweep_sentences.ged", "O Sr. Hill casou com a Sr.ª Smith"},
    {"Portuguese (Europe)", "sweep_sentences.ged", "e da Sr.ª Smith"},
    {"Portuguese (Brazil)", "sweep_sentences.ged", "O Sr. Hill casou com a Sra. Smith"},
    {"Polish (Prototype)", "sweep_sentences.ged", "Pan Hill poślubił panią Smith"},
    // Finnish: no comma after the engagement that opens a sentence; the rite in the case of
    // the object; a generation past the repeated "iso" counted as its people are.
    {"Finnish", "sentences.ged", "Kihlauksen jälkeen vuonna 1870 John Carter"},
    {"Finnish", "sentences.ged", "hän vietti noin 13-vuotiaana bat mitsvansa."},
    {"Finnish", "royal92.ged", "Alfonso_XIII:n 6. polven isovanhempien sukupolvi"},
    // Italian heads a branch of indirect relations far above the subject by its own root, as
    // its other branches; it counts cousins by their degree, in every place they are named.
    {"Italian", "royal92.ged", "Generazione di Ferdinand_III"},
    {"Italian", "royal92.ged", "Generazione dei genitori di Ferdinand_III"},
    {"Italian", "royal92.ged",
     "Alexandra sposò il suo cugino di terzo grado, Peter_II of_Yugoslavia (sconosciuto)"},
    {"Italian", "royal92.ged",
     "George_VI sposò la cugina di 25° grado di sua nonna, Elizabeth Angela Marguerite"},
    {"Italian", "royal92.ged", "(cugina di secondo grado del padre[\u200E*629] di Victoria)"},
    {"Italian", "royal92.ged", "figlia del cugino di 25° grado[\u200E*2110] di Victoria"},
    // French and Italian take a land's own preposition: "en" before a country or a region,
    // "au" and "aux" where the country asks them, "dans le" and "in" before a county.
    {"French", "EnglishTudorRoyalFamily.ged", "Il a résidé dans le Surrey, England."},
    {"French", "EnglishTudorRoyalFamily.ged", "Henry a exercé un métier en Scotland."},
    {"French", "EnglishTudorRoyalFamily.ged", "Religion en England."},
    {"French", "kennedy.ged", "est née le 29 novembre 1972, au Vietnam, fille de"},
    {"French", "royal92.ged", "est né en 1980, aux U.S.A., fils d'Alexander"},
    {"French (Belgium)", "EnglishTudorRoyalFamily.ged", "Il a résidé dans le Surrey, England."},
    {"French (Belgium)", "kennedy.ged", "est née le 29 novembre 1972, au Vietnam, fille de"},
    {"Italian", "EnglishTudorRoyalFamily.ged", "Risiedette in Surrey, England."},
    // French says an age of one in words, its "de" elided.
    {"French", "royal92.ged", "Frederick est décédé en 1834, âgé d'un an environ."},
    {"French", "kennedy.ged", "âgé d'un an, à East Boston"},
    {"French (Belgium)", "royal92.ged", "Frederick est décédé en 1834, âgé d'un an environ."},
    // Catalan keeps the "about" of each partner's age at a divorce.
    {"Catalan", "prose_names.ged", "amb 63 anys i uns 32 anys respectivament"},
    {"Catalan", "sentences.ged", "amb uns 45 anys i uns 40 anys respectivament"},
    // A marriage with no partner recorded, dated or placed, is an event the person took part in.
    {"English (US)", "sweep_households.ged", "Peter Marsh married in 1905."},
    {"English (UK)", "sweep_households.ged", "Peter Marsh married in 1905."},
    {"German", "sweep_households.ged", "Peter Marsh heiratete im Jahr 1905."},
    {"Dutch", "sweep_households.ged", "Peter Marsh trouwde in 1905."},
    {"Danish", "sweep_households.ged", "Peter Marsh blev gift i 1905."},
    {"Norwegian", "sweep_households.ged", "Peter Marsh ble gift i 1905."},
    {"Swedish", "sweep_households.ged", "Peter Marsh gifte sig år 1905."},
    {"Finnish", "sweep_households.ged", "Peter Marsh meni naimisiin vuonna 1905."},
    {"French", "sweep_households.ged", "Peter Marsh s'est marié en 1905."},
    {"French (Belgium)", "sweep_households.ged", "Peter Marsh s'est marié en 1905."},
    {"Italian", "sweep_households.ged", "Peter Marsh si sposò nel 1905."},
    {"Spanish", "sweep_households.ged", "Peter Marsh se casó en 1905."},
    {"Catalan", "sweep_households.ged", "Peter Marsh es va casar el 1905."},
    {"Portuguese (Europe)", "sweep_households.ged", "Peter Marsh casou em 1905."},
    {"Portuguese (Brazil)", "sweep_households.ged", "Peter Marsh casou em 1905."},
    {"Czech", "sweep_households.ged", "Peter Marsh uzavřel sňatek roku 1905."},
    {"Slovak", "sweep_households.ged", "Peter Marsh uzavrel manželstvo roku 1905."},
    {"Polish (Prototype)", "sweep_households.ged",
     "Peter Marsh zawarł związek małżeński w roku 1905."},
    // The age at the start of a period is measured on the start's own day.
    {"English (US)", "sweep_households.ged",
     "From 3 February 1850 to 1860, from the age of 29 years, he resided in York."},
    {"English (UK)", "sweep_households.ged",
     "From 3 February 1850 to 1860, from the age of 29 years, he resided in York."},
    {"German", "sweep_households.ged",
     "Vom 3. Februar 1850 bis 1860, ab dem Alter von 29 Jahren, wohnte er in York."},
    {"Dutch", "sweep_households.ged",
     "Van 3 februari 1850 tot 1860, vanaf de leeftijd van 29 jaar, woonde hij in York."},
    {"Danish", "sweep_households.ged",
     "Fra den 3. februar 1850 til 1860, fra en alder af 29 år, boede han i York."},
    {"Norwegian", "sweep_households.ged",
     "Fra den 3. februar 1850 til 1860, fra 29 års alder, bodde han i York."},
    {"Swedish", "sweep_households.ged",
     "Från den 3 februari 1850 till 1860, från 29 års ålder, bodde han i York."},
    {"Finnish", "sweep_households.ged",
     "3. helmikuuta 1850 – 1860 hän asui 29-vuotiaasta alkaen paikassa York."},
    {"French", "sweep_households.ged",
     "Du 3 février 1850 à 1860, à partir de l'âge de 29 ans, il a résidé à York."},
    {"French (Belgium)", "sweep_households.ged",
     "Du 3 février 1850 à 1860, à partir de l'âge de 29 ans, il a résidé à York."},
    {"Italian", "sweep_households.ged",
     "Dal 3 febbraio 1850 al 1860, dall'età di 29 anni, risiedette a York."},
    {"Spanish", "sweep_households.ged",
     "Desde el 3 de febrero de 1850 hasta 1860, desde la edad de 29 años, residió en York."},
    {"Catalan", "sweep_households.ged",
     "Des del 3 de febrer de 1850 fins al 1860, des de l'edat de 29 anys, va residir a York."},
    {"Portuguese (Europe)", "sweep_households.ged",
     "De 3 de fevereiro de 1850 a 1860, desde os 29 anos, residiu em York."},
    {"Portuguese (Brazil)", "sweep_households.ged",
     "De 3 de fevereiro de 1850 a 1860, desde os 29 anos, residiu em York."},
    {"Czech", "sweep_households.ged",
     "Od 3. února 1850 do roku 1860, od věku 29 let, bydlel v místě York."},
    {"Slovak", "sweep_households.ged",
     "Od 3. februára 1850 do roku 1860, od veku 29 rokov, býval v mieste York."},
    {"Polish (Prototype)", "sweep_households.ged",
     "Od 3 lutego 1850 do roku 1860, mając 29 lat, mieszkał w miejscowości York."},
    // A partner born in a year alone is about his age at a family event, as at his own.
    {"English (US)", "sweep_households.ged",
     "The family was recorded in the census in 1881, when Peter was aged about 31 years."},
    {"English (UK)", "sweep_households.ged",
     "The family was recorded in the census in 1881, when Peter was aged about 31 years."},
    {"German", "sweep_households.ged",
     "Die Familie wurde im Jahr 1881 in der Volkszählung erfasst, als Peter etwa 31 Jahre alt "
     "war."},
    {"Dutch", "sweep_households.ged",
     "Het gezin staat in 1881 in de volkstelling, toen Peter ongeveer 31 jaar was."},
    {"Danish", "sweep_households.ged",
     "Familien findes i folketællingen i 1881, da Peter var omkring 31 år."},
    {"Norwegian", "sweep_households.ged",
     "Familien er med i folketellingen i 1881, da Peter var omkring 31 år."},
    {"Swedish", "sweep_households.ged",
     "Familjen finns med i folkräkningen år 1881, när Peter var omkring 31 år."},
    {"Finnish", "sweep_households.ged",
     "Perhe on merkitty väestölaskentaan vuonna 1881, kun Peter oli noin 31-vuotias."},
    {"French", "sweep_households.ged",
     "La famille figure au recensement en 1881, quand Peter avait 31 ans environ."},
    {"French (Belgium)", "sweep_households.ged",
     "La famille figure au recensement en 1881, quand Peter avait 31 ans environ."},
    {"Italian", "sweep_households.ged",
     "La famiglia compare nel censimento nel 1881, quando Peter aveva circa 31 anni."},
    {"Spanish", "sweep_households.ged",
     "La familia figura en el censo en 1881, cuando Peter tenía aproximadamente 31 años."},
    {"Catalan", "sweep_households.ged",
     "La família figura en el cens el 1881, quan Peter tenia uns 31 anys."},
    {"Portuguese (Europe)", "sweep_households.ged",
     "A família consta do recenseamento em 1881, quando Peter tinha cerca de 31 anos."},
    {"Portuguese (Brazil)", "sweep_households.ged",
     "A família consta do censo em 1881, quando Peter tinha cerca de 31 anos."},
    {"Czech", "sweep_households.ged",
     "Rodina je uvedena ve sčítání lidu roku 1881, když byl Peter ve věku asi 31 let."},
    {"Slovak", "sweep_households.ged",
     "Rodina je uvedená v sčítaní obyvateľov roku 1881, keď bol Peter vo veku asi 31 rokov."},
    {"Polish (Prototype)", "sweep_households.ged",
     "Rodzina figuruje w spisie ludności w roku 1881, gdy Peter był w wieku około 31 lat."},
    // Catalan takes the qualifier of an age out of its elided lead.
    {"Catalan", "sweep_households.ged", "quan Peter tenia uns 40 anys."},
    // An unknown surname agrees with the person's sex.
    {"Italian", "sweep_households.ged", "sposò la sig.ra (sconosciuta) nel 1875"},
    {"Italian", "sweep_households.ged", ". SIG.RA (SCONOSCIUTA) (moglie"},
    {"Spanish", "sweep_households.ged", "se casó con la Sra. (desconocida) en 1875"},
    {"Catalan", "sweep_households.ged", "es va casar amb la Sra. (desconeguda) el 1875"},
    {"Catalan", "sweep_households.ged", "3. SRA. (DESCONEGUDA)["},
    {"French", "sweep_households.ged", "a épousé Mme (inconnue) en 1875"},
    {"French (Belgium)", "sweep_households.ged", "a épousé Mme (inconnue) en 1875"},
    {"Portuguese (Europe)", "sweep_households.ged", "casou com a Sr.ª (desconhecida) em 1875"},
    {"Portuguese (Brazil)", "sweep_households.ged", "casou com a Sra. (desconhecida) em 1875"},
    // Three or more spouses make one list, each after the first with the verb's preposition.
    {"English (US)", "sweep_households.ged",
     "She was married to Ian Bell[\u200E2], to Noah Ford[\u200E3] and to Owen Gray[\u200E4]."},
    {"English (UK)", "sweep_households.ged",
     "She was married to Ian Bell[\u200E2], to Noah Ford[\u200E3] and to Owen Gray[\u200E4]."},
    {"German", "sweep_households.ged",
     "Sie war verheiratet mit Ian Bell[\u200E2], mit Noah Ford[\u200E3] und mit Owen "
     "Gray[\u200E4]."},
    {"Dutch", "sweep_households.ged",
     "Zij was getrouwd met Ian Bell[\u200E2], met Noah Ford[\u200E3] en met Owen Gray[\u200E4]."},
    {"Danish", "sweep_households.ged",
     "Hun var gift med Ian Bell[\u200E2], med Noah Ford[\u200E3] og med Owen Gray[\u200E4]."},
    {"Norwegian", "sweep_households.ged",
     "Hun var gift med Ian Bell[\u200E2], med Noah Ford[\u200E3] og med Owen Gray[\u200E4]."},
    {"Swedish", "sweep_households.ged",
     "Hon var gift med Ian Bell[\u200E2], med Noah Ford[\u200E3] och med Owen Gray[\u200E4]."},
    {"Finnish", "sweep_households.ged",
     "Hän oli avioliitossa Ian Bellin[\u200E2] kanssa, Noah Fordin[\u200E3] kanssa ja Owen "
     "Grayn[\u200E4] kanssa."},
    {"French", "sweep_households.ged",
     "Elle a épousé Ian Bell[\u200E2], Noah Ford[\u200E3] et Owen Gray[\u200E4]."},
    {"French (Belgium)", "sweep_households.ged",
     "Elle a épousé Ian Bell[\u200E2], Noah Ford[\u200E3] et Owen Gray[\u200E4]."},
    {"Italian", "sweep_households.ged",
     "Sposò Ian Bell[\u200E2], Noah Ford[\u200E3] e Owen Gray[\u200E4]."},
    {"Spanish", "sweep_households.ged",
     "Se casó con Ian Bell[\u200E2], con Noah Ford[\u200E3] y con Owen Gray[\u200E4]."},
    {"Catalan", "sweep_households.ged",
     "Es va casar amb Ian Bell[\u200E2], amb Noah Ford[\u200E3] i amb Owen Gray[\u200E4]."},
    {"Portuguese (Europe)", "sweep_households.ged",
     "Casou com Ian Bell[\u200E2], com Noah Ford[\u200E3] e com Owen Gray[\u200E4]."},
    {"Portuguese (Brazil)", "sweep_households.ged",
     "Casou com Ian Bell[\u200E2], com Noah Ford[\u200E3] e com Owen Gray[\u200E4]."},
    {"Czech", "sweep_households.ged",
     "Byla v manželství s osobou Ian Bell[\u200E2], s osobou Noah Ford[\u200E3] a s osobou Owen "
     "Gray[\u200E4]."},
    {"Slovak", "sweep_households.ged",
     "Bola v manželstve s osobou Ian Bell[\u200E2], s osobou Noah Ford[\u200E3] a s osobou Owen "
     "Gray[\u200E4]."},
    {"Polish (Prototype)", "sweep_households.ged",
     "Była w związku małżeńskim z Ianem Bellem[\u200E2], z Noahem Fordem[\u200E3] i z Owenem "
     "Grayem[\u200E4]."},
    // A sentence whose pronoun the language leaves out opens with its verb, in capitals.
    {"Italian", "sweep_households.ged", ".  Fu anche la compagna di Sam Hart[\u200E5]."},
    {"Spanish", "sweep_households.ged", ".  Fue también pareja de Sam Hart[\u200E5]."},
    {"Catalan", "sweep_households.ged", ".  Va ser també parella de Sam Hart[\u200E5]."},
    {"Portuguese (Europe)", "sweep_households.ged",
     ".  Foi também companheira de Sam Hart[\u200E5]."},
    {"Portuguese (Brazil)", "sweep_households.ged",
     ".  Foi também companheira de Sam Hart[\u200E5]."},
    // A married spouse of unrecorded sex is the language's spouse, in the label and in the path.
    {"English (US)", "sweep_kin.ged", "KIT MOSS (Anna's spouse"},
    {"English (US)", "sweep_kin.ged", "JO PARK (Anna's sibling's spouse"},
    {"English (UK)", "sweep_kin.ged", "KIT MOSS (Anna's spouse"},
    {"English (UK)", "sweep_kin.ged", "JO PARK (Anna's sibling's spouse"},
    {"German", "sweep_kin.ged", "KIT MOSS (Ehepartner"},
    {"German", "sweep_kin.ged", "JO PARK (Ehepartner des Geschwisters"},
    {"Dutch", "sweep_kin.ged", "KIT MOSS (echtgenoot"},
    {"Dutch", "sweep_kin.ged", "JO PARK (echtgenoot van de broer of zus"},
    {"Danish", "sweep_kin.ged", "KIT MOSS (Annas ægtefælle"},
    {"Danish", "sweep_kin.ged", "JO PARK (Annas søskendes ægtefælle"},
    {"Norwegian", "sweep_kin.ged", "KIT MOSS (Annas ektefelle"},
    {"Norwegian", "sweep_kin.ged", "JO PARK (Annas søskens ektefelle"},
    {"Swedish", "sweep_kin.ged", "KIT MOSS (Annas make/maka"},
    {"Swedish", "sweep_kin.ged", "JO PARK (Annas syskons make/maka"},
    {"Finnish", "sweep_kin.ged", "KIT MOSS (Annan puoliso"},
    {"Finnish", "sweep_kin.ged", "JO PARK (Annan sisaruksen puoliso"},
    {"French", "sweep_kin.ged", "KIT MOSS (conjoint"},
    {"French", "sweep_kin.ged", "JO PARK (conjoint du frère ou sœur"},
    {"French (Belgium)", "sweep_kin.ged", "KIT MOSS (conjoint"},
    {"French (Belgium)", "sweep_kin.ged", "JO PARK (conjoint du frère ou sœur"},
    {"Italian", "sweep_kin.ged", "KIT MOSS (coniuge"},
    {"Italian", "sweep_kin.ged", "JO PARK (coniuge del fratello"},
    {"Spanish", "sweep_kin.ged", "KIT MOSS (cónyuge"},
    {"Spanish", "sweep_kin.ged", "JO PARK (cónyuge del hermano"},
    {"Catalan", "sweep_kin.ged", "KIT MOSS (cònjuge"},
    {"Catalan", "sweep_kin.ged", "JO PARK (cònjuge del germà"},
    {"Portuguese (Europe)", "sweep_kin.ged", "KIT MOSS (cônjuge"},
    {"Portuguese (Europe)", "sweep_kin.ged", "JO PARK (cônjuge do irmão"},
    {"Portuguese (Brazil)", "sweep_kin.ged", "KIT MOSS (cônjuge"},
    {"Portuguese (Brazil)", "sweep_kin.ged", "JO PARK (cônjuge do irmão"},
    // Czech, Slovak and Polish give the word both forms, and the verb of the partner who leads
    // the marriage; the owner follows a word of both forms.
    {"Czech", "sweep_kin.ged", "KIT MOSS (manžel(ka)[\u200E*3] osoby Anna)"},
    {"Czech", "sweep_kin.ged", "JO PARK (manžel(ka) Annina sourozence"},
    {"Czech", "sweep_kin.ged", "Kit Moss uzavřel(a) sňatek s osobou Anna Lund"},
    {"Slovak", "sweep_kin.ged", "KIT MOSS (manžel(ka)[\u200E*3] osoby Anna)"},
    {"Slovak", "sweep_kin.ged", "JO PARK (manžel(ka) Anninho súrodenca"},
    {"Slovak", "sweep_kin.ged", "Kit Moss uzavrel(a) manželstvo s osobou Anna Lund"},
    {"Polish (Prototype)", "sweep_kin.ged", "KIT MOSS (małżonek/ka"},
    {"Polish (Prototype)", "sweep_kin.ged", "JO PARK (małżonek/ka rodzeństwa"},
    {"Polish (Prototype)", "sweep_kin.ged", "Lee Lund[\u200E3] poślubił(a) Jo Park"},
    {"Danish", "sweep_kin.ged", "].  Ægtefælle til Lee Lund, søskende til Anna."},
    {"Czech", "sweep_kin.ged", "].  Manžel osoby Lee Lund, sourozence osoby Anna."},
    {"Slovak", "sweep_kin.ged", "].  Manžel osoby Lee Lund, súrodenca osoby Anna."},
    {"French", "sweep_kin.ged", "].  Conjoint de Lee Lund, frère ou sœur d'Anna."},
    {"English (US)", "sweep_kin.ged", "].  Spouse of Lee Lund, sibling of Anna."},
    // Polish: the spouses named after a count of marriages keep the "z" of the marriage.
    {"Polish (Prototype)", "bullinger.ged",
     "Betty była dwa razy w związku małżeńskim, w tym z Eugene'em Elsworthem Forsbergiem"},
    {"Polish (Prototype)", "royal92.ged",
     "Francis był trzy razy w związku małżeńskim, w tym z Sophią (nazwisko nieznane)"},
    // The spouses named after a count of marriages take the marriage's preposition, with no
    // pronoun that would point back to the count.
    {"Portuguese (Europe)", "royal92.ged",
     "Francis casou três vezes, nomeadamente com Sophia (desconhecida)"},
    {"Portuguese (Brazil)", "royal92.ged",
     "Francis casou três vezes, inclusive com Sophia (desconhecida)"},
    {"Spanish", "royal92.ged", "Francis se casó tres veces, entre ellas con Sophia (desconocida)"},
    {"Catalan", "royal92.ged",
     "Francis es va casar tres vegades, entre elles amb Sophia (desconeguda)"},
    {"Italian", "royal92.ged",
     "Francis si sposò tre volte, in particolare con Sophia (sconosciuta)"},
    // Czech, Slovak: each spouse named after such a count "among others with" its own "s
    // osobou", or a bare "s" before a woman's name that stands undeclined.
    {"Czech", "bullinger.ged",
     "Betty byla dvakrát v manželství, mimo jiné s osobou Eugene Elsworth Forsberg"},
    {"Slovak", "bullinger.ged",
     "Betty bola dvakrát v manželstve, okrem iného s osobou Eugene Elsworth Forsberg"},
    {"Czech", "royal92.ged",
     "Francis byl třikrát v manželství, mimo jiné s osobou Sophia (příjmení neznámé)"},
    {"Czech", "royal92.ged", " a s osobou Augusta Reuss-Ebersdorf (příjmení neznámé)"},
    {"Czech", "royal92.ged", "John byl dvakrát v manželství, mimo jiné s Margaret Holland"},
    {"Slovak", "royal92.ged",
     "Francis bol trikrát v manželstve, okrem iného s osobou Sophia (priezvisko neznáme)"},
    {"Slovak", "royal92.ged", " a s osobou Augusta Reuss-Ebersdorf (priezvisko neznáme)"},
    // Czech, Slovak: a half sibling is "polorodý", "polorodá", apart from the step relatives'
    // "nevlastní", in every case the sentences ask.
    {"Czech", "royal92.ged", "(příjmení neznámé)[\u200E1678], svou polorodou sestrou."},
    {"Czech", "royal92.ged", "(příjmení neznámé)[\u200E1608], svým polorodým bratrem."},
    {"Slovak", "royal92.ged", "(priezvisko neznáme)[\u200E1678], svojou polorodou sestrou."},
    {"Slovak", "royal92.ged", "(priezvisko neznáme)[\u200E1608], svojím polorodým bratom."},
    {"Czech", "royal92.ged", "Manžel polorodé sestry otce otce"},
    {"Czech", "royal92.ged", "Manželka polorodého bratra otce otce"},
    {"Slovak", "royal92.ged", "Manžel polorodej sestry otca otca"},
    {"Slovak", "royal92.ged", "Manželka polorodého brata otca otca"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "(Elizabethin polorodý bratr) se narodil"},
    {"Slovak", "EnglishTudorRoyalFamily.ged", "(Elizabethin polorodý brat) sa narodil"},
    // Czech, Slovak, Polish: a person of unknown sex takes both forms of the verb.
    {"Polish (Prototype)", "bullinger.ged",
     "urodził(a) się dnia 10 marca 1975 w miejscowości Bottineau, North Dakota, USA jako dziecko"},
    {"Czech", "royal92.ged", "se narodil(a) jako dítě rodičů"},
    {"Slovak", "royal92.ged", "sa narodil(a) ako dieťa rodičov"},
    // Czech, Slovak: after the parents' word a father called by his title stands as his wife
    // does, in the nominative.
    {"Czech", "bullinger.ged", "jako dcera rodičů pan Wiedemann[\u200E698] a Katharina"},
    {"Slovak", "bullinger.ged", "ako dcéra rodičov pán Wiedemann[\u200E698] a Katharina"},
    // Each of two ages keeps its bound in the language's own words, where the bounded phrase
    // is not the plain one with a word added ("con menos de" beside "a la edad de").
    {"Spanish", "EnglishTudorRoyalFamily.ged",
     "fue anulado antes del 24 de marzo de 1453, con menos de 11 años y menos de 10 años, "
     "respectivamente."},
    {"Catalan", "EnglishTudorRoyalFamily.ged",
     "va ser anul·lat abans del 24 de març de 1453, amb menys d'11 anys i menys de 10 anys "
     "respectivament."},
    {"Italian", "EnglishTudorRoyalFamily.ged",
     "fu annullato prima del 24 marzo 1453, all'età rispettivamente di meno di 11 anni e meno "
     "di 10 anni."},
    {"German", "EnglishTudorRoyalFamily.ged",
     "vor dem 24. März 1453, unter 11 Jahre bzw. unter 10 Jahre alt, für nichtig erklärt."},
    {"Spanish", "TGC551.ged", "en Temple, cuando Joseph tenía 10 años y Mary más de 6 años;"},
    {"Catalan", "TGC551.ged", "a Temple, quan Joseph tenia 10 anys i Mary més de 6 anys;"},
    {"Italian", "TGC551.ged", "a Temple, quando Joseph aveva 10 anni e Mary più di 6 anni;"},
    {"German", "TGC551.ged", "in Temple, als Joseph 10 Jahre und Mary über 6 Jahre alt war;"},
    // A step-ancestor of every degree in the words of the language's step-grandparent, in
    // the step relative's own sex.
    {"Portuguese (Europe)", "royal92.ged", "JAMES HEPBURN (octavô por afinidade"},
    {"Portuguese (Brazil)", "royal92.ged", "JAMES HEPBURN (octavô por afinidade"},
    {"Portuguese (Europe)", "royal92.ged", "SOPHIE (DESCONHECIDA) (decavó por afinidade"},
    {"Portuguese (Brazil)", "bullinger.ged",
     "BARBARA (ANNA) HAUCK (pentavó por afinidade de Ludwig)"},
    {"Italian", "royal92.ged", "SOPHIE (SCONOSCIUTA) (10ª nonna acquisita"},
    {"Italian", "royal92.ged", "HENRY STEWART (10° nonno acquisito"},
    // Italian names an ancestor's cousin after the ancestor, in the ancestor's sex.
    {"Italian", "royal92.ged", "MARY_II (SCONOSCIUTA) (cugina di secondo grado del quadrisavolo"},
    {"Italian", "royal92.ged", "CHARLES_II STUART (cugino della 5ª nonna"},
    // Czech, Slovak, Polish: a partner without marriage, and a relative after the name, in the
    // genitive of "partnerem"; Polish declines the name itself.
    {"Polish (Prototype)", "sweep_sentences.ged",
     "Peter był partnerem Avis Dunn[\u200E1], swojej bratanicy."},
    {"Czech", "sweep_sentences.ged", "Peter byl partnerem osoby Avis Dunn[\u200E1], své neteře."},
    {"Slovak", "sweep_sentences.ged",
     "Peter bol partnerom osoby Avis Dunn[\u200E1], svojej netere."},
    {"Polish (Prototype)", "sentences.ged", "Była też partnerką Petera Holta[\u200E7] (jej"},
    // Polish: a man's name in -i declines as an adjective.
    {"Polish (Prototype)", "royal92.ged", "jako syn Henriego de_Laborde"},
    // Czech, Slovak, Polish: the section of relatives and in-laws is no line of descent.
    {"Polish (Prototype)", "royal92.ged", "KREWNI I POWINOWACI"},
    {"Czech", "royal92.ged", "PŘÍBUZNÍ A SPŘÍZNĚNÉ OSOBY"},
    {"Slovak", "royal92.ged", "BLÍZKI PRÍBUZNÍ"},
    // Czech, Slovak: a half-brother is "polorodý", a step-brother "nevlastní".
    {"Czech", "royal92.ged", ", svým polorodým bratrem"},
    {"Czech", "royal92.ged", ".  Polorodý bratr otce"},
    {"Slovak", "royal92.ged", ".  Polorodý brat otca"},
    // Czech, Slovak: one of the spouses after a count of marriages is married "s", an undeclined
    // woman's name without "osobou".
    {"Czech", "bullinger.ged",
     "Robert byl dvakrát v manželství, mimo jiné s osobou Valerie Laufer"},
    {"Slovak", "bullinger.ged",
     "Robert bol dvakrát v manželstve, okrem iného s osobou Valerie Laufer"},
    // Czech, Slovak, Polish: a room, a park, a chapel and a church written as one word are no
    // town.
    {"Polish (Prototype)", "royal92.ged", "chrzczona dnia 10 lutego 1841 w Throne Room"},
    {"Polish (Prototype)", "royal92.ged", "Została pochowana we Friedenskirche"},
    {"Polish (Prototype)", "royal92.ged", "w wieku 91 lat, w Bagshot Park"},
    {"Czech", "royal92.ged", "Byla pohřbena ve Friedenskirche"},
    // Polish: a name joined to a ruler's numeral declines.
    {"Polish (Prototype)", "royal92.ged", "jako syn Alexandra_II Nicholoevicha"},
    // Polish: a partner's age before the partner's name, agreeing with her, its years a count
    // after the participle; a couple's divorce after a marriage told of one subject stands
    // apart; the age at a period's start is what the person had.
    {"Polish (Prototype)", "royal92.ged",
     "Earl Winfield Spencer poślubił liczącą około 20 lat Bessiewallis Warfield"},
    {"Polish (Prototype)", "royal92.ged", "w roku 1916; później się rozwiedli."},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "Henry Stuart Lord Darnley poślubił liczącą 22 lata Mary Stewart"},
    {"Polish (Prototype)", "kennedy.ged",
     "Od 20 stycznia 1961 do 22 listopada 1963, mając 43 lata, pracował jako US President #35"},
    // Polish: a given name declines as a noun whatever its ending, a j takes the -i, a woman's
    // names joined by "_" decline each, and "Earl" before the names is a given name.
    {"Polish (Prototype)", "royal92.ged", "i Fredericki Ann Duhrrson"},
    {"Polish (Prototype)", "royal92.ged", "i Sonji Haraldsen"},
    {"Polish (Prototype)", "royal92.ged", "i Dony_Marii da_Gloria (nazwisko nieznane)"},
    {"Polish (Prototype)", "royal92.ged", "poślubił Donę_Marię da_Gloria (nazwisko nieznane)"},
    {"Polish (Prototype)", "royal92.ged",
     "Była w związku małżeńskim z Earlem Winfieldem Spencerem"},
    // Polish: a square is "on", an abbreviated house and a friary are no town.
    {"Polish (Prototype)", "royal92.ged", "w wieku 63 lat, na Portman Square, London, England"},
    {"Polish (Prototype)", "royal92.ged", "w wieku 85 lat, w Marlborough Hse, London, England"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "spoczęła w Austin Friars, London"},
    // Polish: a hotel, a farm, a cathedral, a castle in small letters, a street address, a land
    // and a country within its country are no towns either.
    {"Polish (Prototype)", "royal92.ged", "w wieku 13 lat, w Wood Farm, Wolferton, Norfolk"},
    {"Polish (Prototype)", "royal92.ged", "dnia 14 listopada 1501 w St. Pauls Cath., London"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "w arundel castle, Arundel, Sussex"},
    {"Polish (Prototype)", "royal92.ged",
     "urodziła się dnia 15 października 1959 pod adresem 27 Welbech St., Marylebone"},
    {"Polish (Prototype)", "royal92.ged",
     "urodziła się około roku 1062 w regionie Normandy, France"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "urodził się w roku 1455 w kraju England, United Kingdom."},
    {"Polish (Prototype)", "royal92.ged", "urodził się w roku 1929 w kraju Yugoslavia jako syn"},
    {"Polish (Prototype)", "royal92.ged", "urodziła się w roku 1876 w kraju Malta jako córka"},
    // Polish: a heading in capitals keeps the particles, titles and ordinals of a name.
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "przez JOHNA DE LA POLE 2ND DUKE OF SUFFOLK"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "przez HENRY'EGO OF VALOIS KING HENRY II OF FRANCE"},
    // Polish: a German -e that is said declines the name as an adjective.
    {"Polish (Prototype)", "bullinger.ged", "jako syn Bernda Lampego[\u200E14] i Sabine"},
    // Polish, Czech: a bare year that ends a range of a day names its noun.
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged",
     "Została ochrzczona między 26 marca 1519 a rokiem 1520 w miejscowości Parham, Suffolk"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "březnem 1519 a rokem 1520 v místě Parham"},
    // Czech, Slovak, Polish: an Australian state before its country is a state, not a town.
    {"Polish (Prototype)", "bullinger.ged",
     "przybyła jako imigrantka do stanu Victoria, Australia"},
    {"Czech", "bullinger.ged", "se přistěhovala do státu Victoria, Australia"},
    {"Slovak", "bullinger.ged", "sa prisťahovala do štátu Victoria, Australia"},
    // A relative of unknown sex is named by the word for either, or by both forms.
    {"Italian", "sweep_unknown_sex.ged", "ROBIN BERG (figlio/a"},
    {"Italian", "sweep_unknown_sex.ged", "DANA LUND (fratello/sorella"},
    {"Italian", "sweep_unknown_sex.ged", "ARI ASH (fratellastro/sorellastra"},
    {"Italian", "sweep_unknown_sex.ged", "), figlio/a di Olaf Lund"},
    {"Italian", "sweep_unknown_sex_cousins.ged", "KIM MOSS (cugino/a"},
    {"Italian", "sweep_unknown_sex_cousins.ged", "LOU MOSS (figlio/a del cugino"},
    {"Italian", "sweep_unknown_sex_cousins.ged",
     "].  Figlio/a del figlio/a della sorella del padre."},
    {"Spanish", "sweep_unknown_sex.ged", "ROBIN BERG (hijo/a"},
    {"Spanish", "sweep_unknown_sex.ged", "ARI ASH (medio/a hermano/a"},
    {"Spanish", "sweep_unknown_sex.ged", "].  Hijo/a de Robin Berg, hijo/a de Anna."},
    {"Spanish", "sweep_unknown_sex_cousins.ged", "KIM MOSS (primo/a hermano/a"},
    {"Spanish", "sweep_unknown_sex_cousins.ged", "LOU MOSS (sobrino/a segundo/a"},
    {"Catalan", "sweep_unknown_sex.ged", "ROBIN BERG (fill/a"},
    {"Catalan", "sweep_unknown_sex.ged", "DANA LUND (germà/ana"},
    {"Catalan", "sweep_unknown_sex.ged", "), fill/a d'Olaf Lund"},
    {"Catalan", "sweep_unknown_sex_cousins.ged", "KIM MOSS (cosí/ina germà/ana"},
    {"Portuguese (Europe)", "sweep_unknown_sex.ged", "DANA LUND (irmão/ã"},
    {"Portuguese (Europe)", "sweep_unknown_sex.ged", "ARI ASH (meio-irmão/meia-irmã"},
    {"Portuguese (Europe)", "sweep_unknown_sex_cousins.ged", "KIM MOSS (primo/a"},
    {"Portuguese (Brazil)", "sweep_unknown_sex.ged", "ROBIN BERG (filho/a"},
    {"Portuguese (Brazil)", "sweep_unknown_sex.ged", "), filho/a de Olaf Lund"},
    {"Portuguese (Brazil)", "sweep_unknown_sex_cousins.ged",
     "].  Filho/a do filho/a da irmã do pai."},
    // One child of unknown sex counted in running text takes the generic masculine.
    {"Spanish", "sweep_unknown_sex.ged", "Tuvieron un hijo:"},
    {"Spanish", "sweep_unknown_sex.ged", "Sam fue padre de un hijo:"},
    {"Catalan", "sweep_unknown_sex.ged", "Van tenir un fill:"},
    {"Catalan", "sweep_unknown_sex.ged", "Sam va ser pare d'un fill:"},
    {"Portuguese (Europe)", "sweep_unknown_sex.ged", "Tiveram um filho:"},
    {"Portuguese (Brazil)", "sweep_unknown_sex.ged", "Eles tiveram um filho:"},
    {"Portuguese (Brazil)", "sweep_unknown_sex.ged", "Sam foi pai de um filho:"},
    {"Italian", "sweep_unknown_sex.ged", "Alex fu padre di un figlio:"},
    // A living person's undated occupation is what the person became.
    {"English (US)", "kennedy.ged", "Edward became a US Senator."},
    {"English (UK)", "kennedy.ged", "Patrick became a student."},
    // Spanish, Italian, Catalan and Portuguese give both endings after a slash.
    {"Spanish", "royal92.ged", "Mircea fue sepultado/a"},
    {"Italian", "royal92.ged", "Mircea fu sepolto/a"},
    {"Catalan", "royal92.ged", "Mircea va ser enterrat/da"},
    {"Portuguese (Europe)", "royal92.ged", "Mircea foi sepultado/a"},
    {"Spanish", "LTERCR.ged", "Child[\u200E1] nacido/a el 31 de julio de 1950"},
    // French gives a person of unknown sex both endings of a participle.
    {"French", "SIMPLE.ged", "M. ou Mme Child est décédé(e) le 29 février 2000, âgé(e) de 49 ans"},
    {"French (Belgium)", "SIMPLE.ged", ") est né(e) le 31 juillet 1950, à birth place"},
    // A span that opens in the year of birth tells no age at its middle; a later span does.
    {"English (UK)", "EnglishTudorRoyalFamily.ged",
     "Religion between 1491 and 1534; Religion on 11 July 1533, aged 42 years; Religion between "
     "1534 and 1547, aged about 49 years;"},
    {"Czech", "EnglishTudorRoyalFamily.ged", "Vyznání mezi lety 1491 a 1534; Vyznání"},
    // An adopted son among the direct relations heads the children's generation, not a branch
    // of his own.
    {"English (UK)", "every-551-line.ged", "Generation of Children"},
    {"French", "sweep_unknown_sex_cousins.ged", "KIM MOSS (cousin(e) germain(e)"},
    {"French (Belgium)", "sweep_unknown_sex_cousins.ged",
     "LOU MOSS (cousin(e) germain(e), à une génération d'écart"},
    {"French", "sweep_unknown_sex.ged", "].  Enfant de Robin Berg, enfant d'Anna."},
    {"Dutch", "sweep_unknown_sex_cousins.ged", "KIM MOSS (neef/nicht"},
    {"Dutch", "sweep_unknown_sex_cousins.ged", "LOU MOSS (kind van de neef"},
    {"Dutch", "sweep_unknown_sex_cousins.ged", "].  Kind van het kind van de zus van de vader."},
    // Dutch ancestors from the 32nd generation on are "voor-" ancestors.
    {"Dutch", "royal92.ged", "Generatie van de voorouders"},
    {"Dutch", "royal92.ged", "(voorstamvader"},
    // Danish counts the "tip"s of an ancestor and of a sibling's descendant apart, and a label
    // counts them all in one way once one line is too long to spell out.
    {"Danish", "bullinger.ged", "(Ludwigs 2x tipoldefars brors 6x tipoldesøn)"},
    {"Danish", "royal92.ged", "(Victorias 5x tipoldemors brors 2x tipoldesøn"},
    {"Danish", "royal92.ged", "(Victorias oldefars søsters 6x tipoldesøn"},
    // The Nordic and Finnish title of a person without given names in small letters inside a
    // sentence, with its capital where it opens one.
    {"Danish", "bullinger.ged", "Hun var gift med hr. Goetz"},
    {"Danish", "bullinger.ged", "Hr. Goetz giftede sig med Emma Frieda Kolb"},
    {"Danish", "royal92.ged", "blev født som søn af hr. (ukendt)"},
    {"Danish", "bullinger.ged", "og fru (ukendt)"},
    {"Norwegian", "bullinger.ged", "Hun var gift med hr. Goetz"},
    {"Swedish", "bullinger.ged", "Hon var gift med herr Goetz"},
    {"Swedish", "bullinger.ged", "Herr Goetz gifte sig med Emma Frieda Kolb"},
    {"Finnish", "bullinger.ged", "Hän oli avioliitossa herra Goetzin"},
    {"Finnish", "bullinger.ged", "Herra Goetz meni naimisiin"},
    {"Dutch", "bullinger.ged", "Zij was getrouwd met dhr. Goetz"},
    {"Dutch", "bullinger.ged", "Dhr. Goetz trouwde op 24 september 1924"},
    {"Dutch", "royal92.ged", "werd als zoon van dhr. (onbekend)"},
    // Each word of a pair for either sex takes the greats.
    {"German", "royal92.ged", "ATHELSTAN (UNBEKANNT) (24-facher Urgroßonkel/24-fache Urgroßtante"},
    {"German", "royal92.ged", "(16-facher Urgroßonkel/16-fache Urgroßtante 2. Grades"},
    {"Dutch", "royal92.ged", "ATHELSTAN (ONBEKEND) (24x achteroudoom/achteroudtante"},
    {"German", "sweep_unknown_sex_cousins.ged", "KIM MOSS (Cousin/Cousine"},
    // The spouse of a cousin of unknown sex: the cousin's words of both sexes.
    {"Dutch", "Harry_Potter.ged", "(echtgenoot van de neef/nicht van de overgrootvader"},
    // Some of the spouses after a count keep the preposition of "married to".
    {"Danish", "royal92.ged", "Francis var gift tre gange, blandt andet med Sophia"},
    {"Norwegian", "royal92.ged", "Francis var gift tre ganger, blant annet med Sophia"},
    {"Swedish", "royal92.ged", "Francis var gift tre gånger, bland annat med Sophia"},
    {"German", "royal92.ged", "Francis war dreimal verheiratet, darunter mit Sophia"},
    {"Dutch", "royal92.ged", "Francis was driemaal getrouwd, onder meer met Sophia"},
    {"French", "royal92.ged", "Francis s'est marié trois fois, notamment avec Sophia"},
    // A Finnish path of the one step to a husband says "husband", not "man".
    {"Finnish", "prose.ged", "].  Aviomies."},
    // German sets the place of an occupation before its closing word.
    {"German", "EnglishTudorRoyalFamily.ged", "Henry war in Scotland berufstätig."},
    // French elides the "de" before a partner's or a quoted name.
    {"French", "sweep_unknown_sex_cousins.ged", "Elle a aussi été la compagne d'Ivo Sand"},
    {"French (Belgium)", "sweep_unknown_sex_cousins.ged",
     "Elle a aussi été la compagne d'Ivo Sand"},
    {"French", "prose_names.ged", "William était connu sous le nom d'«\u00A0Intrepid\u00A0»."},
    // Brazilian Portuguese opens no sentence with a clitic pronoun.
    {"Portuguese (Brazil)", "sweep_unknown_sex_cousins.ged",
     "Sam Berg casou em 1930.  Divorciou-se em 1950 em Lisboa."},
    {"Portuguese (Brazil)", "TGC551.ged", "em The place. Divorciaram-se em 31 de dezembro de 1997"},
    // Czech and Slovak decline the surname after a declined title: after a sibilant as Czech
    // "muž", after a particle joined to it in its last word.
    {"Czech", "bullinger.ged", "Byla v manželství s panem Goetzem[\u200E18] a"},
    {"Slovak", "bullinger.ged", "Bola v manželstve s pánom Goetzom[\u200E18] a"},
    {"Czech", "royal92.ged", "jako syn rodičů pan von_Merenberg[\u200E717] a Olga Romanov"},
    {"Slovak", "royal92.ged", "ako syn rodičov pán von_Merenberg[\u200E717] a Olga Romanov"},
    // A cousin of unknown sex has both words, as the nearer relatives and the verbs have them.
    // The owner follows a word of both forms: a possessive before it would agree with one.
    {"Czech", "Harry_Potter.ged",
     "(bratranec/sestřenice[\u200E*19] osoby Harry, rozdíl generací: 3) se narodil(a)"},
    {"Slovak", "Harry_Potter.ged",
     "(bratranec/sesternica[\u200E*19] osoby Harry, rozdiel generácií: 3) sa narodil(a)"},
    {"Czech", "Harry_Potter.ged",
     "SLYTHERIN (manžel(ka) bratrance/sestřenice[\u200E*20] osoby Harry, rozdíl generací: 3)"},
    {"Slovak", "Harry_Potter.ged",
     "SLYTHERIN (manžel(ka) bratranca/sesternice[\u200E*20] osoby Harry, rozdiel generácií: 3)"},
    {"Polish (Prototype)", "Harry_Potter.ged",
     "SLYTHERIN (małżonek/ka kuzyna/kuzynki[\u200E*20] Harry'ego, różnica pokoleń: 3)"},
    {"Czech", "Harry_Potter.ged", "(synovec/neteř osoby Ginevra)"},
    {"Slovak", "Harry_Potter.ged", "(synovec/neter osoby Ginevra)"},
    {"Polish (Prototype)", "Harry_Potter.ged",
     "MARIUS BLACK (kuzyn/kuzynka Ginevry, różnica pokoleń: 2) urodził(a) się"},
    // A spouse of an earlier marriage, which may have ended by a death: no word for a divorce.
    {"Czech", "EnglishTudorRoyalFamily.ged", "OLIVER ST JOHN (dřívější manžel Henryovy babičky"},
    {"Slovak", "EnglishTudorRoyalFamily.ged",
     "OLIVER ST JOHN (predchádzajúci manžel Henryovej starej matky"},
    {"Polish (Prototype)", "EnglishTudorRoyalFamily.ged", "OLIVER ST JOHN (poprzedni mąż babki"},
    {"German", "EnglishTudorRoyalFamily.ged",
     "OLIVER ST JOHN (früherer Ehemann der Großmutter[\u200E*66] von Henry)"},
    {"Czech", "royal92.ged", "(dřívější manželka Victoriina 17x pradědečka[\u200E*1631])"},
    {"Slovak", "royal92.ged",
     "(predchádzajúca manželka Victoriinho 17x prastarého otca[\u200E*1631])"},
    {"Polish (Prototype)", "royal92.ged", "(poprzednia żona 17x pradziadka[\u200E*1631] Victorii)"},
    {"German", "royal92.ged",
     "(frühere Ehefrau des 17-fachen Urgroßvaters[\u200E*1631] von Victoria)"},
    {"Dutch", "EnglishTudorRoyalFamily.ged",
     "(eerdere echtgenoot van de grootmoeder[\u200E*66] van Henry)"},
    // The Index of Anniversaries gives a dual year as the date writes it.
    {"English (US)", "EnglishTudorRoyalFamily.ged",
     "11. Birth of Henry Brandon Earl of Lincoln[\u200E40] in Bath Place, London, in 1515/16"},
    {"German", "EnglishTudorRoyalFamily.ged",
     "11. Geburt von Henry Brandon Earl of Lincoln[\u200E40] in Bath Place, London, im Jahr "
     "1515/16"},
    // The relationship paths hold the relatives of the subject's own branch, and their
    // preamble and the introduction say so.
    {"English (US)", "kennedy.ged",
     "The Relationship Paths section shows, step by step, how each of the direct relations in "
     "this report is related to Joseph Patrick Kennedy[\u200E69]."},
    {"English (US)", "kennedy.ged",
     "how each of the direct relations in this report is related to Joseph Patrick Kennedy."},
    {"Catalan", "kennedy.ged",
     "el parentiu amb Joseph Patrick Kennedy de cadascun dels parents directes de l'informe."},
    {"Spanish", "kennedy.ged",
     "el parentesco con Joseph Patrick Kennedy de cada uno de los parientes directos del informe."},
    {"Portuguese (Europe)", "kennedy.ged",
     "Esta secção mostra, passo a passo, o parentesco com Joseph Patrick Kennedy de cada um dos "
     "parentes diretos do relatório."},
    {"Portuguese (Brazil)", "kennedy.ged",
     "Esta seção mostra, passo a passo, o parentesco com Joseph Patrick Kennedy de cada um dos "
     "parentes diretos do relatório."},
    {"Italian", "kennedy.ged",
     "la parentela con Joseph Patrick Kennedy[\u200E69] di ciascuno dei parenti diretti del "
     "rapporto."},
    {"Italian", "kennedy.ged",
     "la parentela con Joseph Patrick Kennedy di ciascuno dei parenti diretti del rapporto."},
    {"French", "kennedy.ged",
     "comment chacun des parents directs du rapport est apparenté à Joseph Patrick Kennedy."},
    {"French (Belgium)", "kennedy.ged",
     "comment chacun des parents directs du rapport est apparenté à Joseph Patrick Kennedy."},
    {"German", "kennedy.ged",
     "wie jeder der direkten Verwandten in diesem Bericht mit Joseph Patrick Kennedy verwandt "
     "ist."},
    {"Dutch", "kennedy.ged",
     "hoe elke directe verwant in het rapport aan Joseph Patrick Kennedy verwant is."},
    {"Danish", "kennedy.ged",
     "hvordan hver af de direkte slægtninge i rapporten er i slægt med Joseph Patrick Kennedy."},
    {"Norwegian", "kennedy.ged",
     "hvordan hver av de direkte slektningene i rapporten er i slekt med Joseph Patrick Kennedy."},
    {"Swedish", "kennedy.ged",
     "hur var och en av de direkta släktingarna i rapporten är släkt med Joseph Patrick Kennedy."},
    {"Czech", "kennedy.ged",
     "jak je s osobou Joseph Patrick Kennedy spřízněna každá osoba z části Příbuzní a spřízněné "
     "osoby."},
    {"Slovak", "kennedy.ged",
     "ako je s osobou Joseph Patrick Kennedy spriaznená každá osoba z časti Blízki príbuzní."},
    {"Polish (Prototype)", "kennedy.ged",
     "jak z osobą Joseph Patrick Kennedy jest związana każda osoba z części Krewni i powinowaci."},
    // The preamble counts the steps from the subject's close family, as the group headings
    // below it do ("One step removed" over "Father's father").
    {"English (US)", "kennedy.ged",
     "The individuals are grouped by the number of steps that separate them from the subject's "
     "immediate family."},
    {"English (UK)", "kennedy.ged",
     "grouped by the number of steps that separate them from the subject's immediate family."},
    {"Catalan", "kennedy.ged",
     "Les persones s'agrupen pel nombre de passos que les separen de la família propera de la "
     "persona central."},
    {"Spanish", "kennedy.ged",
     "Las personas se agrupan por el número de pasos que las separan de la familia cercana de la "
     "persona central."},
    {"Italian", "kennedy.ged",
     "Le persone sono raggruppate secondo il numero di passi che le separano dalla famiglia "
     "stretta della persona al centro."},
    {"French", "kennedy.ged",
     "Les personnes sont regroupées selon le nombre de pas qui les séparent de la famille proche "
     "de la personne au centre du rapport."},
    {"French (Belgium)", "kennedy.ged",
     "qui les séparent de la famille proche de la personne au centre du rapport."},
    {"Portuguese (Europe)", "kennedy.ged",
     "As pessoas estão agrupadas pelo número de passos que as separam da família próxima da "
     "pessoa central."},
    {"Portuguese (Brazil)", "kennedy.ged", "que as separam da família próxima da pessoa central."},
    {"German", "kennedy.ged",
     "Die Personen sind nach der Zahl der Schritte geordnet, die sie von der engsten Familie der "
     "Hauptperson trennen."},
    {"Dutch", "kennedy.ged",
     "De personen zijn gegroepeerd naar het aantal stappen dat hen van de naaste familie van de "
     "hoofdpersoon scheidt."},
    {"Danish", "kennedy.ged",
     "Personerne er ordnet efter, hvor mange trin der skiller dem fra hovedpersonens nærmeste "
     "familie."},
    {"Norwegian", "kennedy.ged",
     "Personene er ordnet etter hvor mange trinn som skiller dem fra hovedpersonens nærmeste "
     "familie."},
    {"Swedish", "kennedy.ged",
     "Personerna är ordnade efter hur många steg som skiljer dem från huvudpersonens närmaste "
     "familj."},
    {"Finnish", "kennedy.ged",
     "Henkilöt on ryhmitelty sen mukaan, montako askelta heidät erottaa päähenkilön "
     "lähiomaisista."},
    {"Czech", "kennedy.ged",
     "Osoby jsou seskupeny podle počtu kroků, které je dělí od nejbližší rodiny hlavní osoby."},
    {"Slovak", "kennedy.ged",
     "Osoby sú zoskupené podľa počtu krokov, ktoré ich delia od najbližšej rodiny hlavnej osoby."},
    {"Polish (Prototype)", "kennedy.ged",
     "Osoby są pogrupowane według liczby kroków, które dzielą je od najbliższej rodziny osoby "
     "głównej."},
    // Catalan writes "net" and its greats without the accent that the reform of its spelling
    // dropped.
    {"Catalan", "royal92.ged", "Generació dels rebesnets de William_IV"},
    {"Catalan", "royal92.ged", "Generació dels besnets d'Anne"},
    // A label of both forms whose first ends in an ordinal sets no blank before the slash.
    {"Spanish", "bullinger.ged", "(sobrino bisnieto sexto/sobrina bisnieta sexta de Ludwig)"},
    {"Catalan", "bullinger.ged",
     "(rebesnebot valencià cinquè/rebesneboda valenciana cinquena de Ludwig)"},
    // The wife's age alone after her name is hers in Italian only as a relative clause, with
    // the age's bound or "about" in it.
    {"Italian", "kennedy.ged",
     "Aristotle Socrates Onassis sposò Jacqueline Lee Bouvier[\u200E144], che aveva 39 anni, il "
     "22 ottobre 1968"},
    {"Italian", "kennedy.ged", "sposò Rosanna Cox, che aveva circa 21 anni, il 15 novembre 1857."},
    {"Italian", "EnglishTudorRoyalFamily.ged",
     "sposò Frances Brandon[\u200E41], che aveva meno di 40 anni"},
    // Italian "ed" before the last spouse of a list whose name opens with an "e".
    {"Italian", "royal92.ged",
     "Sposò Earl Winfield Spencer[\u200E2211], Ernest Simpson[\u200E2212] ed Edward_VIII "
     "Windsor[\u200E416]"},
    // A child of unknown sex is counted as any child where the word names either sex: Finnish
    // "serkku" and its degrees, Danish and Finnish siblings; "farmors barn" would take in the
    // father.
    {"Finnish", "Harry_Potter.ged", "(Harryn neljännen polven serkku"},
    {"Finnish", "Harry_Potter.ged", "(Harryn isänisän pikkuserkku"},
    {"Finnish", "sweep_unknown_sex_cousins.ged", "TONI LUND (Annan isän sisarus"},
    {"Finnish", "sweep_unknown_sex.ged", "ARI ASH (Annan sisaruspuoli"},
    {"Danish", "sweep_unknown_sex_cousins.ged", "TONI LUND (Annas fars søskende"},
    {"Danish", "sweep_unknown_sex.ged", "ARI ASH (Annas halvsøskende"},
    // Finnish declines a Latin "-us" name as "Markus, Markuksen".
    {"Finnish", "royal92.ged", "syntyi Philip_II Augustuksen (tuntematon)"},
    {"Finnish", "bullinger.ged", "Paul Kecoriuksen[\u200E940] ja Elfriede Kecoriuksen"},
    // The Finnish title in small letters after a date or a place's comma in the sentence.
    {"Finnish", "Harry_Potter.ged", "syntyi vuonna 1847 herra Blackin"},
    {"Finnish", "bullinger.ged", "Germany, herra Wiedemannin"},
    // A country alone after the French and Italian "in" takes the land's preposition.
    {"French", "royal92.ged", "est né en 1929, en Yugoslavia, fils d'Alexander_I"},
    {"Italian", "royal92.ged", "nacque nel 1929, in Yugoslavia, figlio di Alexander_I"},
    // A German Land or a state standing as the place is no town: the French and Italian "in"
    // takes a land's preposition before it; a town within it keeps the town's, and so does a
    // state named as its best-known town.
    {"Italian", "bullinger.ged",
     "Nel 1914, all'età di circa 43 anni, risiedette in Bayern, Germany."},
    {"Italian", "bullinger.ged",
     "Nel 1945, all'età di circa 18 anni, immigrò in Victoria, Australia."},
    {"Italian", "bullinger.ged", "Gertrud immigrò in Victoria, Australia."},
    {"Italian", "bullinger.ged", "nacque il 17 marzo 1975, in Colorado, USA,"},
    {"Italian", "dated_events.ged", "all'età di 17 anni, immigrò a New York."},
    {"French", "bullinger.ged", "En 1914, âgé de 43 ans environ, il a résidé en Bayern, Germany."},
    {"French", "bullinger.ged",
     "En 1945, âgée de 18 ans environ, elle a immigré dans l'État de Victoria, Australia."},
    {"French", "bullinger.ged", "est née le 17 mars 1975, au Colorado, USA,"},
    {"French (Belgium)", "bullinger.ged", "Gertrud a immigré dans l'État de Victoria, Australia."},
    // Spanish "e" for "y" before a name that opens with the vowel "i", in the lists of names
    // and the couples of the indexes.
    {"Spanish", "EnglishTudorRoyalFamily.ged",
     "James Stewart James IV of Scotland[\u200E285] e Isabella Stewart[\u200E288];"},
    {"Spanish", "royal92.ged",
     "Matrimonio de Edward_II (desconocido)[\u200E1501] e Isabella of_France (desconocida)"},
    {"Spanish", "royal92.ged", "152. J. Keyes-O'Malley Hamilton e Iris Mountbatten"},
};

TEST(LanguageSweep, EveryLanguageWritesEveryFileWithEverySectionCleanly)
{
    const std::vector<Shipped> languages = ShippedLanguages();
    ASSERT_GE(languages.size(), 18u);
    const Forbidden forbidden = ForbiddenWords();
    ASSERT_TRUE(forbidden.placeholders.contains(QStringLiteral("<nth>")));
    const QStringList files = SweptGedcomFiles();

    // RW_SWEEP_DUMP names a folder that receives every report, to be read through.
    const QString dump = qEnvironmentVariable("RW_SWEEP_DUMP");
    for (const CheckedSentence& checked : CheckedSentences)
        EXPECT_TRUE(std::any_of(languages.begin(), languages.end(), [&](const Shipped& l) {
            return l.name == QLatin1String(checked.language);
        })) << checked.language;
    std::vector<char> swept(std::size(CheckedSentences), 0), read(swept.size(), 0);
    std::mutex lock;
    std::vector<std::string> failures;
    std::vector<qint64> lines(languages.size(), 0);
    std::atomic<qsizetype> next{0};
    auto sweep = [&] {
        for (qsizetype f = next++; f < files.size(); f = next++) {
            // The two forms of a family's child list take turns with the headings: the
            // dates and places of birth and death, or the life years; so do the two forms of
            // a relationship path, its chain of steps or the names of the persons along it.
            ReportOptions options = EverySectionOn();
            if (f % 2 == 0)
                options.ChildLifeYears = 0;
            else
                options.IndexDetailBoxes[8] = 1;
            SweptFile file(files[f], f % 2 == 1, options);
            if (!file.analysed())
                continue;
            const std::string name = QFileInfo(files[f]).fileName().toStdString();
            for (size_t l = 0; l < languages.size(); ++l) {
                QString error;
                const QStringList text = file.write(languages[l], error);
                if (!dump.isEmpty())
                    DumpReport(dump, files[f], languages[l].name, text);
                std::vector<std::string> found;
                if (!error.isEmpty())
                    found.push_back(error.toStdString());
                for (qsizetype i = 0; i < text.size() && found.size() < 3; ++i) {
                    const std::string flaw = Flaw(text[i], forbidden, file.source());
                    if (!flaw.empty())
                        found.push_back("line " + std::to_string(i + 1) + ": " + flaw + "\n" +
                                        text[i].toStdString());
                }
                const std::lock_guard<std::mutex> guard(lock);
                for (size_t c = 0; c < swept.size(); ++c) {
                    const CheckedSentence& checked = CheckedSentences[c];
                    if (languages[l].name != QLatin1String(checked.language) ||
                        name != checked.file)
                        continue;
                    swept[c] = 1;
                    const QString sentence = QString::fromUtf8(checked.text);
                    read[c] = std::any_of(text.begin(), text.end(), [&](const QString& line) {
                        return line.contains(sentence);
                    });
                }
                lines[l] += text.size();
                for (const std::string& flaw : found)
                    failures.push_back(languages[l].name.toStdString() + ", " + name + " " + flaw);
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(sweep);
    for (std::thread& thread : threads)
        thread.join();

    for (size_t c = 0; c < swept.size(); ++c)
        EXPECT_TRUE(!swept[c] || read[c])
            << CheckedSentences[c].language << ", " << CheckedSentences[c].file
            << ": no line holds \"" << CheckedSentences[c].text << '"';
    std::sort(failures.begin(), failures.end());
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    for (size_t l = 0; l < languages.size(); ++l)
        EXPECT_GT(lines[l], 10000) << languages[l].name.toStdString();
}

// A family's children listed by their birth years, as a new user's options list them: a year
// with a qualifier reads with the language's whole word for it, its day-only article dropped.
TEST(LanguageSweep, ChildrenBornInAQualifiedYearAreListedWithTheQualifiersWord)
{
    SweptFile file(rw::test::FixturePath("/report/child_years.ged"), false, ReportOptions());
    ASSERT_TRUE(file.analysed());
    const Forbidden forbidden = ForbiddenWords();
    // With the whole birth date asked for, the child's line says "born" after one blank.
    ReportOptions dated;
    dated.ChildBirthYearOnly = 0;
    dated.ChildBirthDate = 1;
    dated.ChildDeathDate = 1;
    SweptFile datedFile(rw::test::FixturePath("/report/child_years.ged"), false, dated);
    ASSERT_TRUE(datedFile.analysed());
    // Life years and the detailed forms both asked for, as a hand-edited or older settings file
    // can hold them: the years are listed, as the Preferences show such a file.
    ReportOptions both = dated;
    both.ChildLifeYears = both.ChildBirthPlace = both.ChildDeathDate = both.ChildDeathPlace = 1;
    SweptFile bothFile(rw::test::FixturePath("/report/child_years.ged"), false, both);
    ASSERT_TRUE(bothFile.analysed());
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("German"), {QStringLiteral("] vor 1900"), QStringLiteral("] nach 1901")}},
        {QStringLiteral("English (US)"),
         {QStringLiteral("] before 1900"), QStringLiteral("] after 1901")}},
        // An estimate is a note after its year where the word would have no noun to agree with.
        {QStringLiteral("Catalan"), {QStringLiteral("] el 1905 (data estimada)")}},
        {QStringLiteral("Spanish"), {QStringLiteral("] en 1905 (fecha estimada)")}},
        {QStringLiteral("Portuguese (Brazil)"), {QStringLiteral("] em 1905 (data estimada)")}},
        // The West Slavic noun of the year in the case of its qualifier, as a sentence has it.
        {QStringLiteral("Czech"),
         {QStringLiteral("] před rokem 1900"), QStringLiteral("] po roce 1901")}},
        {QStringLiteral("Slovak"),
         {QStringLiteral("] pred rokom 1900"), QStringLiteral("] po roku 1901")}},
        {QStringLiteral("Polish (Prototype)"),
         {QStringLiteral("] przed rokiem 1900"), QStringLiteral("] po roku 1901")}},
        // Finnish "after" follows the genitive of the year, "before" takes its partitive.
        {QStringLiteral("Finnish"),
         {QStringLiteral("] ennen vuotta 1900"), QStringLiteral("] vuoden 1901 jälkeen")}}};
    for (const Shipped& language : ShippedLanguages()) {
        SCOPED_TRACE(language.name.toStdString());
        QString error;
        const QStringList text = file.write(language, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& line : text)
            EXPECT_EQ(Flaw(line, forbidden, file.source()), "") << line.toStdString();
        // Nor after its "born" and "died" words where the language has no "on" before a day
        // (Finnish "k.  12. maaliskuuta").
        const QString born = language.phrases.text(Phrase::GENERAL_BORN) + QStringLiteral("  ");
        const QString died = language.phrases.text(Phrase::GENERAL_DIED) + QStringLiteral("  ");
        for (const QString& line : datedFile.write(language, error)) {
            EXPECT_FALSE(line.contains(QStringLiteral("]  "))) << line.toStdString();
            EXPECT_FALSE(line.contains(born) || line.contains(died)) << line.toStdString();
        }
        const QStringList years = bothFile.write(language, error);
        EXPECT_TRUE(std::any_of(years.begin(), years.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("Emil Stone")) &&
                   line.endsWith(QStringLiteral("1903-1951"));
        })) << years.join(u'\n').toStdString();
        // A birth without a year lists the child alone, never "in 0".
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("Gerd Stone")) && line.endsWith(u']');
        })) << text.join(u'\n').toStdString();
        if (const auto it = expected.find(language.name); it != expected.end()) {
            for (const QString& child : it->second)
                EXPECT_TRUE(std::any_of(text.begin(), text.end(), [&](const QString& line) {
                    return line.endsWith(child);
                })) << child.toStdString();
        }
    }
}

// A child born in a dual-dated year is listed by both years, as its entry writes the date: the
// first year alone puts a birth of 11 March 1515/16 a year early, before its parents' wedding.
TEST(LanguageSweep, ChildrenBornInADualYearAreListedByBothYears)
{
    QTemporaryDir folder;
    const QString gedcom = folder.filePath(QStringLiteral("dual_years.ged"));
    {
        QFile out(gedcom);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                  "0 @I1@ INDI\n1 NAME Charles /Brandon/\n1 SEX M\n1 FAMS @F1@\n"
                  "0 @I2@ INDI\n1 NAME Mary /Tudor/\n1 SEX F\n1 FAMS @F1@\n"
                  "0 @I3@ INDI\n1 NAME Henry /Brandon/\n1 SEX M\n1 BIRT\n2 DATE 11 MAR 1515/16\n"
                  "1 FAMC @F1@\n"
                  "0 @I4@ INDI\n1 NAME Frances /Brandon/\n1 SEX F\n1 BIRT\n2 DATE BEF 1518/19\n"
                  "1 FAMC @F1@\n"
                  "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 13 MAY 1515\n"
                  "1 CHIL @I3@\n1 CHIL @I4@\n0 TRLR\n");
    }
    SweptFile file(gedcom, false, ReportOptions());
    ASSERT_TRUE(file.analysed());
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("English (US)"),
         {QStringLiteral("] in 1515/16"), QStringLiteral("] before 1518/19")}},
        {QStringLiteral("French"), {QStringLiteral("] né en 1515/16")}},
        {QStringLiteral("Czech"),
         {QStringLiteral("] roku 1515/16"), QStringLiteral("] před rokem 1518/19")}},
        {QStringLiteral("Polish (Prototype)"),
         {QStringLiteral("] w roku 1515/16"), QStringLiteral("] przed rokiem 1518/19")}},
        {QStringLiteral("Finnish"), {QStringLiteral("] ennen vuotta 1518/19")}},
    };
    for (const Shipped& language : ShippedLanguages()) {
        const auto it = expected.find(language.name);
        if (it == expected.end())
            continue;
        QString error;
        const QStringList text = file.write(language, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& child : it->second)
            EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                                    [&](const QString& line) { return line.endsWith(child); }))
                << language.name.toStdString() << ": " << child.toStdString();
    }
}

// A Custom report takes its words from "custom.txt", follows the grammar of the language that
// "custombase.txt" names and passes every printed line through "customrepl.txt"; the language
// is Custom again once the report is written.
TEST(LanguageSweep, ACustomReportFollowsItsBaseLanguageAndReplacesItsWords)
{
    QTemporaryDir common;
    const QString reports = ReportLanguageFolder(common.path());
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(QFile::copy(ReportLanguageFilePath(DataFolder, EnglishUSLanguageSpec()),
                            reports + QStringLiteral("custom.txt")));
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(reports + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("custombase.txt", "\"GERMAN\"\r\n");
    write("customrepl.txt", "Parents~Forebears\r\nno line without a tilde\r\n");

    RunContext run;
    LanguageLoadServices services;
    services.commonFolder = common.path();
    LanguageLoader loader(run.errorReporter(), services);
    ReportPhrases phrases;
    phrases.setReportLanguage(CustomLanguage);
    QStringList text;
    {
        loader.LoadLangTexts(phrases);
        const ReportLanguageRun language(phrases, run.errorReporter(), common.path(), {});
        ASSERT_TRUE(language.customLangActive());
        EXPECT_TRUE(phrases.rules().is(Grammar::German));
        ASSERT_EQ(language.replacements().size(), 1);
        SweptFile file(rw::test::FixturePath("/report/narrative.ged"), false);
        ASSERT_TRUE(file.analysed());
        QString error;
        text = file.write(Shipped{CustomLanguage, phrases}, error, &language.replacements());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_EQ(phrases.reportLanguage(), CustomLanguage);
    // The English words in the German heading of the parents' generation, replaced.
    EXPECT_TRUE(text.contains(QStringLiteral("Generation der Forebears")))
        << text.join(u'\n').left(3000).toStdString();
    EXPECT_FALSE(text.join(u'\n').contains(QLatin1String("Parents")));
}

// A Custom language that writes one of a language's own words otherwise in its file ("custom.txt"
// a copy of the shipped file with that line changed) reads so in the book: the words are the
// file's, not the engine's.
TEST(LanguageSweep, ACustomLanguageWordsTheBookWithTheWordsOfItsFile)
{
    const struct {
        const char* gedcom; // of the outside test data
        const char* base;   // the code of "custombase.txt"
        const char* file;   // the shipped file that "custom.txt" copies
        const char* line;   // the line that "custom.txt" writes in place of the file's own
        const char* shipped;
        const char* custom;
    } cases[] = {
        {"programs/royal92.ged", "SWEDISH", "svenska.txt",
         "REL_COUNTED_ANCESTOR:stamfar/stammor/stamf\u00F6r\u00E4lder",
         "(Victorias anfader i 67:e generationen", "(Victorias stamfar i 67:e generationen"},
        {"programs/royal92.ged", "ITALIAN", "italiano.txt", "PLACE_REGIONS:Brittany",
         "nacque nel 1054, in Normandy, France,", "nacque nel 1054, a Normandy, France,"},
        {"programs/kennedy.ged", "ENGLISH_US", "english_us.txt", "WHEN_AGED_BOTH:each aged <age>",
         "divorced in 1966, both aged about 42 years",
         "divorced in 1966, each aged about 42 years"},
        {"programs/bullinger.ged", "POLISH", "polski.txt",
         "PLACE_STATE_CARRIERS:w=w ameryka\u0144skim stanie/do=do stanu/z=ze stanu",
         "dnia 17 marca 1975 w stanie Colorado, USA",
         "dnia 17 marca 1975 w ameryka\u0144skim stanie Colorado, USA"},
        {"programs/bullinger.ged", "POLISH", "polski.txt", "DATE_YEAR_NOUN:r./r./r./r.",
         "urodzi\u0142a si\u0119 oko\u0142o roku 1912.",
         "urodzi\u0142a si\u0119 oko\u0142o r. 1912."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString gedcom = rw::test::TestdataPath() + u'/' + QLatin1String(c.gedcom);
        if (!QFileInfo::exists(gedcom))
            continue;
        SweptFile file(gedcom, false);
        ASSERT_TRUE(file.analysed());
        QTemporaryDir common;
        const QString reports = ReportLanguageFolder(common.path());
        ASSERT_TRUE(QDir().mkpath(reports));
        const QString line = QString::fromUtf8(c.line);
        const QString tag = line.left(line.indexOf(u':') + 1);
        QStringList lines;
        for (const QString& shipped :
             ReadTextFileLines(ReportLanguageFolder(DataFolder) + QLatin1String(c.file), true)
                 .lines)
            lines << (shipped.startsWith(tag) ? line : shipped);
        QFile custom(reports + QStringLiteral("custom.txt"));
        ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
        custom.write("\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8());
        custom.close();
        QFile base(reports + QStringLiteral("custombase.txt"));
        ASSERT_TRUE(base.open(QIODevice::WriteOnly));
        base.write(QByteArray(c.base) + "\r\n");
        base.close();

        RunContext run;
        LanguageLoadServices services;
        services.commonFolder = common.path();
        services.notice = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        LanguageLoader loader(run.errorReporter(), services);
        ReportPhrases phrases;
        phrases.setReportLanguage(CustomLanguage);
        loader.LoadLangTexts(phrases);
        const ReportLanguageRun language(phrases, run.errorReporter(), common.path(), {});
        QString error;
        const QString text =
            file.write(Shipped{CustomLanguage, phrases}, error, &language.replacements())
                .join(u'\n');
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.custom)));
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.shipped)));
        if (const QString dump = qEnvironmentVariable("RW_SWEEP_DUMP"); !dump.isEmpty())
            DumpReport(dump, gedcom, QLatin1String(c.base), text.split(u'\n'));
    }
}

} // namespace
} // namespace rw
