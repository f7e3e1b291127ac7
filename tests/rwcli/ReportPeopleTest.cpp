// The people and facts of a report as a genealogist reads them, on one small family
// (partners_and_facts.ged): who gets an entry, the sex the words follow, children without a
// record, ages, the known-as sentence, the Sources section's citations, the references to the
// relationship paths and the introduction's conditional paragraphs. Each case runs rwcli
// report to the text target and reads the report and the processing log it prints.
#include <gtest/gtest.h>

#include "support/CliReports.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using rw::test::Ran;

const QString Fixture = rw::test::SourceTreePath("/tests/fixtures/report/partners_and_facts.ged");

struct Report {
    Ran ran;
    QString text; // the report, with its cross-reference brackets as printed
    QString log;  // what the run printed besides the report's path, blanks as rwcli prints them
};

// The report of file (the fixture unless given) from I1 with the settings lines given, run in
// home (a fresh folder unless given).
Report ReportOf(const QByteArray& settings = {}, const QString& file = Fixture,
                const QString& inHome = {})
{
    QTemporaryDir fresh;
    const QDir home(inHome.isEmpty() ? fresh.path() : inHome);
    QStringList args{QStringLiteral("report"),    file,
                     QStringLiteral("--subject"), QStringLiteral("I1"),
                     QStringLiteral("--out"),     home.filePath("out"),
                     QStringLiteral("--format"),  QStringLiteral("text")};
    if (!settings.isEmpty())
        args << QStringLiteral("--options")
             << rw::test::WriteOptionsFile(home.path(), QStringLiteral("set.ini"), settings);
    Report r;
    r.ran = rw::test::Run(rw::test::CliProgramPath(), args, home.path());
    r.log = QString::fromUtf8(r.ran.out) + r.ran.err;
    QFile out(QDir(home.filePath("out")).filePath(QStringLiteral("RTPS.txt")));
    if (out.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = out.readAll().mid(2);
        r.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                    bytes.size() / 2);
        // The direction mark before a reference number is no part of what a reader sees.
        r.text.remove(QChar(0x200E));
    }
    return r;
}

std::string Str(const QString& s)
{
    return s.toStdString();
}

// Every line of text that holds what.
QStringList LinesWith(const QString& text, const QString& what)
{
    QStringList out;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (line.contains(what))
            out << line;
    return out;
}

struct Expect {
    const char* what; // the fault the row guards against
    const char* present;
    const char* absent;
};

void Check(const Report& r, std::initializer_list<Expect> rows)
{
    ASSERT_EQ(r.ran.status, 0) << Str(r.log);
    for (const Expect& row : rows) {
        if (*row.present) {
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(row.present)))
                << row.what << ": no \"" << row.present << "\" in\n"
                << Str(r.text);
        }
        if (*row.absent) {
            EXPECT_FALSE(r.text.contains(QString::fromUtf8(row.absent)))
                << row.what << ": \"" << row.absent << "\" in\n"
                << Str(r.text);
        }
    }
}

TEST(ReportPeople, FactsFollowTheRecordsAndTheLogNamesWhatIsMissing)
{
    const Report r = ReportOf();
    Check(r,
          {
              {"sex from SEX, not from the WIFE role", "GEORGE HICKEY (Bobby's grandfather)",
               "Bobby's grandmother"},
              {"children without a record counted",
               "They had three children, including:", "They had one daughter"},
              {"no age after death", "On 2 January 2000 he resided", "aged 111"},
              {"known as: named by the given name", "Robert was generally known as “Bobby”.",
               "Bobby was generally known as"},
              {"known as: nothing when the names are the same", "", "Ethel was generally known as"},
          });
    // The processing log tells both faults of the file.
    EXPECT_TRUE(r.log.contains(QStringLiteral("Family F2.  Missing child:"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(QStringLiteral("No record for individual I98"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(QStringLiteral("No record for individual I99"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(
        QStringLiteral("Individual I10 (George Hickey) is recorded as male and as the wife of")))
        << Str(r.log);
}

// A partner with parents of her own (Ethel) or a second marriage (Jacqueline) heads a section of
// indirect relations; without those sections she is still the partner of a reported person, and
// so are her other husband and his other wife, whom her entry and his name.
TEST(ReportPeople, EveryPartnerOfAReportedPersonHasAnEntry)
{
    const Report direct = ReportOf();
    Check(direct, {
                      {"a wife with parents", "ETHEL SKAKEL (Bobby's wife) was born", ""},
                      {"a sister-in-law married twice",
                       "JACQUELINE LEE BOUVIER (Bobby's sister-in-law) was born", ""},
                      {"the other husband of an in-law", "ONASSIS (Jacqueline's husband)", ""},
                      {"his other wife", "ATHINA MARY LIVANOS (Aristo's wife)", ""},
                  });
    // Every partner named in a list of marriages has a reference to an entry.
    static const QRegularExpression married(QStringLiteral("married to ([^.]*)\\."));
    for (const QString& line : LinesWith(direct.text, QStringLiteral("married to "))) {
        const QString partners = married.match(line).captured(1);
        for (const QString& partner : partners.split(
                 QRegularExpression(QStringLiteral(", | and (?:was also married to )?"))))
            EXPECT_TRUE(partner.contains(u'[')) << Str(partner) << " in " << Str(line);
    }
    EXPECT_EQ(LinesWith(direct.text, QStringLiteral("JACQUELINE LEE BOUVIER (")).size(), 1);
    // With the indirect sections she heads her own, told as Bobby's sister-in-law there.
    const Report indirect = ReportOf("doIR=1\r\n");
    Check(indirect,
          {
              {"the root of an indirect section",
               "JACQUELINE LEE BOUVIER (Bobby's sister-in-law) was born", ""},
              {"her other husband", "ARISTOTLE SOCRATES ONASSIS (Jacqueline's husband)", ""},
              {"known as: the other name of a partner",
               "Aristotle was generally known as “Aristo”.", ""},
          });
    EXPECT_EQ(LinesWith(indirect.text, QStringLiteral("JACQUELINE LEE BOUVIER (")).size(), 1);
}

TEST(ReportPeople, TheSourcesListEachReferrerOnceWithTheAssociationsCitation)
{
    const Report r = ReportOf("doSR=1\r\n");
    Check(r, {
                 {"a PAGE that holds the page word", "Source 1, page 17 (Birth).", "page page"},
                 {"the page word in another case", "", "page Page"},
             });
    const QStringList citations = LinesWith(r.text, QStringLiteral("Cited by: "));
    ASSERT_EQ(citations.size(), 1) << Str(r.text);
    // George cites the source for his birth and for the family of which he is the one partner;
    // Bobby for his association.
    EXPECT_EQ(Str(citations.front()),
              "Cited by: Robert Francis Kennedy[2]; George Hickey[11] (twice).");
}

TEST(ReportPeople, RelationshipPathReferencesAreStarredAndOnlyWhereAPathIs)
{
    const Report r = ReportOf("doRP=1\r\ndoIR=1\r\n");
    Check(r, {
                 {"a path reference is no person reference", "(Bobby's father[*1])",
                  "(Bobby's father[1])"},
                 {"no reference for a person without a path", "", "[0]"},
                 {"no reference for a person without a path", "", "[*0]"},
             });
}

TEST(ReportPeople, TheIntroductionPrintsTheParagraphsOfWhatTheReportHolds)
{
    const Report plain = ReportOf("doIN=1\r\n");
    const Report full = ReportOf("doIN=1\r\ndoFT=1\r\nPFTC=1\r\nCEXP=1\r\n");
    const struct {
        const char* paragraph;
        bool inPlain, inFull;
    } rows[] = {
        {"Each family tree shows a couple", false, true},
        {"A person who married more than once appears in the family trees", false, true},
        {"Cousins are counted by generations", false, true},
    };
    ASSERT_EQ(plain.ran.status, 0) << Str(plain.log);
    ASSERT_EQ(full.ran.status, 0) << Str(full.log);
    for (const auto& row : rows) {
        EXPECT_EQ(plain.text.contains(QLatin1String(row.paragraph)), row.inPlain) << row.paragraph;
        EXPECT_EQ(full.text.contains(QLatin1String(row.paragraph)), row.inFull) << row.paragraph;
    }
}

// The media and map paragraphs: a person with a picture, born in a place whose description in
// places.txt names a map.
TEST(ReportPeople, TheIntroductionTellsOfMediaAndMapsOnlyWhereTheReportHasThem)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QByteArray picture = rw::test::TestdataPath("/torture/ImgFile.JPG").toUtf8();
    const QString custom = dir.filePath(QStringLiteral("Documents/Rootpress Reports/Custom Files"));
    ASSERT_TRUE(QDir().mkpath(custom));
    QFile places(QDir(custom).filePath(QStringLiteral("places.txt")));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write("[England, London]\nLondon stands on the Thames.\nMAP:" + picture + "\n");
    places.close();
    QFile ged(dir.filePath(QStringLiteral("album.ged")));
    ASSERT_TRUE(ged.open(QIODevice::WriteOnly));
    ged.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n1 NAME Ada /Album/\n"
              "1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC London, England\n1 OBJE\n2 FILE " +
              picture + "\n2 TITL Portrait\n0 TRLR\n");
    ged.close();
    const struct {
        const char* settings;
        bool media, maps;
    } rows[] = {
        {"doIN=1\r\n", false, false},
        {"doIN=1\r\ndoMS=1\r\n", true, false},
        {"doIN=1\r\ndoIP=1\r\nIPLD=1\r\nPlaM=1\r\n", false, true},
    };
    for (const auto& row : rows) {
        const Report r = ReportOf(row.settings, ged.fileName(), dir.path());
        ASSERT_EQ(r.ran.status, 0) << Str(r.log);
        EXPECT_EQ(r.text.contains(QStringLiteral("The Media section holds the pictures")),
                  row.media)
            << row.settings << Str(r.text);
        EXPECT_EQ(r.text.contains(QStringLiteral("Maps of the places")), row.maps)
            << row.settings << Str(r.text);
    }
}

} // namespace
