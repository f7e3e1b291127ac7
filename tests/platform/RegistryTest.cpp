/*
 * Checks that settings stored in a text file under three-part names survive rereading, damage and
 * failed writes. Each test has a temporary folder of its own and often writes through one Registry
 * and reads through another on the same path, so that the answer has to come from the file.
 * writeRaw puts in content that setValue would not produce.
 */
#include "platform/Registry.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using rw::Registry;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("config/registry.ini")); }

    void writeRaw(const QByteArray& bytes)
    {
        Registry(path()).setValue("x", "y", "z", "1"); // makes the folder
        QFile file(path());
        // Truncating drops the entry just written, so the given bytes are all the file holds.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

TEST_F(RegistryTest, ValuesSurviveANewInstanceWithTheirSpellingAndAwkwardCharacters)
{
    const QStringList values = {"plain",
                                "",
                                "  leading and trailing  ",
                                "\"quoted\"",
                                "a=b;c#d[e]",
                                "line one\nline two\r\n",
                                "C:\\Reports\\x.pdf",
                                "Ünïcödé ∑ 漢字 😀"};
    {
        Registry registry(path());
        for (int i = 0; i < values.size(); ++i)
            ASSERT_TRUE(registry.setValue("Rootpress", "Options", QStringLiteral("Value%1").arg(i),
                                          values[i]));
        ASSERT_TRUE(registry.setValue("Rootpress", "Odd]Section\\Sub", "name=with[", "v"));
        ASSERT_TRUE(registry.setValue("Rootweave", "RTWV", "FolderOverride", "1"));
    }
    Registry reread(path());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.value("Rootpress", "Options", QStringLiteral("Value%1").arg(i)), values[i])
            << i;
    EXPECT_EQ(reread.value("Rootpress", "Odd]Section\\Sub", "name=with["), "v");
    EXPECT_EQ(reread.number("Rootweave", "RTWV", "FolderOverride"), 1);
    // The registry's names do not care about case.
    EXPECT_EQ(reread.value("ROOTPRESS", "options", "value0"), "plain");
}

TEST_F(RegistryTest, DefaultsForMissingValuesAndRemovals)
{
    Registry registry(path());
    EXPECT_EQ(registry.value("Rootpress", "Options", "Missing", "fallback"), "fallback");
    EXPECT_EQ(registry.number("Rootpress", "Options", "Missing", 7), 7);
    ASSERT_TRUE(registry.setValue("Rootpress", "Options", "NotNumber", "abc"));
    // A stored value that does not parse as a number is treated like a missing one: the caller's 7
    // comes back, not 0.
    EXPECT_EQ(registry.number("Rootpress", "Options", "NotNumber", 7), 7);

    ASSERT_TRUE(registry.setValue("Rootpress", "Options", "Gone", "1"));
    ASSERT_TRUE(registry.removeValue("Rootpress", "Options", "gone"));
    EXPECT_FALSE(registry.contains("Rootpress", "Options", "Gone"));
    // A new instance has only the file to go by, so this shows that the removal was written too.
    EXPECT_FALSE(Registry(path()).contains("Rootpress", "Options", "Gone"));
}

TEST_F(RegistryTest, TwoInstancesSeeEachOthersChanges)
{
    // Both exist before either writes. The second's write must keep A, which was stored after it
    // was made, and the first must notice B, which a copy loaded once at construction would miss.
    Registry first(path());
    Registry second(path());
    ASSERT_TRUE(first.setValue("Rootweave", "RTWV", "A", "1"));
    ASSERT_TRUE(second.setValue("Rootpress", "Options", "B", "2"));
    EXPECT_EQ(first.value("Rootpress", "Options", "B"), "2");
    EXPECT_EQ(second.value("Rootweave", "RTWV", "A"), "1");
}

TEST_F(RegistryTest, DamagedFilesGiveDefaultsAndAreRewrittenCleanly)
{
    // The length 14 is given because those bytes begin with a zero, which would otherwise end the
    // string at once. In the last entry Lost follows an unclosed header and must not fall into the
    // group before it.
    const QList<QByteArray> damaged = {
        QByteArray(),
        QByteArray("\x00\xff\xfe garbage \x01\x02", 14),
        "no group here=1\n[unterminated\nkey=2\n=empty name\n",
        "[Rootpress/Options]\nKeep=yes\njunk line without separator\n[bad\nLost=1\n",
    };
    for (const QByteArray& bytes : damaged) {
        writeRaw(bytes);
        Registry registry(path());
        EXPECT_EQ(registry.value("Rootpress", "Options", "Lost", "default"), "default");
        EXPECT_EQ(registry.value("x", "y", "key", "d"), "d");
        ASSERT_TRUE(registry.setValue("Rootpress", "Options", "New", "n"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray rewritten = file.readAll();
        EXPECT_FALSE(rewritten.contains("junk")) << rewritten.constData();
        EXPECT_FALSE(rewritten.contains('\0'));
        EXPECT_EQ(Registry(path()).value("Rootpress", "Options", "New"), "n");
    }
    // Only the last entry holds Keep, so it has to stay last in the list. Its well-formed line
    // outlives both the damage around it and the rewrite.
    EXPECT_EQ(Registry(path()).value("Rootpress", "Options", "Keep"), "yes");
}

TEST_F(RegistryTest, UnreadableFileReadsAsDefaultsAndIsReplacedOnWrite)
{
    writeRaw("[Rootpress/Options]\nSecret=1\n");
    Registry registry(path());
    {
        // The registry was made while the file could be opened, yet the answer is none and not 1,
        // so nothing read earlier is served. The inner scope lets files open again before the
        // write.
        const rw::testing::NoFileOpens unreadable;
        EXPECT_EQ(registry.value("Rootpress", "Options", "Secret", "none"), "none");
    }
    ASSERT_TRUE(registry.setValue("Rootpress", "Options", "Other", "2"));
    EXPECT_EQ(Registry(path()).value("Rootpress", "Options", "Other"), "2");
}

TEST_F(RegistryTest, FailedWriteReportsAndKeepsState)
{
    Registry registry(dir.filePath("file-not-folder/registry.ini"));
    // A plain file under the folder's name keeps the folder from being made, even for a user whom
    // permissions would not stop.
    QFile blocker(dir.filePath("file-not-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(registry.setValue("Rootpress", "Options", "A", "1"));
    EXPECT_FALSE(registry.errorString().isEmpty());
    EXPECT_FALSE(registry.contains("Rootpress", "Options", "A"));
}

} // namespace
