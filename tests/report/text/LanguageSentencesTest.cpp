// The rules of the event and marriage sentences that belong to one report language, each shown
// on a small phrase fixture: a few phrases of the language set over the English ones and the
// persons of sentences_languages.ged.
//   German: the pronoun of an age phrase (by the spouse's own sex in a marriage), the pronoun
//           after a leading date, and the nominative "Jahre", "Monate" of the couple's ages
//           after a divorce and at a family event.
//   French: "âgé"/"âgée" of the spouses' ages, the gender forms of the event sentences, the
//           language's own mark of an LDS rite and the no-break space before the semicolon that
//           joins two brackets and before a colon.
//   Swedish: the alternative forms for an event with or without a date or place, and the age
//           phrase that wraps the age.
//   Italian (its shipped phrases): the wife's age after her name as a clause of her own where
//           the husband's age is not told.
#include "ShippedLanguage.h"
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/language/LanguageFiles.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/MarriageSentence.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace rw {
namespace {

struct Phrased {
    Phrase::Tag tag;
    const char* text;
};

struct LanguageFixture : testing::LoadedReport {
    ReportOptions options;

    LanguageFixture(const char* language, std::initializer_list<Phrased> list)
        : LoadedReport(rw::test::FixturePath("/report/sentences_languages.ged"))
    {
        // The English tables settled as a load of the language settles its own.
        const QString name = QString::fromUtf8(language);
        LanguageTables tables = testing::EnglishReportTables();
        SettleLoadedTables(tables, ReportLanguageSpecFor(name), 1252);
        phrases.setTables(std::move(tables), name);
        phrases.setReportLanguage(name);
        for (const Phrased& p : list)
            phrases.setText(p.tag, QString::fromUtf8(p.text));
    }

    // A fresh context for each sentence, over the options as they stand.
    SentenceContext& context()
    {
        context_ = std::make_unique<SentenceContext>(model, population, options, phrases);
        context_->StartReport();
        return *context_;
    }

    QString events(qint32 person) { return EventDetail(context(), person); }

    QString familyEvents(qint32 family) { return EventDetailFamily(context(), family); }

    QString marriage(qint32 family)
    {
        const qint32 husband = model.ReportFams[family].Husband;
        return MarriageOf(context(), husband, family, 0, 0, husband).text;
    }

private:
    std::unique_ptr<SentenceContext> context_;
};

struct Case {
    const char* what;
    std::function<QString(LanguageFixture&)> run;
    const char* expected;
};

// Cross-references as "[n]" and no-break spaces as "~".
std::string Visible(QString text)
{
    text.replace(QString(CrossRefOpen), QStringLiteral("["));
    text.replace(QString(CrossRefClose), QStringLiteral("]"));
    text.replace(QString(NoBreakSpace), QStringLiteral("~"));
    text.replace(QString(BulletMarker), QStringLiteral("[bullet]"));
    return text.toStdString();
}

void Check(LanguageFixture& f, std::initializer_list<Case> cases)
{
    ASSERT_TRUE(f.loaded);
    for (const Case& c : cases)
        EXPECT_EQ(Visible(c.run(f)), c.expected) << c.what;
}

TEST(LanguageSentences, German)
{
    LanguageFixture f(
        "German",
        {{Phrase::GENERAL_HE, "Er"},
         {Phrase::GENERAL_SHE, "Sie"},
         {Phrase::GENERAL_AND, "und"},
         {Phrase::MARRIED, "heiratete"},
         {Phrase::DIED, "starb<type>"},
         {Phrase::AGE_AFTER_VERB, "Y"},
         {Phrase::MOVE_HESHE_AFTER_DATE, "Y"},
         {Phrase::WAS_EMPLOYED_AS, "war <heshe?>"},
         {Phrase::AGED_ABOUT, "im Alter von etwa <age>"},
         {Phrase::AGED_WHEN_OLDER_THAN, "als <heshe?> älter als <age> <war2>"},
         {Phrase::AGE_YEARS_ONLY, "Jahren"},
         {Phrase::AGE_YEARS, "<age> Jahren"},
         {Phrase::AGE_MONTHS, "<age> Monaten"},
         {Phrase::DATE_IN_Y, "im Jahr"},
         {Phrase::DATE_AFTER, "nach"},
         {Phrase::PLACE_IN, "in"},
         {Phrase::THEY_DIVORCED, "es folgte die Scheidung"},
         {Phrase::WHEN_AGED_COUPLE_RESP, "als er <hisage> und sie <herage> alt waren"},
         {Phrase::ALSO_FOLLOWING_INFO_FAMILY,
          "Für diese Familie ist außerdem Folgendes verzeichnet"},
         {Phrase::FAMILY_WAS_IN_CENSUS,
          "Die Familie wurde <date><place> bei der Volkszählung erfasst"},
         {Phrase::WHEN_AGED_COUPLE, "als <hisname> <hisage> und <hername> <herage> alt waren"}});
    Check(
        f,
        {
            {"the pronoun after a leading date", [](LanguageFixture& f) { return f.events(1); },
             "  Im Jahr 1900, im Alter von etwa 25 Jahren, war er Landwirt."},
            {"the pronoun of an age phrase in an event sentence",
             [](LanguageFixture& f) { return f.events(13); },
             "  Fritz starb nach 1950, als er älter als 75 Jahre war."},
            {"ages by sex, nominative years after a divorce",
             [](LanguageFixture& f) { return f.marriage(1); },
             "Hans Müller heiratete, als er älter als 25 Jahre war, Anna Schmidt[2], als sie älter "
             "als 22 Jahre war, nach 1900 in Berlin.  Es folgte die Scheidung im Jahr 1920, als "
             "er 45 Jahre und sie 42 Jahre alt waren, in Hamburg."},
            {"a woman in the husband's place", [](LanguageFixture& f) { return f.marriage(2); },
             "Greta Lang heiratete, als sie älter als 30 Jahre war, Eva Roth[4], als sie älter "
             "als 28 Jahre war, nach 1900."},
            {"recorded ages with months at the divorce",
             [](LanguageFixture& f) {
                 ReportEvent& d = f.model.ReportEvents[f.model.ReportFams[1].EndEvent];
                 d.Age = 2044003000;
                 d.SecondAge = 2041000000;
                 return f.marriage(1);
             },
             "Hans Müller heiratete, als er älter als 25 Jahre war, Anna Schmidt[2], als sie älter "
             "als 22 Jahre war, nach 1900 in Berlin.  Es folgte die Scheidung im Jahr 1920, als "
             "er 44 Jahre und 3 Monate und sie 41 Jahre alt waren, in Hamburg."},
            {"nominative years of a family event",
             [](LanguageFixture& f) { return f.familyEvents(1); },
             "Für diese Familie ist außerdem Folgendes verzeichnet. Die Familie wurde im Jahr 1910 "
             "in Berlin bei der Volkszählung erfasst, als Hans 35 Jahre und Anna 32 Jahre alt "
             "waren."},
        });
}

TEST(LanguageSentences, French)
{
    LanguageFixture f("French",
                      {{Phrase::GENERAL_HE, "Il"},
                       {Phrase::GENERAL_SHE, "Elle"},
                       {Phrase::MARRIED, "a épousé"},
                       {Phrase::AGED_ABOUT, "âgé{¬e} d'environ <age>"},
                       {Phrase::AGE_YEARS_ONLY, "ans"},
                       {Phrase::DATE_IN_Y, "en"},
                       {Phrase::PLACE_IN, "à"},
                       {Phrase::WAS_BAPTIZED, "<heshe> a été baptisé{¬e}<type> <date><place>."},
                       {Phrase::LDS_RITE, "(SDJ)"},
                       {Phrase::ALSO_RECORDED_FOR, "Pour <name>, on a également noté ce qui suit"},
                       {Phrase::ATTR_RELI, "Religion"}});
    f.options.StandardEventTypes = 1;
    Check(f,
          {
              {"âgé and âgée", [](LanguageFixture& f) { return f.marriage(3); },
               "Jean Dupont, âgé d'environ 25 ans, a épousé Marie Martin[6], âgée d'environ 22 "
               "ans, en 1900 à Paris."},
              {"a woman in the husband's place", [](LanguageFixture& f) { return f.marriage(4); },
               "Claire Petit, âgée d'environ 26 ans, a épousé Sophie Roux[8], âgée d'environ 24 "
               "ans, en 1900."},
              {"gender forms, the LDS mark of the language, the semicolon of two brackets",
               [](LanguageFixture& f) { return f.events(6); },
               "  Elle a été baptisée (SDJ~; par immersion) en 1890, âgée d'environ 12 ans."},
              {"the colon of a listed attribute", [](LanguageFixture& f) { return f.events(5); },
               "  \r\nPour Jean, on a également noté ce qui suit.  Religion~: catholique."},
              {"the colon of the list's heading",
               [](LanguageFixture& f) {
                   f.options.EventsAsBullets = 1;
                   return f.events(5);
               },
               "  \r\nPour Jean, on a également noté ce qui suit~:\r\n[bullet]Religion~: "
               "catholique."},
          });
}

TEST(LanguageSentences, Swedish)
{
    LanguageFixture f("Swedish",
                      {{Phrase::GENERAL_HE, "Han"},
                       {Phrase::GENERAL_SHE, "Hon"},
                       {Phrase::DIED, "dog<type>"},
                       {Phrase::WAS_BURIED, "{¬är begravd¦begravdes}<type> <date><place>"},
                       {Phrase::AGED, "<age> gammal"},
                       {Phrase::AGE_YEARS, "<age> år"},
                       {Phrase::DATE_IN_Y, "år"},
                       {Phrase::PLACE_IN, "i"}});
    Check(f, {
                 {"a date: the second form", [](LanguageFixture& f) { return f.events(9); },
                  "  Han begravdes år 1950."},
                 {"a place: the second form", [](LanguageFixture& f) { return f.events(10); },
                  "  Hon begravdes i Uppsala."},
                 {"neither: the first form", [](LanguageFixture& f) { return f.events(11); },
                  "  Han är begravd."},
                 {"the age inside the age phrase", [](LanguageFixture& f) { return f.events(12); },
                  "  Han dog år 1950, 75 år gammal."},
             });
}

TEST(LanguageSentences, Italian)
{
    LanguageFixture f("Italian", {});
    f.phrases = testing::ShippedLanguage(QStringLiteral("Italian"));
    // The husband's birth unknown: only the wife's age at the marriage is told.
    auto wifeAgeAlone = [](LanguageFixture& f, qint32 family) {
        const ReportFam& fam = f.model.ReportFams[family];
        f.model.ReportIndis[fam.Husband].BirthEvent = 0;
        return f.marriage(family);
    };
    Check(
        f,
        {
            {"both ages, each after its spouse", [](LanguageFixture& f) { return f.marriage(3); },
             "Jean Dupont, all'età di circa 25 anni, sposò Marie Martin[6], all'età di circa 22 "
             "anni, nel 1900 a Paris."},
            {"the wife's age alone, about", [&](LanguageFixture& f) { return wifeAgeAlone(f, 3); },
             "Jean Dupont sposò Marie Martin[6], che aveva circa 22 anni, nel 1900 a Paris."},
            {"the wife's age alone, with its bound",
             [&](LanguageFixture& f) { return wifeAgeAlone(f, 1); },
             "Hans Müller sposò Anna Schmidt[2], che aveva più di 22 anni, dopo il 1900 a "
             "Berlin.  Divorziarono nel 1920, quando Anna aveva circa 42 anni, a Hamburg."},
            {"a stage of life, as it stands",
             [&](LanguageFixture& f) {
                 // A wife born in the year of her marriage.
                 const ReportFam& fam = f.model.ReportFams[4];
                 f.model.ReportEvents[f.model.ReportIndis[fam.Wife].BirthEvent].EventDateCode =
                     f.model.ReportEvents[fam.MarriageEvent].EventDateCode;
                 return wifeAgeAlone(f, 4);
             },
             "Claire Petit sposò Sophie Roux[8], in tenera età, nel 1900."},
        });
}

} // namespace
} // namespace rw
