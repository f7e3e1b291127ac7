// A text report of every GEDCOM file we hold (the outside test data and our fixtures), with
// every section on, read for the faults an editor strikes: each row of the table is one bad form
// of the prose, named in words. A row still pending names the reason; it may be
// found without failing, and a pending row no longer found is told, so that it gets flipped.
#include "support/CliReports.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

struct BadForm {
    const char* item;    // the bad form, in words
    const char* pattern; // a regular expression; "%subject" is the subject's first given name
    const char* pending; // why the form may still be found; null once it is mended
    bool unlessWritten = false;  // not a fault where the file itself writes the form
    const char* notIn = nullptr; // a folder of files that write the form on purpose
};

// The files of hostile names and places, whose mark-up outside notes must show as text.
const char* const HostileFiles = "/fixtures/html/";

const BadForm BadForms[] = {
    {"singular age", R"(\baged (?:about )?1 years\b)", nullptr},
    {"partners without list separators", R"(partnerships?; including)", nullptr},
    {"no partner after the count", R"(\b(?:twice|times), including \.)", nullptr},
    {"mark-up of the importing program", R"(</?(?:p|div|span|br|font|DESC)(?:\s[^<>]*)?/?>)",
     nullptr, false, HostileFiles},
    {"empty description", R"(Physical description: ?[.;,])", nullptr},
    {"text not trimmed", R"(\( \S|[\w.] \))", nullptr},
    {"bracketed first name", R"((?:^|[.!?]\s+)\((?!unknown\))[^()\s]+\) (?:was|died|married)\b)",
     nullptr},
    {"address repeating the place", R"(\bat ([^.;\[\]]{3,}?) in (?:[^.;\[\]]*?, )?\1(?:[.;,]|$))",
     nullptr},
    {"exact age from a year-only date",
     R"(\b(?:divorced|annulled) (?:in|before|after) \d{3,4}, aged \d+ years?\b)", nullptr},
    // Looked for in the branches whose root has another first name than the subject.
    {"indirect generation named after the subject", R"(^Generation of %subject(?:'s .*)?$)",
     nullptr},
    {"note reference labelled twice", R"(\bNote: Note \d+\.)", nullptr},
    {"re-cased particle", R"(\b[A-Z][a-z]+ Of [A-Z][a-z]+)", nullptr, true},
    {"re-cased Roman numeral", R"(\b(?:I[ivx]+|V[iv]+|X[ivxl]{2,})\b)", nullptr},
    {"known-as sentence naming the person by the name it explains",
     R"((?:^|[.!?]\s+)([^.!?“”]+?) was generally known as “\1”)", nullptr},
    {"referrer listed twice",
     R"(^Citations?: (?:.*; )?([^;]+?\[[^\]]+\])(?: \([^;)]*\))?; (?:.*; )?\1(?: \(|[;.]))",
     nullptr},
    {"page word twice", R"((?i)\bpages? pages?\b)", nullptr},
    {"path reference of a person without a path", R"(\[\x{200E}?\*?0\])", nullptr},
    {"path number read as a person's reference", R"('s [^()\[\]]+\[\x{200E}?\d+\]\))", nullptr},
    {"possessive before an adjective", R"(\((?:his|her) indirectly related\))", nullptr},
};

// Every section of the report on; everything else as a new user has it.
const QByteArray EverySection =
    "doIN=1\r\ndoPA=1\r\ndoDE=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoFT=1\r\ndoNO=1\r\ndoSR=1\r\n"
    "doMS=1\r\ndoIO=1\r\ndoIP=1\r\ndoID=1\r\ndoIA=1\r\ndoIC=1\r\ndoRP=1\r\ndoII=1\r\ndoCS=1\r\n";

QStringList EveryGedcomFile()
{
    QStringList files = rw::test::TestdataGedcomFiles();
    QDirIterator it(rw::test::FixturePath(), {QStringLiteral("*.ged"), QStringLiteral("*.GED")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The lines of the text report of file, empty when the file has no subject to report on.
struct Report {
    QString file;
    QString subjectFirst;
    QString written; // the file's own text
    QStringList lines;
    QString failure;
};

QString ReadUtf16(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

Report WriteReport(const QString& file, const QString& options, const QString& out,
                   const QString& home)
{
    Report report{file, {}, {}, {}, {}};
    const rw::test::FileModel model = rw::test::ReadModel(file);
    if (model.subject.isEmpty())
        return report;
    for (const rw::test::Person& person : model.persons)
        if (person.id == model.subject) {
            const QString given = person.name.left(person.name.size() - person.surname.size());
            report.subjectFirst = given.section(u' ', 0, 0, QString::SectionSkipEmpty);
        }
    QFile gedcom(file);
    if (gedcom.open(QIODevice::ReadOnly))
        report.written = QString::fromUtf8(gedcom.readAll());
    const rw::test::Ran ran =
        rw::test::Run(rw::test::CliProgramPath(),
                      {QStringLiteral("report"), file, QStringLiteral("--subject"), model.subject,
                       QStringLiteral("--out"), out, QStringLiteral("--format"),
                       QStringLiteral("text"), QStringLiteral("--options"), options},
                      home);
    if (ran.status != 0) {
        report.failure = QStringLiteral("report failed: ") + ran.err;
        return report;
    }
    for (const QString& path : QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts))
        report.lines += ReadUtf16(path.trimmed()).split(u'\n');
    for (QString& line : report.lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return report;
}

// The heading of a section, with the root's first name where it is a branch of indirect
// relations or unconnected persons: "52. INDIRECTLY RELATED via EDWARD SEYMOUR[2347]".
const QRegularExpression
    SectionHeading(QStringLiteral(R"(^\d+\. [A-Z][A-Z ]+(?:$| (?:via|of) ([^\s\[]+)))"));

QRegularExpression PatternFor(const BadForm& form, const QString& subjectFirst)
{
    QString pattern = QString::fromUtf8(form.pattern);
    pattern.replace(QStringLiteral("%subject"), QRegularExpression::escape(subjectFirst));
    return QRegularExpression(pattern);
}

TEST(ReportProseSweep, NoBadFormInAnyReport)
{
    for (const BadForm& form : BadForms)
        ASSERT_TRUE(QRegularExpression(QString::fromUtf8(form.pattern)).isValid()) << form.item;

    QTemporaryDir home;
    const QString options =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("all.ini"), EverySection);
    const QStringList files = EveryGedcomFile();
    ASSERT_GT(files.size(), 40);

    std::vector<Report> reports(files.size());
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(2u, std::min(6u, std::thread::hardware_concurrency() / 2));
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < files.size(); i = next++)
                reports[i] = WriteReport(
                    files[i], options, home.filePath(QStringLiteral("out%1").arg(i)), home.path());
        });
    for (std::thread& worker : workers)
        worker.join();

    int reported = 0;
    std::vector<int> found(std::size(BadForms), 0);
    for (const Report& report : reports) {
        if (!report.failure.isEmpty())
            ADD_FAILURE() << report.file.toStdString() << ": " << report.failure.toStdString();
        if (report.lines.isEmpty())
            continue;
        ++reported;
        for (size_t row = 0; row < std::size(BadForms); ++row) {
            const BadForm& form = BadForms[row];
            const bool usesSubject = QString::fromUtf8(form.pattern).contains(u"%subject");
            if ((usesSubject && report.subjectFirst.isEmpty()) ||
                (form.notIn && report.file.contains(QLatin1String(form.notIn))))
                continue;
            const QRegularExpression pattern = PatternFor(form, report.subjectFirst);
            QString branchRoot; // first name of the root of the branch the line stands in
            for (const QString& line : report.lines) {
                const QRegularExpressionMatch section = SectionHeading.match(line);
                if (section.hasMatch())
                    branchRoot = section.captured(1);
                const QRegularExpressionMatch match = pattern.match(line);
                if (!match.hasMatch())
                    continue;
                if (usesSubject &&
                    (branchRoot.isEmpty() ||
                     branchRoot.compare(report.subjectFirst, Qt::CaseInsensitive) == 0))
                    continue; // outside a branch, or a root of the subject's name
                if (form.unlessWritten && report.written.contains(match.captured(0)))
                    continue;
                if (++found[row] > 3)
                    continue;
                const std::string where = std::string(form.item) + " in " +
                                          QFileInfo(report.file).fileName().toStdString() + ": \"" +
                                          line.toStdString() + "\"";
                if (!form.pending)
                    ADD_FAILURE() << where;
                else if (qEnvironmentVariableIsSet("RW_SWEEP_SHOW")) // where a pending form stands
                    std::printf("%s\n", where.c_str());
            }
        }
    }
    EXPECT_GT(reported, 40);
    for (size_t row = 0; row < std::size(BadForms); ++row) {
        const BadForm& form = BadForms[row];
        if (form.pending)
            std::printf("%s: %s, found %d times%s\n", form.item, form.pending, found[row],
                        found[row] == 0 ? " (no longer found: flip the row)" : "");
    }
}

// The texts of a small family whose file writes what other programs write: a cause of death
// with a blank before it, a given name in brackets, a note in HTML and an empty description in
// the tags of the program that wrote it, and a divorce dated after the wife's death.
TEST(ReportProseSweep, TextsOfTheFileAsAReaderWantsThem)
{
    QTemporaryDir home;
    const QString options =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("all.ini"), EverySection);
    const Report report = WriteReport(rw::test::FixturePath("/report/prose.ged"), options,
                                      home.filePath(QStringLiteral("out")), home.path());
    ASSERT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    const QString text = report.lines.join(u'\n');
    for (const char* wanted : {"Charlotte died (k. at Battle of Newbury) in 1818", "aged 1 year.",
                               "9th Earl of Strathmore & Kinghorne.",
                               "divorced in 1820, when John was aged about 80 years."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
    for (const char* unwanted : {"( k.", "(Sophia) died", "(Sophia)'s", "<p>", "&amp;", "<DESC>",
                                 "Physical description", "Charlotte was aged"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(unwanted))) << unwanted;
}

// Names, notes, ages and privacy as the programs that wrote the file meant them: several
// surnames each after its prefix, a nickname quoted inside brackets of the given names, a note
// of HTML whose paragraph is never closed, a divorce in the month of the wife's birthday, and a
// marriage to a wife whose details are withheld.
TEST(ReportProseSweep, NamesNotesAgesAndWithheldPartners)
{
    QTemporaryDir home;
    const QString options = rw::test::WriteOptionsFile(home.path(), QStringLiteral("all.ini"),
                                                       EverySection + "NoPD=1\r\n");
    const Report report = WriteReport(rw::test::FixturePath("/report/prose_names.ged"), options,
                                      home.filePath(QStringLiteral("out")), home.path());
    ASSERT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    const QString text = report.lines.join(u'\n');
    SCOPED_TRACE(text.toStdString());
    for (const char* wanted :
         {"LEWIS ANDERSON GARNER VON ZIELIŃSKI SR.", "MARIA FERNANDEZ EL FERNÁNDEZ III",
          "WILLIAM GARNER", "aka Friedrich the Elder", "and about 32 years respectively"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted;
    for (const char* unwanted :
         {"GARNER, ZIELI", "Fernandez, Fern", "odenamed", "<p>", "aged 32 years respectively"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(unwanted))) << unwanted;
    const QStringList married = report.lines.filter(QStringLiteral("married Ethel"));
    ASSERT_FALSE(married.isEmpty());
    for (const QString& line : married)
        EXPECT_FALSE(line.contains(QStringLiteral("aged")) || line.contains(QStringLiteral("2015")))
            << line.toStdString();
}

} // namespace
