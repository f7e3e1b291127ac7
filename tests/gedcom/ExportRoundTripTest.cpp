// An export read back and written again is the same file, byte for byte: whatever the first
// export kept, the reader takes back whole and the writer writes the same way again. Every
// GEDCOM file of the fixtures and of the outside test data goes out for every target in every
// character set. Where the target's form cannot hold a thing, the first export says so.
#include "ReaderTestSupport.h"
#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "gedcom/dates/DateParser.h"
#include "gedcom/writer/GedcomExport.h"

#include "support/OutsideFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace rw;
using namespace rw::test;

namespace {

constexpr ExportCharSet CharSets[] = {ExportCharSet::Ascii, ExportCharSet::Ansel,
                                      ExportCharSet::Ansi, ExportCharSet::Utf8,
                                      ExportCharSet::Unicode};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The store exported at path for the target in the character set, at one fixed moment, with
// the dates checked as the batch tool checks them; notices, when given, receives what the export
// told.
QByteArray Exported(RecordStore& store, int target, ExportCharSet set, const QString& path,
                    QStringList* notices = nullptr)
{
    const LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    const PhraseTable phrases = PhraseTable::englishUS();
    const DateParserContext dates{letters, phrases, store.context().textLookup(), false};
    ExportJob job(store);
    job.target = target;
    job.settings.charSet = set;
    job.flags.gedExportActive = true;
    job.dates = &dates;
    job.now = QDateTime(QDate(2026, 12, 31), QTime(18, 30, 5));
    job.saveBlob = [](WriteContext&, qint32, const QString&) {};
    const ExportOutcome outcome = SaveGed(job, path);
    if (outcome.status != ExportStatus::Written)
        return {};
    if (notices)
        *notices = outcome.notices;
    return ReadAll(path);
}

// The first line at which two files differ, with the lines around it.
std::string FirstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = i < la.size() ? la[i] : QByteArray("<end>");
        const QByteArray y = i < lb.size() ? lb[i] : QByteArray("<end>");
        if (x != y)
            return "line " + std::to_string(i + 1) + ":\n  first:  " + x.trimmed().toStdString() +
                   "\n  second: " + y.trimmed().toStdString();
    }
    return "same lines";
}

// What cannot come back within the target's form, by file and target: the export says so, in
// a notice holding `told`.
struct KnownUnstable {
    const char* file;
    int target;
    const char* told;
};
// A line of its own that ends in ">" is read back as continued.
constexpr const char* EndsInContinuation = "which the target reads as continued";
constexpr KnownUnstable Unstable[] = {
    {"target-13.ged", TargetFamilyTreeGsp, EndsInContinuation},
    {"royal92.ged", TargetFamilyTreeGsp, EndsInContinuation},
    // Without preserved lines the target keeps no trace of the kind (_FREL step).
    {"assess.ged", TargetGedcom55Minimal, "child links of unknown kind were written without"},
};

const char* UnstableBecause(const QString& file, int target)
{
    for (const KnownUnstable& u : Unstable)
        if (u.target == target && QLatin1String(u.file) == file)
            return u.told;
    return nullptr;
}

// Every target in every character set.
std::vector<std::pair<int, ExportCharSet>> Runs()
{
    std::vector<std::pair<int, ExportCharSet>> runs;
    for (int target = TargetRootweave; target <= TargetDisgen; ++target)
        for (ExportCharSet set : CharSets)
            runs.emplace_back(target, set);
    return runs;
}

class ExportRoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(ExportRoundTrip, TheExportOfItsOwnExportIsTheSame)
{
    const QString path = GetParam();
    if (path.isEmpty()) {
        RW_NEEDS_TESTDATA();
    }
    ReaderRun original;
    original.load.options.PUNT = 1;
    if (!original.read(path))
        GTEST_SKIP() << "refused: " << original.refusal.toStdString();
    if (original.slot().Head.GedcomVersion.view().startsWith(u'7'))
        GTEST_SKIP() << "GEDCOM 7, which a 5.5 reader takes in part only";
    // In memory where the machine has it: each export waits for its bytes to reach the disk.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/rw-roundtrip-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/rw-roundtrip-XXXXXX"));
    // Both files of one name, as their FILE lines give it.
    const QString firstPath = dir.filePath(QStringLiteral("first/export.ged"));
    const QString secondPath = dir.filePath(QStringLiteral("second/export.ged"));
    QDir().mkpath(QFileInfo(firstPath).path());
    QDir().mkpath(QFileInfo(secondPath).path());
    const QString name = QFileInfo(path).fileName();
    for (const auto& [target, set] : Runs()) {
        SCOPED_TRACE("target " + std::to_string(target) + " " +
                     ExportCharSetName(set).toStdString());
        QStringList told;
        const QByteArray first = Exported(original.store, target, set, firstPath, &told);
        ASSERT_FALSE(first.isEmpty());
        ReaderRun again;
        again.load.options.PUNT = 1;
        // That target continues a long line on a CONT after a ">", which the import option
        // "Strip unnecessary CONT" joins again.
        again.load.options.SUNC = target == TargetFamilyTreeGsp ? 1 : 0;
        ASSERT_TRUE(again.read(firstPath)) << again.refusal.toStdString();
        const QByteArray second = Exported(again.store, target, set, secondPath);
        if (const char* expected = UnstableBecause(name, target); expected && first != second) {
            EXPECT_TRUE(told.join(u'\n').contains(QLatin1String(expected)))
                << "changed untold: " << FirstDifference(first, second)
                << "\ntold: " << told.join(u'\n').toStdString();
            continue;
        }
        EXPECT_TRUE(first == second) << FirstDifference(first, second);
    }
}

// The GEDCOM files of the fixtures, and those of the outside test data when it is there (else
// one empty entry, which skips).
QStringList Files()
{
    QStringList files;
    QDirIterator it(FixturePath(), {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    const QStringList outside = TestdataFiles();
    return files + (outside.isEmpty() ? QStringList{QString()} : outside);
}

std::string FileTestName(const ::testing::TestParamInfo<QString>& info)
{
    const QString fixtures = FixturePath();
    std::string name = (info.param.startsWith(fixtures) ? info.param.mid(fixtures.size() + 1)
                                                        : QFileInfo(info.param).fileName())
                           .toStdString();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name.empty() ? "none" : std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Files, ExportRoundTrip, ::testing::ValuesIn(Files()), FileTestName);

} // namespace
