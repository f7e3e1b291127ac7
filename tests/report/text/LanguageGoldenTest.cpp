// The golden texts of the shipped report languages whose grammar is checked most closely: every
// person of sentences.ged told in the language (agreement by sex, the cases after prepositions,
// dates and ages as the language writes them), and the relationship words of a row of paths from
// the parents out to the fourth great-grandparents and the fifth cousins twice removed. A text
// that changes is read through before its golden file is written again with RW_UPDATE_GOLDEN.
#include "PersonTextSupport.h"
#include "RelationTestSupport.h"
#include "ShippedLanguage.h"
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/language/LanguageFiles.h"
#include "report/population/FamilyTests.h"
#include "report/text/BirthSentence.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::FamilyBuilder;
using testing::LoadedReport;
using testing::RelationRun;

QString FixturePath(const QString& name)
{
    return rw::test::FixturePath("/report/") + name;
}

using testing::PersonText;
using testing::ShippedLanguage;
using testing::Visible;

// The paths, each a step letter per family step from the subject (A father, B mother, T son,
// V daughter), with the English name of the relative for the reader of the golden file.
const struct {
    const char* path;
    bool female;
    const char* english;
} Paths[] = {
    {"A", false, "father"},
    {"B", true, "mother"},
    {"AA", false, "paternal grandfather"},
    {"BB", true, "maternal grandmother"},
    {"AAA", false, "great-grandfather"},
    {"AAAB", true, "great-great-grandmother"},
    {"AAAAA", false, "3rd great-grandfather"},
    {"AAAAAA", false, "4th great-grandfather"},
    {"BBBBBB", true, "4th great-grandmother"},
    {"T", false, "son"},
    {"V", true, "daughter"},
    {"TT", false, "grandson"},
    {"VV", true, "granddaughter"},
    {"TTT", false, "great-grandson"},
    {"TTTTTV", true, "4th great-granddaughter"},
    {"AT", false, "brother"},
    {"AV", true, "sister"},
    {"AAT", false, "uncle"},
    {"BAV", true, "aunt"},
    {"ATT", false, "nephew"},
    {"ATV", true, "niece"},
    {"AAAT", false, "great-uncle"},
    {"ATTV", true, "great-niece"},
    {"AATT", false, "first cousin"},
    {"AATV", true, "first cousin"},
    {"AAATT", false, "first cousin once removed (a parent's cousin)"},
    {"AATTV", true, "first cousin once removed (a cousin's daughter)"},
    {"AAATTT", false, "second cousin"},
    {"AAAATTTT", true, "third cousin"},
    {"AAAATTTTTT", false, "third cousin twice removed"},
    {"AAAAAATTTTTT", false, "fifth cousin"},
    {"AAAAAATTTTTTTT", false, "fifth cousin twice removed (younger)"},
    {"AAAAAAAATTTTTV", true, "fifth cousin twice removed (older)"},
};

QString RelationshipWords(const ReportPhrases& phrases)
{
    FamilyBuilder family;
    RelationRun run(family, phrases);
    family.person("M");
    run.analyse(1);
    QString all;
    for (const auto& p : Paths) {
        all += QStringLiteral("%1 (%2): %3\n")
                   .arg(QLatin1String(p.english), QLatin1String(p.path),
                        run.names->DescribePath(QLatin1String(p.path), p.female));
    }
    return all;
}

QString GoldenText(const QString& language)
{
    LoadedReport report(FixturePath(QStringLiteral("sentences.ged")));
    EXPECT_TRUE(report.loaded);
    report.phrases = ShippedLanguage(language);
    ReportOptions options;
    SentenceContext context(report.model, report.population, options, report.phrases);
    context.StartReport();
    QString all = QStringLiteral("== ") + language + u'\n';
    for (qint32 p = 1; p <= report.model.ReportIndis.count(); ++p)
        all += Visible(PersonText(context, p)) + QStringLiteral("\n\n");
    all += QStringLiteral("== relationships\n") + RelationshipWords(report.phrases);
    return all;
}

void ExpectGolden(const QString& language, const QString& file)
{
    const QString actual = GoldenText(language);
    const QString path = FixturePath(file);
    if (qEnvironmentVariableIsSet("RW_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList a = actual.split(u'\n');
    const QStringList e = QString::fromUtf8(in.readAll()).split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        EXPECT_EQ((i < a.size() ? a[i] : QString()).toStdString(),
                  (i < e.size() ? e[i] : QString()).toStdString())
            << file.toStdString() << " line " << i + 1;
    }
}

TEST(LanguageGolden, EachCheckedLanguageWritesItsGoldenText)
{
    const struct {
        const char* language;
        const char* file;
    } goldens[] = {
        {"German", "sentences_de.txt"},
        {"French", "sentences_fr.txt"},
        {"Spanish", "sentences_es.txt"},
        {"Swedish", "sentences_sv.txt"},
        {"Polish (Prototype)", "sentences_pl.txt"},
        {"Dutch", "sentences_nl.txt"},
        {"Danish", "sentences_da.txt"},
        {"Norwegian", "sentences_no.txt"},
        {"Catalan", "sentences_ca.txt"},
        {"Finnish", "sentences_fi.txt"},
        {"Czech", "sentences_cs.txt"},
        {"Slovak", "sentences_sk.txt"},
    };
    for (const auto& g : goldens)
        ExpectGolden(QLatin1String(g.language), QLatin1String(g.file));
}

// Sentences of the shipped languages where the engine and the language's own phrases meet:
// the sentence that opens with a full date in a language with no word before the day, and the
// age at the start of a period, whose number the engine gives with its unit, measured on the
// start's own day.
TEST(LanguageGolden, DatedSentencesReadInEachLanguage)
{
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"English (US)",
         "  Lawrence was employed as a laborer.  On 15 May 1876, aged 17 years, he immigrated to "
         "New York.  From 20 January 1900 to 22 November 1903, from the age of 41 years, "
         "he was employed as a carpenter."},
        {"Finnish",
         "  Lawrence toimi ammatissa laborer.  15. toukokuuta 1876 hän muutti 17-vuotiaana "
         "ulkomailta paikkaan New York.  20. tammikuuta 1900 – 22. marraskuuta 1903 hän toimi "
         "41-vuotiaasta alkaen ammatissa carpenter."},
        {"Norwegian",
         "  Lawrence arbeidet som laborer.  Den 15. mai 1876, 17 år gammel, innvandret han til New "
         "York.  Fra den 20. januar 1900 til den 22. november 1903, fra 41 års alder, "
         "arbeidet han som carpenter."},
    };
    for (const auto& c : cases) {
        LoadedReport report(FixturePath(QStringLiteral("dated_events.ged")));
        ASSERT_TRUE(report.loaded);
        report.phrases = ShippedLanguage(QLatin1String(c.language));
        ReportOptions options;
        SentenceContext context(report.model, report.population, options, report.phrases);
        context.StartReport();
        const QString text = Visible(EventDetail(context, 1));
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(c.expected).toStdString()) << c.language;
        EXPECT_FALSE(text.contains(QStringLiteral("   "))) << c.language;
    }
}

} // namespace
} // namespace rw
