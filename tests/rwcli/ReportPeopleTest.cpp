// The people and facts of a report as a genealogist reads them, on one small family
// (partners_and_facts.ged): who gets an entry, the sex the words follow, children without a
// record, ages, the known-as sentence, the Sources section's citations, the references to the
// relationship paths and the introduction's conditional paragraphs. Each case runs rwcli
// report to the text target and reads the report and the processing log it prints.
#include <gtest/gtest.h>

#include "support/CliReports.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using rw::test::Ran;

const QString Fixture =
    QStringLiteral(RW_SOURCE_ROOT "/tests/fixtures/report/partners_and_facts.ged");

struct Report {
    Ran ran;
    QString text; // the report, with its cross-reference brackets as printed
    QString log;  // what the run printed besides the report's path, blanks as rwcli prints them
};

// The report of the fixture from Bobby (I1) with the settings lines given.
Report ReportOf(const QByteArray& settings = {})
{
    QTemporaryDir home;
    QStringList args{QStringLiteral("report"),    Fixture,
                     QStringLiteral("--subject"), QStringLiteral("I1"),
                     QStringLiteral("--out"),     home.filePath("out"),
                     QStringLiteral("--format"),  QStringLiteral("text")};
    if (!settings.isEmpty())
        args << QStringLiteral("--options")
             << rw::test::WriteOptionsFile(home.path(), QStringLiteral("set.ini"), settings);
    Report r;
    r.ran = rw::test::Run(QStringLiteral(RW_CLI_PATH), args, home.path());
    r.log = QString::fromUtf8(r.ran.out) + r.ran.err;
    QFile file(QDir(home.filePath("out")).filePath(QStringLiteral("RTPS.txt")));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll().mid(2);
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
    EXPECT_TRUE(r.log.contains(QStringLiteral("Family F2. Missing child:"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(QStringLiteral("No record for individual I98"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(QStringLiteral("No record for individual I99"))) << Str(r.log);
    EXPECT_TRUE(r.log.contains(
        QStringLiteral("Individual I10 (George Hickey) is recorded as male and as the wife of")))
        << Str(r.log);
}

// A partner with parents of her own (Ethel) or a second marriage (Jacqueline) heads a section of
// indirect relations; without those sections she is still the partner of a reported person.
TEST(ReportPeople, EveryPartnerOfAReportedPersonHasAnEntry)
{
    const Report direct = ReportOf();
    Check(direct, {
                      {"a wife with parents", "ETHEL SKAKEL (Bobby's wife) was born", ""},
                      {"a sister-in-law married twice",
                       "JACQUELINE LEE BOUVIER (Bobby's sister-in-law) was born", ""},

                  });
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
    const QStringList citations = LinesWith(r.text, QStringLiteral("Citations: "));
    ASSERT_EQ(citations.size(), 1) << Str(r.text);
    // George cites the source for his birth and for the family of which he is the one partner;
    // Bobby for his association.
    EXPECT_EQ(Str(citations.front()),
              "Citations: Robert Francis Kennedy[2]; George Hickey[9] (twice).");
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

} // namespace
