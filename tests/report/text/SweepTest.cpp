// Every person of the outside GEDCOM files, and a file of hostile names and places, through the
// name, life-span, parents and place routines in each kind of output: no text may hold a
// phrase placeholder or an in-band mark that the page layer does not consume.
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "report/model/LoaderOptions.h"
#include "report/model/ModelLoad.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/Pronouns.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::EnglishReportTables;
using testing::Refs;

// What is wrong with a text as the page layer would get it; empty when nothing is.
std::string Problem(const QString& text, bool placePhrase)
{
    // The comparison is case-sensitive, so a small "<unknown>" that came from the data passes
    // while the phrase form "<Unknown>" is reported. The first hit returns, so a text yields one
    // problem at most.
    for (const char* placeholder : {"<heshe>", "<date>", "<place>", "<type>", "<person>", "<age>",
                                    "<ana>", "<name>", "<Unknown>"})
        if (text.contains(QLatin1StringView(placeholder)))
            return std::string("placeholder ") + placeholder;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Link and reference marks pass in each output kind, not just the linked one, so this
        // check does not tell whether a mark suits the kind.
        const bool link = u == LinkStartMark || u == LinkTextMark || u == LinkEndMark;
        const bool reference = u == CrossRefOpen || u == CrossRefClose;
        // Bracket marks are let through only where the caller says the text is a place phrase; in
        // a bare name or pronoun they count as stray.
        const bool bracket = placePhrase && (u == OpenBracketMark || u == CloseBracketMark);
        // Tabs and line breaks are below 0x20 too and get no exemption, so a name or place broken
        // over lines is reported as well, for example as "mark 10".
        if (u < 0x20 && !link && !reference && !bracket)
            return "mark " + std::to_string(int(u));
    }
    // A phrase that is appended to a sentence may bring its own blank, as " was born to" does; a
    // name, pronoun or bare place may not.
    if (text.startsWith(u' ') && !placePhrase)
        return "leading blank";
    return {};
}

// Runs every routine over every person and event of the model in plain, HTML and linked PDF
// output; returns the problems found, one line each.
std::vector<std::string> Sweep(ReportModel& model, const char* file)
{
    ReportOptions options;
    options.IncludePlaceIndex = 1;
    ReportPhrases phrases;
    phrases.setTables(EnglishReportTables(), QStringLiteral("English (US)"));
    Population population;
    population.ReportSubject = 1;
    // The numbering is written into the caller's model and stays there after the return.
    // HostileNamesAndPlaces builds on this: its parents check expects the references [4] and [3],
    // which are the row numbers given here.
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
        model.ReportIndis[i].EntryNumber = i;
        model.ReportIndis[i].InReport = -1;
    }
    std::vector<std::string> problems;
    // The text is judged after CheckDateNamePlacePeriods, because raw names can still hold the
    // \x10 mark that the hostile test expects from FullName. The message shows the raw text. At
    // most 20 problems are gathered here, so one bad routine does not flood the log of a large
    // file.
    const auto check = [&](const QString& text, bool placePhrase, const char* what, qint32 row) {
        const std::string problem = Problem(CheckDateNamePlacePeriods(text), placePhrase);
        if (!problem.empty() && problems.size() < 20)
            problems.push_back(std::string(file) + " " + what + " " + std::to_string(row) + ": " +
                               problem + " in \"" + text.toStdString() + "\"");
    };
    for (const ReportOutputKind kind :
         {ReportOutputKind{}, ReportOutputKind{true, false, false, false},
          ReportOutputKind{false, true, true, false}}) {
        // Each output kind gets its own context, so state gathered in one pass does not reach the
        // next; model, population and phrases are shared by all three.
        SentenceContext context(model, population, options, phrases, kind);
        context.StartReport();
        // The routines are called directly, with no sentence composed around them, so the state of
        // the context is filled in by hand once StartReport has run.
        context.names.ReportWriting = true;
        context.sentence.AgencyWord = context.phrase(Phrase::GENERAL_BY);
        context.placeIndexEntries.insert(QStringLiteral("LONDON"), 1);
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
            const QString name = FullName(context, true, i);
            // Problem finds nothing wrong with an empty text, so a missing name needs a test of
            // its own. Even a person recorded as "1 NAME //" must come out with some name. This
            // push is not held to the limit of 20.
            if (name.isEmpty())
                problems.push_back(std::string(file) + " empty name " + std::to_string(i));
            check(name, false, "FullName", i);
            check(FirstName(context, i, true), false, "FirstName", i);
            check(ReverseName(context, i), false, "ReverseName", i);
            check(BornDied(context, i, false), true, "BornDied", i); // " -1885" by design
            check(ToParents(context, i), true, "ToParents", i);
            check(HeShe(context, i, true, true), false, "HeShe", i);
        }
        for (qint32 e = 1; e <= model.ReportEvents.count(); ++e) {
            const ReportEvent& event = model.ReportEvents[e];
            // The residence sentence passes the description as the note.
            const QString note = event.EventCode == 12 ? event.EventText.toString() : QString();
            // The numbers 0 to 4 are each cast to a PlaceKind for every event, whatever its code,
            // so a place is also tried in wordings its own sentence might not use.
            for (int k = 0; k <= 4; ++k)
                check(DescribeAddrPlac(context, PlaceKind(k), event.Agency, event.EventPlace,
                                       event.AddressExtra, note),
                      true, "DescribeAddrPlac", e);
            // The bare place is held to the strict rules: no leading blank and no bracket marks.
            check(GetPlac(context, event.EventPlace), false, "GetPlac", e);
        }
    }
    return problems;
}

TEST(TextSweep, EveryPersonOfTheOutsideFiles)
{
    RW_NEEDS_TESTDATA();
    int files = 0;
    QDirIterator it(rw::test::TestdataPath(), {QStringLiteral("*.ged"), QStringLiteral("*.GED")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A new run and model for each file keep one file's rows and state out of the next.
        RunContext run;
        ReportModel model;
        // A file that does not load is passed over without a failure; the count at the end keeps
        // the test from passing when too few files load.
        if (!LoadModelFromGedcom(path, model, LoaderOptions(ReportOptions{}), run).loaded)
            continue;
        ++files;
        const std::string name = QFileInfo(path).fileName().toStdString();
        for (const std::string& problem : Sweep(model, name.c_str()))
            ADD_FAILURE() << problem;
    }
    EXPECT_GE(files, 20);
}

TEST(TextSweep, HostileNamesAndPlaces)
{
    // Forty-one parts, Part0 to Part40, make one place with 40 commas.
    QStringList commas;
    for (int i = 0; i < 41; ++i)
        commas.append(QStringLiteral("Part%1").arg(i));
    const QString longSurname(500, u'q');
    // The records pair odd input with the routine that must bear it: an empty name, letters O in a
    // year, a BEF without a date, an agency that is a lone period, a TYPE without a value, and
    // Hebrew and Arabic text. Their order fixes the rows, so @I1@ to @I4@ become persons 1 to 4,
    // which the checks below address by number.
    const QString lines[] = {
        QStringLiteral("0 HEAD"),
        QStringLiteral("1 CHAR UTF-8"),
        QStringLiteral("0 @I1@ INDI"),
        QStringLiteral("1 NAME //"),
        QStringLiteral("1 BIRT"),
        QStringLiteral("2 DATE 1 JANUARY 18OO"),
        QStringLiteral("2 PLAC ") + commas.join(QStringLiteral(", ")),
        QStringLiteral("0 @I2@ INDI"),
        QStringLiteral("1 NAME John /") + longSurname + u'/',
        QStringLiteral("1 SEX M"),
        QStringLiteral("1 FAMC @F1@"),
        QStringLiteral("1 DEAT"),
        QStringLiteral("2 DATE BEF"),
        QStringLiteral("2 PLAC London."),
        QStringLiteral("0 @I3@ INDI"),
        QStringLiteral("1 NAME \u05D3\u05D5\u05D3 /\u05DB\u05D4\u05DF/"),
        QStringLiteral("1 SEX F"),
        QStringLiteral("1 RESI"),
        QStringLiteral("2 ADDR \u0634\u0627\u0631\u0639 \u0627\u0644\u0646\u064A\u0644"),
        QStringLiteral("2 PLAC \u0627\u0644\u0642\u0627\u0647\u0631\u0629"),
        QStringLiteral("2 PHON 123"),
        QStringLiteral("2 AGNC ."),
        QStringLiteral("0 @I4@ INDI"),
        QStringLiteral("1 NAME /Smith, Jr./"),
        QStringLiteral("1 NAME ///"),
        QStringLiteral("1 EVEN"),
        QStringLiteral("2 TYPE"),
        QStringLiteral("0 @F1@ FAM"),
        QStringLiteral("1 HUSB @I4@"),
        QStringLiteral("1 WIFE @I3@"),
        QStringLiteral("1 CHIL @I2@"),
        QStringLiteral("0 TRLR"),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringList all;
    for (const QString& line : lines)
        all.append(line);
    file.write(all.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // Closing flushes the buffered bytes; the loader opens the file by its path and could
    // otherwise read it cut short.
    file.close();

    RunContext run;
    ReportModel model;
    ASSERT_TRUE(LoadModelFromGedcom(path, model, LoaderOptions(ReportOptions{}), run).loaded);
    // The checks below index rows 2 and 4, so a wrong count must end the test here.
    ASSERT_EQ(model.ReportIndis.count(), 4);
    for (const std::string& problem : Sweep(model, "hostile.ged"))
        ADD_FAILURE() << problem;

    ReportOptions options;
    ReportPhrases phrases;
    phrases.setTables(EnglishReportTables(), QStringLiteral("English (US)"));
    Population population;
    SentenceContext context(model, population, options, phrases);
    context.StartReport();
    // Person 4 has no SEX line, hence "Mr./Ms.". The closing period of "Jr." is given as the mark
    // \x10, and the second name, "///", does not displace the first.
    EXPECT_EQ(FullName(context, false, 4), QStringLiteral("Mr./Ms. Smith, Jr\x10"));
    // All 500 letters survive: the first is capitalised and 499 small ones follow.
    EXPECT_EQ(FullName(context, false, 2), QStringLiteral("John Q") + QString(499, u'q'));
    // The husband @I4@ comes before the wife @I3@, each followed by the entry number that Sweep
    // assigned, so this must run after the sweep.
    EXPECT_EQ(ToParents(context, 2),
              Refs(QStringLiteral(" was born to Mr./Ms. Smith, Jr\x10[4] and "
                                  "\u05D3\u05D5\u05D3 \u05DB\u05D4\u05DF[3]")));
}

} // namespace
} // namespace rw
