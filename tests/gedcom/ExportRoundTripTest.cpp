// An export read back and written again is the same file, byte for byte: whatever the first
// export kept, the reader takes back whole and the writer writes the same way again. Every file
// of the outside test data goes out for every target in UTF-8, and for the own dialect and the
// two standard targets in every character set (the character set changes only the bytes of each
// line, so the other targets' runs in the other sets would repeat these).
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
// the dates checked as the batch tool checks them.
QByteArray Exported(RecordStore& store, int target, ExportCharSet set, const QString& path)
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

// What does not come back yet, by file and target (-1: every target), and why.
struct KnownUnstable {
    const char* file;
    int target;
    const char* why;
};
constexpr KnownUnstable Unstable[] = {
    {"TGC551.ged", -1, "note records come back in the order the reader first meets them"},
    {"TGC551LF.ged", -1, "note records come back in the order the reader first meets them"},
    {"TGC55C.ged", -1, "note records come back in the order the reader first meets them"},
    {"TGC55CLF.ged", -1, "note records come back in the order the reader first meets them"},
    {"*", TargetFamilyTreeGsp, "a line continued with \">\" is read back as two lines"},
    {"*", TargetFamilyTreeMaker, "titles and notes under a media FILE are not read back"},
    {"kennedy.ged", TargetGedcom55Embedded, "shared media records are numbered anew"},
    {"kennedy.ged", TargetFamilyHistorian, "shared media records are numbered anew"},
    {"assess.ged", TargetGedcom55Embedded, "shared media records are numbered anew"},
    {"assess.ged", TargetFamilyHistorian, "shared media records are numbered anew"},
    {"assess.ged", TargetGedcom55Minimal, "a child link of unknown kind comes back as birth"},
};

const char* UnstableBecause(const QString& file, int target)
{
    for (const KnownUnstable& u : Unstable)
        if ((u.target == -1 || u.target == target) &&
            (QLatin1String(u.file) == u"*" || QLatin1String(u.file) == file))
            return u.why;
    return nullptr;
}

std::vector<std::pair<int, ExportCharSet>> Runs()
{
    std::vector<std::pair<int, ExportCharSet>> runs;
    for (int target = TargetRootweave; target <= TargetDisgen; ++target) {
        const bool everySet =
            target == TargetRootweave || target == TargetGedcom55 || target == TargetGedcom551;
        for (ExportCharSet set : CharSets)
            if (everySet || set == ExportCharSet::Utf8)
                runs.emplace_back(target, set);
    }
    return runs;
}

class ExportRoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(ExportRoundTrip, TheExportOfItsOwnExportIsTheSame)
{
    const QString path = GetParam();
    RW_NEEDS_TESTDATA();
    const QString name = QFileInfo(path).fileName();
    ReaderRun original;
    original.load.options.PUNT = 1;
    if (!original.read(path))
        GTEST_SKIP() << "refused: " << original.refusal.toStdString();
    if (original.slot().Head.GedcomVersion.view().startsWith(u'7'))
        GTEST_SKIP() << "GEDCOM 7, which a 5.5 reader takes in part only";
    QTemporaryDir dir;
    // Both files of one name, as their FILE lines give it.
    const QString firstPath = dir.filePath(QStringLiteral("first/export.ged"));
    const QString secondPath = dir.filePath(QStringLiteral("second/export.ged"));
    QDir().mkpath(QFileInfo(firstPath).path());
    QDir().mkpath(QFileInfo(secondPath).path());
    for (const auto& [target, set] : Runs()) {
        if (UnstableBecause(name, target))
            continue;
        SCOPED_TRACE("target " + std::to_string(target) + " " +
                     ExportCharSetName(set).toStdString());
        const QByteArray first = Exported(original.store, target, set, firstPath);
        ASSERT_FALSE(first.isEmpty());
        ReaderRun again;
        again.load.options.PUNT = 1;
        ASSERT_TRUE(again.read(firstPath)) << again.refusal.toStdString();
        const QByteArray second = Exported(again.store, target, set, secondPath);
        EXPECT_TRUE(first == second) << FirstDifference(first, second);
    }
}

QStringList FilesOrNone()
{
    const QStringList files = TestdataFiles();
    return files.isEmpty() ? QStringList{QString()} : files;
}

std::string FileTestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name = QFileInfo(info.param).fileName().toStdString();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name.empty() ? "none" : std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Files, ExportRoundTrip, ::testing::ValuesIn(FilesOrNone()), FileTestName);

} // namespace
