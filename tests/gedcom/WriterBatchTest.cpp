// The batch tool's export: bad requests refused with one line, the settings' character set and
// the request's over it, letters a character set cannot hold replaced with a warning.
#include "WriterTestSupport.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/EditorSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace rw;
using namespace rw::test;

namespace {

class WriterBatchTest : public WriterTest {
protected:
    QTemporaryDir dir;
    QString path(const char* name = "out.ged") const { return dir.filePath(QLatin1String(name)); }
    // A file that cannot be opened reads as empty, so a missing export fails the contains checks.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(WriterBatchTest, BatchExportRefusesBadRequestsAndWarnsOfLostLetters)
{
    // ë and Ø lie outside ASCII, and each name goes out twice, on the NAME line and on its own
    // GIVN or SURN line: 2 x 2 = 4 replaced characters.
    addIndi("I1", QStringLiteral("Zoë"), QStringLiteral("Ørsted"));
    struct Case {
        int target;
        const char* charSet;
        QString file;
        const char* message;
    };
    // A null message marks the cases where the answer need only contain the path: a folder in
    // place of the file, and a file in a folder that was not made.
    const Case cases[] = {
        {15, "", path(), "Unknown export target 15: use a number from 0 to 14"},
        {-1, "", path(), "Unknown export target -1: use a number from 0 to 14"},
        {1, "latin1", path(),
         "Unknown character set \"latin1\": use ASCII, ANSEL, ANSI, UTF-8 "
         "or UNICODE"},
        {1, "", QString(), "No GEDCOM file to write was given"},
        {1, "", dir.path(), nullptr},
        {1, "", path("none/out.ged"), nullptr},
    };
    for (const Case& k : cases) {
        ExportRequest request;
        request.target = k.target;
        request.charSet = QString::fromLatin1(k.charSet);
        request.path = k.file;
        const ExportResult result = ExportGedcom(store, request);
        EXPECT_FALSE(result.ok);
        if (k.message)
            EXPECT_EQ(result.message, QString::fromLatin1(k.message));
        else
            EXPECT_TRUE(result.message.contains(k.file)) << result.message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path()));

    // The settings' character set, overridden by the request's; ASCII replaces and warns.
    EditorSettings settings;
    settings.ExportCharSet = "ANSEL";
    ExportRequest request;
    request.target = TargetGedcom551;
    request.path = path();
    // The request holds a pointer, so settings must outlive both exports. While request.charSet is
    // empty, ANSEL applies.
    request.settings = &settings;
    ExportResult result = ExportGedcom(store, request);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(ReadAll(path()).contains("1 CHAR ANSEL"));
    // The lower-case name is accepted and wins over the ANSEL still in settings. This export
    // writes to the same path, so the ANSEL check has to come first.
    request.charSet = "ascii";
    result = ExportGedcom(store, request);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.individuals, 1);
    EXPECT_EQ(result.message, QStringLiteral("4 characters could not be written in ASCII and were "
                                             "replaced; use UTF-8 to keep them"));
    const QByteArray bytes = ReadAll(path());
    EXPECT_TRUE(bytes.contains("1 NAME Zoe /?rsted/"));
    // all_of is also true of an empty array; the NAME check above shows that there is content.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }));
}

TEST(ExportMenu, FileNameOfTheSaveDialogsAnswer)
{
    // QStringLiteral keeps the embedded null, where a conversion from a plain C string would stop.
    // An answer left empty once its null is dropped gets no ".ged".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("tree"), QStringLiteral("tree.ged")},
        {QStringLiteral("tree.GED"), QStringLiteral("tree.GED")},
        {QStringLiteral("tree.txt"), QStringLiteral("tree.txt.ged")},
        {QStringLiteral("tr\0ee.ged"), QStringLiteral("tree.ged")},
        {QString(QChar(u'\0')), QString()},
        {QString(), QString()},
    };
    for (const auto& [answer, name] : cases)
        EXPECT_EQ(ExportFileName(answer), name) << answer.toStdString();
}

// The menus offer every target once, the own dialect last.
TEST(ExportMenu, EveryTargetOnceOwnDialectLast)
{
    std::vector<int> targets;
    for (const ExportMenuEntry& entry : ExportMenuEntries())
        if (entry.target >= 0)
            targets.push_back(entry.target);
    // A wrong count ends the test here, because back() and the indexing below rely on 15 elements.
    ASSERT_EQ(targets.size(), 15u);
    EXPECT_EQ(targets.back(), TargetRootweave);
    // Sorting loses the menu order, so the last entry is checked before it. With 15 sorted values,
    // equality with 0 to 14 rules out both gaps and duplicates.
    std::sort(targets.begin(), targets.end());
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(targets[size_t(i)], i);
}

} // namespace
