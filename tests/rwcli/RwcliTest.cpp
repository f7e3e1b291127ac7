// The batch tool driven as scripts drive it: a process per command, its output and exit status.
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include <unistd.h>

// Test names and failures show file names as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

namespace {

// What one run of the tool left behind. The two streams stay apart because the tests hold listings
// to standard output and notices to standard error.
struct Result {
    // Stays -1 for a process that did not end normally, so a crash does not pass for an exit
    // status of 0.
    int status = -1;
    QString out;
    QString err;
};

// Runs one command to its end and collects what it wrote. Nothing is asserted here, so each caller
// must check the status before it relies on the output.
Result Rwcli(const QStringList& args, const std::function<void(QProcess&)>& setUp = {})
{
    QProcess process;
    // The hook must run before start(): an environment or a redirected output set on a QProcess
    // applies to the process started afterwards, not to a running one.
    if (setUp)
        setUp(process);
    process.start(rw::test::CliProgramPath(), args);
    // The tests run no event loop, so this blocking wait drives the process and gathers its
    // output. The exit status below has a meaning only once it has returned.
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// "KIND COUNT" lines of an info listing, by kind.
std::map<QString, long> Counts(const QString& listing)
{
    // Also used on the output of the outside checker and of the model command, since it picks its
    // lines by their shape. A kind that was not printed has no entry, and at() on it throws, which
    // googletest reports as a failure.
    std::map<QString, long> counts;
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(u' ');
        bool number = false;
        // value(1) gives an empty string for a line of one word; toLong then clears number, so
        // such a line needs no check of its own.
        const long count = words.value(1).toLong(&number);
        // The upper-case test parts counts from other pairs that end in a number: "INDI 5" is
        // taken, "version 23" is not. "encoding UTF-16LE" already falls out because its second
        // word is no number.
        if (words.size() == 2 && number && words[0] == words[0].toUpper())
            counts[words[0]] = count;
    }
    return counts;
}

// The rest of the first line that begins with key and a space. The space is part of the match, so
// a longer word that begins with the key is not taken for it. An absent key gives a null string,
// which differs from any value a test expects.
QString Line(const QString& listing, const QString& key)
{
    for (const QString& line : listing.split(u'\n'))
        if (line.startsWith(key + u' '))
            return line.mid(key.size() + 1);
    return {};
}

// Called while googletest registers the parameterized tests, before a test body runs, so it cannot
// depend on anything a test sets up.
QStringList TestdataFiles()
{
    return rw::test::TestdataGedcomFiles();
}

// The level-0 record counts of the outside checker.
std::map<QString, long> CheckerCounts(const QString& file)
{
    // The script's exit status is not looked at: if it prints no counts, the map comes back empty
    // and the callers' at() throws instead of comparing with zeros.
    QProcess process;
    process.start(QStringLiteral("python3"), {rw::test::ToolPath("/gedcount.py"), file});
    process.waitForFinished(60000);
    return Counts(QString::fromUtf8(process.readAllStandardOutput()));
}

// UTF-16 without a byte-order mark, which the outside checker reads as Latin-1.
bool Utf16WithoutMark(const QString& file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QByteArray start = in.read(2);
    // GEDCOM text begins with the digit 0, so its first two bytes in UTF-16 are 30 00 or 00 30,
    // and one of them is zero. With a mark they are FF FE or FE FF, and in one-byte character sets
    // or UTF-8 neither is zero. A file of fewer than two bytes answers false.
    return start.size() == 2 && (start[0] == 0 || start[1] == 0);
}

// The record kinds held against the checker. Both listings must print each of them, even with a
// count of 0, because the lookups use at().
const char* const Kinds[] = {"INDI", "FAM", "SOUR", "NOTE", "REPO", "OBJE", "SUBM"};

} // namespace

// Every file of the outside test data: what the project holds after import and save is what the
// GEDCOM file itself loads as, and no record the checker counts is missing.
class RwcliTestdata : public ::testing::TestWithParam<QString> {};

// The import runs first but is judged later: the listing of the GEDCOM file itself decides whether
// the import should have succeeded or been refused.
TEST_P(RwcliTestdata, ImportedProjectHoldsWhatTheGedcomFileHolds)
{
    RW_NEEDS_TOOLS();
    const QString file = GetParam();
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.rtwv"));
    const Result import = Rwcli({QStringLiteral("import"), file, project});
    const Result fromGedcom = Rwcli({QStringLiteral("info"), file});
    ASSERT_EQ(fromGedcom.status, 0) << fromGedcom.err.toStdString();
    // A file without individuals is still readable by info, so its status is asserted before this
    // branch. The import of the same file must fail and leave no project behind.
    if (Counts(fromGedcom.out).at(QStringLiteral("INDI")) == 0) {
        // As in the editor, an import must bring individuals.
        EXPECT_NE(import.status, 0);
        EXPECT_TRUE(import.err.contains(u"No individuals")) << import.err.toStdString();
        EXPECT_FALSE(QFile::exists(project));
        return;
    }
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    const Result fromProject = Rwcli({QStringLiteral("info"), project});
    ASSERT_EQ(fromProject.status, 0) << fromProject.err.toStdString();
    const auto projectCounts = Counts(fromProject.out);
    // Whole maps are compared, so a kind that only one of the two listings prints fails as well as
    // a differing number.
    EXPECT_EQ(projectCounts, Counts(fromGedcom.out));
    EXPECT_EQ(Line(fromProject.out, QStringLiteral("version")), QStringLiteral("23"));
    // The import was given no --encoding, so this also pins the encoding a project gets by
    // default.
    EXPECT_EQ(Line(fromProject.out, QStringLiteral("encoding")), QStringLiteral("UTF-16LE"));
    // The comparison of project and GEDCOM file above still holds for these files; just the
    // checker's counts would be meaningless.
    if (Utf16WithoutMark(file))
        return;
    const auto checker = CheckerCounts(file);
    for (const char* kind : Kinds) {
        // Inline notes and sources, and linked media, become records of their own.
        EXPECT_GE(projectCounts.at(QString::fromLatin1(kind)),
                  checker.at(QString::fromLatin1(kind)))
            << kind;
    }
    // These three kinds gain nothing from inline text, so here a surplus is as wrong as a loss: it
    // would mean a record doubled or made up.
    for (const char* kind : {"INDI", "FAM", "REPO"})
        EXPECT_EQ(projectCounts.at(QString::fromLatin1(kind)),
                  checker.at(QString::fromLatin1(kind)))
            << kind;
}

// googletest accepts only letters, digits and underscores in a test name and wants each name once.
// Different files can turn into the same text, as "a-b.ged" and "a.b.ged" both give "a_b_ged", so
// the index is added to tell them apart.
std::string TestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name = QFileInfo(info.param).fileName().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Files, RwcliTestdata, ::testing::ValuesIn(TestdataFiles()), TestName);
// Without outside test data the list of files can be empty. googletest would then add a failing
// test for the suite that got no instances; this line permits it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RwcliTestdata);

// Imports the bundled sample into project; the counts the project holds.
std::map<QString, long> ImportSample(const QString& project)
{
    // The function returns a value, so it cannot use ASSERT, which returns from a void function.
    // After a failed import the test goes on, with whatever counts the info command still gives.
    const QString sample = rw::test::SourceTreePath("/data/samples/sample.ged");
    const Result import = Rwcli({QStringLiteral("import"), sample, project});
    EXPECT_EQ(import.status, 0) << import.err.toStdString();
    return Counts(Rwcli({QStringLiteral("info"), project}).out);
}

TEST(RwcliTest, SaveAsWritesEachEncodingAndKeepsTheRecords)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("sample.rtwv"));
    const auto counts = ImportSample(project);
    // Guards the comparisons below, which two empty projects would also satisfy.
    ASSERT_GT(counts.at(QStringLiteral("INDI")), 0);
    // The word --encoding takes, beside the name info prints for the same encoding; the two
    // spellings differ.
    const std::pair<const char*, const char*> encodings[] = {
        {"ansi", "ANSI"}, {"utf8", "UTF-8"}, {"utf16", "UTF-16LE"}};
    for (const auto& [option, name] : encodings) {
        SCOPED_TRACE(option);
        const QString copy =
            dir.filePath(QStringLiteral("copy-%1.rtwv").arg(QLatin1String(option)));
        // Each copy is made from the first project, not from the copy before it, so a loss in one
        // encoding does not show up as a failure of the next.
        const Result saved = Rwcli({QStringLiteral("save-as"), project, copy,
                                    QStringLiteral("--encoding"), QString::fromLatin1(option)});
        ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
        const Result info = Rwcli({QStringLiteral("info"), copy});
        EXPECT_EQ(Counts(info.out), counts);
        EXPECT_EQ(Line(info.out, QStringLiteral("encoding")), QString::fromLatin1(name));
    }
}

TEST(RwcliTest, ExportWritesGedcomThatReadsBackToTheSameRecords)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("sample.rtwv"));
    const auto counts = ImportSample(project);
    // Target and character set vary together, not in every combination; target 4 comes twice, with
    // two character sets.
    const std::pair<const char*, const char*> exports[] = {
        {"0", "UTF-8"}, {"4", "ANSEL"}, {"8", "ANSI"}, {"1", "UNICODE"}, {"4", "ASCII"}};
    for (const auto& [target, charset] : exports) {
        SCOPED_TRACE(std::string(target) + " " + charset);
        // All rounds write to the same name, so from the second on the export also has to replace
        // a file that is already there.
        const QString out = dir.filePath(QStringLiteral("out.ged"));
        const Result exported = Rwcli({QStringLiteral("export"), project, out,
                                       QStringLiteral("--target"), QString::fromLatin1(target),
                                       QStringLiteral("--charset"), QString::fromLatin1(charset)});
        ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
        const auto back = Counts(Rwcli({QStringLiteral("info"), out}).out);
        // Equality is asked for the kinds that have no inline form. Notes, sources and media are
        // left out of this comparison.
        for (const char* kind : {"INDI", "FAM", "REPO"})
            EXPECT_EQ(back.at(QString::fromLatin1(kind)), counts.at(QString::fromLatin1(kind)))
                << kind;
    }
}

// Each failure ends with a non-zero status and one line on standard error, and changes no file.
// An import keeps unrecognised lines and says so; one whose options leave them out says which,
// in one line of standard error.
TEST(RwcliTest, ImportNamesTheLinesItLeftOut)
{
    QTemporaryDir dir;
    const QString gedcom = dir.filePath(QStringLiteral("tags.ged"));
    {
        // The inner block closes the file at its end, which writes out Qt's buffer before another
        // process reads it. The other tests scope their files for the same reason.
        QFile out(gedcom);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Roe/\r\n");
        // The number is above 999 on purpose of the messages checked below: one writes it plain as
        // 1200, the other with a separator as 1,200.
        for (int i = 0; i < 1200; ++i)
            out.write("1 _UID 7\r\n");
        out.write("1 FACT Miller\r\n2 TYPE Trade\r\n0 TRLR\r\n");
    }
    const Result kept =
        Rwcli({QStringLiteral("import"), gedcom, dir.filePath(QStringLiteral("kept.rtwv"))});
    ASSERT_EQ(kept.status, 0) << kept.err.toStdString();
    // The total is 1200 _UID lines, the FACT line and the TYPE line beneath it: 1202. A line below
    // an unrecognised one is counted by itself, and again under its own tag in the list.
    EXPECT_TRUE(kept.err.startsWith(QStringLiteral("rwcli import: Lines with unrecognised tags "
                                                   "kept: 1202.")))
        << kept.err.toStdString();
    // Start and end are checked apart, so the wording between them is free to change. The tags
    // stand by falling count.
    EXPECT_TRUE(kept.err.endsWith(QStringLiteral("By tag: _UID 1200, FACT 1, TYPE 1.\n")));

    const QString leaveOut = dir.filePath(QStringLiteral("leave-out.ini"));
    {
        QFile out(leaveOut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A settings file with one key is enough; PUNT=0 turns keeping into leaving out, and
        // nothing else about the import is changed here.
        out.write("PUNT=0\r\n");
    }
    const Result import =
        Rwcli({QStringLiteral("import"), gedcom, dir.filePath(QStringLiteral("p.rtwv")),
               QStringLiteral("--options"), leaveOut});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    // The whole of standard error is compared, so a second notice of any kind would fail. The
    // status is still 0: lines left out by the user's own options are no failure.
    EXPECT_EQ(import.err, QStringLiteral("rwcli import: dropped 1,202 lines with unrecognised "
                                         "tags: _UID 1,200, FACT 1, TYPE 1; keep them with "
                                         "PUNT=1\n"));
}

// A file cut short is read up to its last line, and every command that reads it says so once.
TEST(RwcliTest, EveryCommandTellsOfAFileCutShort)
{
    QTemporaryDir dir;
    // Complete records and a final line end, but no trailer. The two files made from it differ in
    // that one line, so it alone accounts for the notice.
    const QByteArray records = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Roe/\r\n";
    const QString cut = dir.filePath(QStringLiteral("cut.ged"));
    const QString whole = dir.filePath(QStringLiteral("whole.ged"));
    for (const auto& [file, bytes] :
         {std::pair{cut, records}, std::pair{whole, records + "0 TRLR\r\n"}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QString told = QStringLiteral("ends without its trailer (0 TRLR)");
    for (const QString& command : {QStringLiteral("info"), QStringLiteral("check"),
                                   QStringLiteral("checks"), QStringLiteral("import")}) {
        SCOPED_TRACE(command.toStdString());
        QStringList args{command, cut};
        if (command == u"import")
            args << dir.filePath(QStringLiteral("cut.rtwv"));
        const Result result = Rwcli(args);
        // A missing trailer is a warning, not an error: the command carries on and succeeds.
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        // Exactly one, also for a command that may read the file more than once on its way.
        EXPECT_EQ(result.err.count(told), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("rwcli %1: ").arg(command)))
            << result.err.toStdString();
        // The arguments are reused by position: 0 is the command, 1 the input and, for import
        // alone, 2 the project to write. The new project name keeps the second import from writing
        // over the first.
        args[1] = whole;
        if (command == u"import")
            args[2] = dir.filePath(QStringLiteral("whole.rtwv"));
        EXPECT_FALSE(Rwcli(args).err.contains(told));
    }
}

// A project imported from one GEDCOM text, and another merged into it with --apply: what the
// merge said, and the merged project's file.
struct AppliedMerge {
    // Not asserted by MergeApplied. A test must check its status before it reads mergedFile, which
    // holds a path even when the merge wrote nothing there.
    Result result;
    QString mergedFile;

    // The merged project as rwcli export writes it.
    QString exported(const QTemporaryDir& dir) const
    {
        // Always the same name in the given directory, so a second call replaces the first export.
        // The text is returned with its CR LF line ends, which the searches in the tests include.
        const QString path = dir.filePath(QStringLiteral("o.ged"));
        EXPECT_EQ(Rwcli({QStringLiteral("export"), mergedFile, path}).status, 0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};
AppliedMerge MergeApplied(const QTemporaryDir& dir, const QByteArray& project,
                          const QByteArray& incoming)
{
    // Fixed names: p.ged and p.rtwv for the project, in.ged for the incoming file, o.rtwv for the
    // result. Tests build some of these paths again, so a renamed file must be changed there too,
    // and each call needs a directory of its own.
    const QString projectGedcom = dir.filePath(QStringLiteral("p.ged"));
    const QString incomingGedcom = dir.filePath(QStringLiteral("in.ged"));
    for (const auto& [file, bytes] :
         {std::pair{projectGedcom, project}, std::pair{incomingGedcom, incoming}}) {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QString projectFile = dir.filePath(QStringLiteral("p.rtwv"));
    EXPECT_EQ(Rwcli({QStringLiteral("import"), projectGedcom, projectFile}).status, 0);
    // The output is a separate file, so p.rtwv still holds the project as it was before the merge
    // and can serve a second one.
    AppliedMerge merged{{}, dir.filePath(QStringLiteral("o.rtwv"))};
    merged.result = Rwcli({QStringLiteral("merge"), projectFile, incomingGedcom,
                           QStringLiteral("--apply"), merged.mergedFile});
    return merged;
}

// A confirmed new family takes its husband along; matched without confirmation, he comes in as
// a new person rather than over the project's namesake, and the merge says so, naming him.
TEST(RwcliTest, AMergeWritesNoGuessedMatchOverAProjectRecord)
{
    QTemporaryDir dir;
    // Ends with the BIRT line, so that each file can go on with its own date and place one level
    // down. Name, sex and identifier are then equal in both, and only the birth tells the two men
    // apart.
    const QByteArray person = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME James "
                              "/Fitzgerald/\r\n1 SEX M\r\n1 BIRT\r\n";
    // The project holds James alone, born 1900 in Boston. The incoming file has a James born 1902
    // in Dublin, his wife Lily and their family F1, which the project does not have.
    const AppliedMerge applied = MergeApplied(
        dir, person + "2 DATE 1900\r\n2 PLAC Boston\r\n0 TRLR\r\n",
        person + "2 DATE 1902\r\n2 PLAC Dublin\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n1 NAME Lily "
                 "/Evans/\r\n1 SEX F\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE "
                 "@I2@\r\n0 TRLR\r\n");
    const Result& merged = applied.result;
    const QString project = dir.filePath(QStringLiteral("p.ged"));
    const QString projectFile = dir.filePath(QStringLiteral("p.rtwv"));
    const QString told =
        QStringLiteral("1 match that the scores do not confirm came in as a new record");
    ASSERT_EQ(merged.status, 0) << merged.err.toStdString();
    // The first I1 is the incoming record, the second the project's record it resembled. Both
    // files use the same identifier, so the message has to say which is which.
    EXPECT_TRUE(merged.err.contains(told) && merged.err.contains(u"INDI I1, not into I1 ("))
        << merged.err.toStdString();
    // Both men are there, each with his own birth, and the couple's family names the new one.
    const QString text = applied.exported(dir);
    // One would mean that the incoming man was merged into the project's, or dropped.
    EXPECT_EQ(text.count(QStringLiteral("1 NAME James /Fitzgerald/")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 DATE 1900\r\n2 PLAC Boston")) &&
                text.contains(QStringLiteral("2 DATE 1902\r\n2 PLAC Dublin")))
        << text.toStdString();
    // I1 is taken in the project, so the newcomers get other identifiers. Which of I2 and I3 falls
    // to the husband depends on the order they are added in, and the test leaves that open.
    EXPECT_TRUE(text.contains(QStringLiteral("1 HUSB @I2@")) ||
                text.contains(QStringLiteral("1 HUSB @I3@")))
        << text.toStdString();
    // The project's James must not become the husband of a woman he was only guessed to have
    // married.
    EXPECT_FALSE(text.contains(QStringLiteral("1 HUSB @I1@"))) << text.toStdString();
    // Matches the scores confirm are no news.
    const Result self = Rwcli({QStringLiteral("merge"), projectFile, project,
                               QStringLiteral("--apply"), dir.filePath(QStringLiteral("s.rtwv"))});
    // Here p.ged meets the project that was made from it, so each record finds its exact equal.
    ASSERT_EQ(self.status, 0) << self.err.toStdString();
    EXPECT_FALSE(self.err.contains(u"do not confirm")) << self.err.toStdString();
}

// A relative's copy of the project, a month later: a child more in the family and a name spelt
// otherwise. The family is the project's own, as all its members say: the new child joins it,
// and nobody gains a second parent family.
TEST(RwcliTest, AMergedCopyBringsItsNewChildIntoTheProjectsFamily)
{
    QTemporaryDir dir;
    // Two parents and two children, linked from both sides: HUSB, WIFE and CHIL in the family,
    // FAMS and FAMC in the persons. The one text serves as the project and, edited, as the copy.
    const QByteArray family = "0 HEAD\r\n1 CHAR UTF-8\r\n"
                              "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                              "0 @I2@ INDI\r\n1 NAME Mary /Brown/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                              "0 @I3@ INDI\r\n1 NAME William /Smith/\r\n1 SEX M\r\n1 BIRT\r\n"
                              "2 DATE 1875\r\n1 FAMC @F1@\r\n"
                              "0 @I4@ INDI\r\n1 NAME Sarah /Smith/\r\n1 SEX F\r\n1 BIRT\r\n"
                              "2 DATE 1878\r\n1 FAMC @F1@\r\n"
                              "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
                              "1 CHIL @I4@\r\n1 MARR\r\n2 DATE 1874\r\n";
    // replace() works in place, so the copy is made from a new QByteArray and family keeps its
    // text. The edits respell Sarah as Sara and list a third child, I5, whose record is then
    // appended with a FAMC to the same family.
    const AppliedMerge applied = MergeApplied(
        dir, family + "0 TRLR\r\n",
        QByteArray(family)
                .replace("Sarah /Smith/", "Sara /Smith/")
                .replace("1 CHIL @I4@\r\n", "1 CHIL @I4@\r\n1 CHIL @I5@\r\n") +
            "0 @I5@ INDI\r\n1 NAME Thomas /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1881\r\n1 FAMC "
            "@F1@\r\n0 TRLR\r\n");
    const Result& merged = applied.result;
    const QString& mergedFile = applied.mergedFile;
    ASSERT_EQ(merged.status, 0) << merged.err.toStdString();
    EXPECT_FALSE(merged.err.contains(u"do not confirm")) << merged.err.toStdString();
    // Checks the merged project's links: a consistent one gives status 0 and no output at all.
    const Result check = Rwcli({QStringLiteral("check"), mergedFile});
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    EXPECT_EQ(check.out, QString());
    const QString text = applied.exported(dir);
    // The space before and the line end after keep the match to record lines such as "0 @F1@ FAM";
    // FAMS and FAMC lines do not fit it. A second family would mean the copy's was added beside
    // the project's.
    EXPECT_EQ(text.count(QStringLiteral(" FAM\r\n")), 1) << text.toStdString();
    // One each for William, Sarah and Thomas. A fourth would be a second parent family for one of
    // them, and the CHIL count below must agree from the family's side.
    EXPECT_EQ(text.count(QStringLiteral("1 FAMC ")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("1 CHIL ")), 3) << text.toStdString();
    // The new child must arrive, and once only.
    EXPECT_EQ(text.count(QStringLiteral("1 NAME Thomas /Smith/")), 1) << text.toStdString();
    // The spelling the copy changed is the user's to take: the project keeps its own.
    EXPECT_TRUE(text.contains(QStringLiteral("1 NAME Sarah /Smith/"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1 NAME Sara /Smith/"))) << text.toStdString();
}

// Covers bad commands, bad option values and unreadable input in one table. Afterwards it looks at
// the directory, to see that no failed command left an output or altered an input.
TEST(RwcliTest, FailuresSayWhyInOneLine)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.rtwv"));
    // The first line is that of a real project file, so the file is recognised as a project and
    // fails on its contents.
    const QByteArray damagedBytes = "0 RTWV_VER 23\r\nnot a project\r\n";
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damagedBytes);
    }
    const QString missing = dir.filePath(QStringLiteral("missing.ged"));
    const QString sample = rw::test::SourceTreePath("/data/samples/sample.ged");
    const QString folder = dir.filePath(QStringLiteral("folder.ged"));
    // A directory with the name of a GEDCOM file: the extension does not give it away, the tool
    // has to notice when it opens it.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString notGedcom = dir.filePath(QStringLiteral("not.ged"));
    const QString badOptions = dir.filePath(QStringLiteral("bad.ini"));
    for (const auto& [file, bytes] : {std::pair{notGedcom, QByteArray("0 x\r\n1 y\r\n")},
                                      std::pair{badOptions, QByteArray("AJPD=zz\r\n")}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // The first entry is a call without arguments. The outputs are x.rtwv for import, y.rtwv for
    // save-as and z.ged for export, so that a leftover file shows which command wrote it.
    const QStringList cases[] = {
        {},
        {QStringLiteral("info"), folder},
        {QStringLiteral("info"), notGedcom},
        {QStringLiteral("import"), sample, dir.filePath(QStringLiteral("x.rtwv")),
         QStringLiteral("--options"), badOptions},
        {QStringLiteral("import"), sample, dir.filePath(QStringLiteral("x.rtwv")),
         QStringLiteral("--options"), folder},
        {QStringLiteral("info"), missing},
        {QStringLiteral("info"), damaged},
        {QStringLiteral("import"), missing, dir.filePath(QStringLiteral("x.rtwv"))},
        {QStringLiteral("import"), sample, dir.filePath(QStringLiteral("x.rtwv")),
         QStringLiteral("--encoding"), QStringLiteral("latin9")},
        {QStringLiteral("save-as"), damaged, dir.filePath(QStringLiteral("y.rtwv")),
         QStringLiteral("--encoding"), QStringLiteral("utf8")},
        {QStringLiteral("info")},
        {QStringLiteral("export"), damaged, dir.filePath(QStringLiteral("z.ged"))},
        {QStringLiteral("export"), sample, dir.filePath(QStringLiteral("z.ged")),
         QStringLiteral("--target"), QStringLiteral("15")},
        {QStringLiteral("frobnicate")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Result result = Rwcli(args);
        EXPECT_NE(result.status, 0);
        EXPECT_FALSE(result.err.trimmed().isEmpty());
        // trimmed() removes the final line end, so a message of one line has no line break left to
        // count.
        EXPECT_EQ(result.err.trimmed().count(u'\n'), 0) << result.err.toStdString();
        // No program error report for bad input, and the input is named.
        EXPECT_FALSE(result.err.contains(u"PLEASE EMAIL")) << result.err.toStdString();
        // An argument with a slash is taken for a path, and one of them must appear in the message
        // by its file name. The directory part is not asked for.
        const bool named = std::any_of(args.begin(), args.end(), [&](const QString& arg) {
            return arg.contains(u'/') && result.err.contains(QFileInfo(arg).fileName());
        });
        // Calls without a path to name are let through: those of fewer than two arguments, and
        // those that fail on an unknown word or on the number of arguments.
        EXPECT_TRUE(named || args.size() < 2 || result.err.contains(u"Unknown") ||
                    result.err.contains(u"wrong arguments"))
            << result.err.toStdString();
    }
    EXPECT_TRUE(Rwcli({QStringLiteral("frobnicate")}).err.contains(u"try rwcli --help"));
    EXPECT_TRUE(Rwcli({}).err.contains(u"try rwcli --help"));
    EXPECT_TRUE(
        Rwcli({QStringLiteral("info"), damaged}).err.contains(u"Project file contained errors."));
    EXPECT_TRUE(Rwcli({QStringLiteral("info"), folder}).err.contains(u"it is a folder"));
    // Reading a faulty file must not repair or rewrite it, so both are compared byte for byte with
    // what was written above.
    for (const QString& file : {damaged, badOptions}) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), file == damaged ? damagedBytes : QByteArray("AJPD=zz\r\n"));
    }
    // The full list of plain files, in QDir's order by name, so an unexpected leftover shows too.
    // folder.ged is missing from it because it is a directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("bad.ini"), QStringLiteral("damaged.rtwv"),
                           QStringLiteral("not.ged")}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.rtwv"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y.rtwv"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("z.ged"))));
}

// Lists a file with irregular entries, writes it out in the program's form and lists that again;
// the second listing must be the same and raise no notice.
TEST(RwcliTest, OptionsListsAHandWrittenSettingsFileAsTheProgramWritesIt)
{
    QTemporaryDir dir;
    const QString handWritten = dir.filePath(QStringLiteral("rtps.ini"));
    {
        QFile file(handWritten);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One entry of each sort: a plain value, a number that is not accepted, a decimal comma,
        // text beyond ASCII and a key the program does not know.
        file.write("PRIV=1\nSOLL=70000\nRFSZ=10,5\nRST1=Gesammelt von Jürgen\nXXXX=1\n");
    }
    const Result listed = Rwcli({QStringLiteral("options"), handWritten});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("PRIV=1"));
    // GuiL is not in the file above: the listing holds the settings the file leaves out as well,
    // with a value for each, in the program's own order.
    EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("GuiL=English (US)"));
    // The refused 70000 is listed as 0, and standard error names the entry as it was written, so
    // the change is not silent.
    EXPECT_TRUE(lines.contains(QStringLiteral("SOLL=0")));
    // The comma is read as a decimal sign and the value written back with a point.
    EXPECT_TRUE(lines.contains(QStringLiteral("RFSZ=10.5")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("RST1=Gesammelt von Jürgen")));
    EXPECT_TRUE(listed.err.contains(QLatin1String("SOLL=70000"))) << listed.err.toStdString();

    const QString clean = dir.filePath(QStringLiteral("clean.ini"));
    const Result written =
        Rwcli({QStringLiteral("options"), handWritten, QStringLiteral("--write"), clean});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    const Result again = Rwcli({QStringLiteral("options"), clean});
    EXPECT_EQ(again.status, 0);
    // Equal listings show that writing lost nothing. The empty standard error below shows that the
    // notices belonged to the hand-written file and are not raised by the program's own output.
    EXPECT_EQ(again.out, listed.out);
    EXPECT_TRUE(again.err.isEmpty()) << again.err.toStdString();

    const Result missing =
        Rwcli({QStringLiteral("options"), dir.filePath(QStringLiteral("no.ini"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QLatin1String("no such file")));
}

// Two records of one identifier in a GEDCOM file: the second is renamed, the notice goes to
// standard error, and the project written over a good one loads again.
TEST(RwcliTest, RepeatedIdentifiersAreRenamedAndTheProjectLoadsAgain)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.rtwv"));
    // Puts a good project at the path first, so that the next import has to replace one and not
    // just create it.
    ImportSample(project);
    const Result import =
        Rwcli({QStringLiteral("import"),
               rw::test::SourceTreePath("/tests/fixtures/gedcom/bad-repeated-ids.ged"), project});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    EXPECT_TRUE(
        import.err.contains(u"@I1@ is used by a second INDI record; that record is now @I3@"))
        << import.err.toStdString();
    EXPECT_TRUE(import.err.contains(u"that record is now @F2@")) << import.err.toStdString();
    const Result info = Rwcli({QStringLiteral("info"), project});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const auto counts = Counts(info.out);
    // Renaming keeps both records of a pair. Had the later one replaced the earlier or been
    // dropped, these counts would be smaller.
    EXPECT_EQ(counts.at(QStringLiteral("INDI")), 5);
    EXPECT_EQ(counts.at(QStringLiteral("FAM")), 2);
    EXPECT_EQ(counts.at(QStringLiteral("REPO")), 2);
}

// info reads and writes nothing beside the project; export writes its file and no folder of the
// editor's; output to a full device fails.
TEST(RwcliTest, ReadingCommandsWriteOnlyWhatTheyAreAskedTo)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString project = dir.filePath(QStringLiteral("p.rtwv"));
    ImportSample(project);
    // Taken after the import, so it holds the project and whatever the import itself made; just
    // what info adds can make a difference.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Gives the tool an empty home directory. The XDG variables take precedence over HOME, so they
    // are removed; otherwise a folder could be made in the real user's directories and the check
    // below would not see it.
    const auto inHome = [&](QProcess& process) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
    };
    ASSERT_EQ(Rwcli({QStringLiteral("info"), project}, inHome).status, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    const QString out = dir.filePath(QStringLiteral("out.ged"));
    const Result exported = Rwcli({QStringLiteral("export"), project, out}, inHome);
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
    // Hidden entries are asked for because settings and data folders under a home directory begin
    // with a dot, such as .config and .local.
    EXPECT_TRUE(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty())
        << QDir(home.path())
               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
               .join(u' ')
               .toStdString();

    // /dev/full is a Linux device that refuses every write as if the disk were full. Output is
    // buffered, so the error may first show when the buffer is flushed, and the tool has to look
    // for it there as well.
    const Result full = Rwcli({QStringLiteral("info"), project}, [](QProcess& process) {
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    EXPECT_NE(full.status, 0);
    EXPECT_TRUE(full.err.contains(u"cannot write the output")) << full.err.toStdString();
}

// An export whose output is the project it reads, by its own name, another path or a link, is
// refused before anything is written; the project still loads.
TEST(RwcliTest, ExportNeverWritesOverItsProject)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.rtwv"));
    const auto counts = ImportSample(project);
    const QString link = dir.filePath(QStringLiteral("link.ged"));
    ASSERT_TRUE(QFile::link(project, link));
    QFile in(project);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The bytes are taken before the first attempt, and each round is held to them, so damage by
    // one attempt is not taken for the normal state by the next.
    const QByteArray bytes = in.readAll();
    // A comparison of the two arguments as text would catch just the first of these; the other two
    // need the paths resolved to the file behind them.
    for (const QString& output : {project, dir.path() + QStringLiteral("/./p.rtwv"), link}) {
        SCOPED_TRACE(output.toStdString());
        const Result result = Rwcli({QStringLiteral("export"), project, output});
        EXPECT_NE(result.status, 0);
        EXPECT_TRUE(result.err.contains(u"it is the project file")) << result.err.toStdString();
        // Opened anew in each round, so the content comes from the disk; the earlier object has
        // already been read to its end.
        QFile again(project);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), bytes);
    }
    // An export that writes a temporary file and renames it would replace the link and leave the
    // project's bytes as they were, which the comparison above would not notice.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Counts(Rwcli({QStringLiteral("info"), project}).out), counts);
}

// A media path in an imported file that names a file of the computer which is no media (here a
// private text file) is not embedded in an export that embeds media; standard error names it.
TEST(RwcliTest, AnEmbeddingExportTakesOnlyMediaFiles)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    const QString gedcom = dir.filePath(QStringLiteral("media.ged"));
    // The OBJE entry links the text file by its full path and calls it a jpg, so the form given in
    // the GEDCOM file cannot be what decides.
    for (const auto& [file, bytes] :
         {std::pair{secret, QByteArray("account 1234 password hunter2\n")},
          std::pair{gedcom, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Roe/\r\n"
                            "1 OBJE\r\n2 FILE " +
                                secret.toUtf8() + "\r\n2 FORM jpg\r\n0 TRLR\r\n"}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    const QString project = dir.filePath(QStringLiteral("p.rtwv"));
    ASSERT_EQ(Rwcli({QStringLiteral("import"), gedcom, project}).status, 0);
    const QString out = dir.filePath(QStringLiteral("out.ged"));
    const Result exported = Rwcli(
        {QStringLiteral("export"), project, out, QStringLiteral("--target"), QStringLiteral("2")});
    // A linked file that is not embedded is told on standard error; the export as a whole still
    // succeeds.
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.contains(u"secret.txt of media object 1 was not embedded"))
        << exported.err.toStdString();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Shows that the export was written to its end, so that the missing BLOB below is not simply
    // the result of a file cut short.
    EXPECT_TRUE(bytes.contains("0 TRLR"));
    // BLOB is the GEDCOM tag under which embedded data stands, so without one nothing of any file
    // was taken in.
    EXPECT_FALSE(bytes.contains("1 BLOB"));
}

namespace {

// The father and mother that the outside checker finds for a person ("-" for none).
std::pair<QString, QString> CheckerParents(const QString& file, const QString& id)
{
    QProcess process;
    // Two generations are the person and the parents, which is all that is needed.
    process.start(QStringLiteral("python3"),
                  {rw::test::ToolPath("/lineage.py"), file, QStringLiteral("--ancestors"), id,
                   QStringLiteral("--generations"), QStringLiteral("2")});
    process.waitForFinished(60000);
    std::pair<QString, QString> parents{QStringLiteral("-"), QStringLiteral("-")};
    for (const QString& line :
         QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(u' ');
        // The script numbers ancestors in the usual way: 1 is the person, 2 the father and 3 the
        // mother. The third word of a line is the identifier; a parent without a line keeps the
        // "-".
        if (words.value(0) == u"2")
            parents.first = words.value(2);
        else if (words.value(0) == u"3")
            parents.second = words.value(2);
    }
    return parents;
}

} // namespace

// The report model as the batch front loads it: one person and family for each the checker
// counts, the same dump by both roads, and parents as the checker finds them.
TEST(RwcliModel, CountsAndDumpAgreeWithTheCheckerAndBetweenRoads)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    for (const char* name :
         {"programs/kennedy.ged", "programs/royal92.ged", "torture/TGC551.ged"}) {
        const QString file = rw::test::TestdataPath("/") + QLatin1String(name);
        SCOPED_TRACE(name);
        // The dump prints the counts and the persons in one text, so this one output serves the
        // counts here, the comparison of roads and the samples of parents.
        const Result model = Rwcli({QStringLiteral("model"), file, QStringLiteral("--dump")});
        ASSERT_EQ(model.status, 0) << model.err.toStdString();
        const auto counts = Counts(model.out);
        const auto checker = CheckerCounts(file);
        EXPECT_EQ(counts.at(QStringLiteral("PERSONS")), checker.at(QStringLiteral("INDI")));
        EXPECT_EQ(counts.at(QStringLiteral("FAMILIES")), checker.at(QStringLiteral("FAM")));
        EXPECT_EQ(Line(model.out, QStringLiteral("withheld")), QStringLiteral("0"));

        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("p.rtwv"));
        ASSERT_EQ(Rwcli({QStringLiteral("import"), file, project}).status, 0);
        const Result byStore = Rwcli({QStringLiteral("model"), project, QStringLiteral("--dump")});
        ASSERT_EQ(byStore.status, 0) << byStore.err.toStdString();
        // The whole text must be equal, so order, fields and identifiers have to survive the way
        // through the project, not just the numbers.
        EXPECT_EQ(byStore.out, model.out);

        // A few persons with one birth family: its partners are the checker's parents.
        const QStringList lines = model.out.split(u'\n', Qt::SkipEmptyParts);
        int checked = 0;
        for (qsizetype k = 7; k < lines.size() && checked < 4; k += 13) {
            const QStringList fields = lines[k].split(u'\t');
            const QStringList families = fields.value(5).split(u' ');
            // A line with fewer fields gives one empty entry here and is passed over, so headings
            // need no special case. A person with several families is left out, as it would be
            // open which pair the checker means.
            if (families.size() != 1 || !families[0].contains(u":birth:"))
                continue;
            // An entry such as "F1:birth:I2+I3" is cut after the second colon, which leaves
            // "I2+I3", then split into father and mother. An absent partner must read "-" in the
            // dump too, to equal the checker's answer.
            const QStringList partners = families[0].section(u':', 2).split(u'+');
            const auto parents = CheckerParents(file, fields[0]);
            EXPECT_EQ(partners.value(0), parents.first) << fields[0].toStdString();
            EXPECT_EQ(partners.value(1), parents.second) << fields[0].toStdString();
            ++checked;
        }
        // Without this, a changed dump format in which no line fits would pass with nothing
        // compared.
        EXPECT_GT(checked, 0);
    }
}

// Failures of the commands that load the report model: a file with no persons, an empty file and a
// missing one each end with status 1 and a message of their own.
TEST(RwcliModel, FilesWithoutPersonsAndMissingFilesFail)
{
    RW_NEEDS_TESTDATA();
    const Result empty =
        Rwcli({QStringLiteral("model"),
               rw::test::TestdataPath("/permutations/Gedcom_Permutations_Empty_Family.ged")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_TRUE(empty.err.contains(u"There are no INDI records")) << empty.err.toStdString();
    // The report's road names the file it could not load, as every other command does.
    QTemporaryDir dir;
    const QString blank = dir.filePath(QStringLiteral("blank.ged"));
    // Opening for writing creates the file, and the temporary object closes it at once, which
    // leaves a file of no bytes.
    QFile(blank).open(QIODevice::WriteOnly);
    // Three commands that load the same model. The other arguments are complete, so the empty file
    // is the one thing they can fail on.
    const QStringList roads[] = {
        {QStringLiteral("model"), blank},
        {QStringLiteral("population"), blank, QStringLiteral("--subject"), QStringLiteral("I1")},
        {QStringLiteral("report"), blank, QStringLiteral("--subject"), QStringLiteral("I1"),
         QStringLiteral("--out"), dir.filePath(QStringLiteral("out"))},
    };
    for (const QStringList& args : roads) {
        const Result failed = Rwcli(args);
        EXPECT_EQ(failed.status, 1);
        // The message must end with the full path and the reason; what stands before it, such as
        // the command's name, is left open.
        EXPECT_TRUE(failed.err.trimmed().endsWith(
            blank + QStringLiteral(": No Data: This is an empty file.")))
            << failed.err.toStdString();
    }
    const Result missing = Rwcli({QStringLiteral("model"), QStringLiteral("/nonexistent/x.ged")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(u"no such file")) << missing.err.toStdString();
}

// A file the user may not read is named with the system's reason. (Root reads every file, so the
// case cannot be made there.)
TEST(RwcliTest, AnUnreadableFileIsNamedWithTheReason)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable for root";
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.ged"));
    {
        QFile out(locked);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
    }
    // Done after the file is closed, since the test itself could not open it for writing and
    // reading afterwards. Removing the directory later still works: deleting a file needs rights
    // on its directory, not on the file.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    for (const char* command : {"info", "import"}) {
        QStringList args = {QString::fromLatin1(command), locked};
        // import alone takes an output path; without it the command would fail on its arguments
        // and not on the locked file.
        if (args[0] == u"import")
            args << dir.filePath(QStringLiteral("p.rtwv"));
        const Result result = Rwcli(args);
        EXPECT_NE(result.status, 0);
        EXPECT_TRUE(result.err.contains(u"locked.ged")) << result.err.toStdString();
        // The first letter is left out so that the system's text matches with a capital or a small
        // p.
        EXPECT_TRUE(result.err.contains(u"ermission")) << result.err.toStdString();
    }
}
