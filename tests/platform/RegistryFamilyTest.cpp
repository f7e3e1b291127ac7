/*
 * Checks how two registry families read, write and delete values on top of one Registry kept in a
 * file. Values go in through a family or straight into the store, and come back out through either
 * side, which shows how a family's section and name map to the store's keys. Every test gets a new
 * fixture with its own temporary folder, so no value carries over from one test to the next.
 */
#include "platform/RegistryFamily.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// The order of the members matters: the store's path comes from dir, and both families are made
// from the store. Destruction runs the other way, so the folder is removed last.
class RegistryFamilyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Registry store{dir.filePath(QStringLiteral("registry.ini"))};
    RegistryFamily rtps = RegistryFamily::RTPS(store);
    RegistryFamily rtwv = RegistryFamily::RTWV(store);
};

} // namespace

TEST_F(RegistryFamilyTest, TheTwoFamiliesDifferInTheirProductKeyAlone)
{
    ASSERT_TRUE(rtps.RegistryWrite(QStringLiteral("RTPS"), QStringLiteral("RunPath"),
                                   QString::fromUtf8("/opt/Rootpress é/中")));
    ASSERT_TRUE(rtwv.RegistryWrite(QStringLiteral("RTWV"), QStringLiteral("ProgVer"),
                                   QStringLiteral("2012")));
    // Read straight from the store, this shows the full key: the product key first, then the
    // section, then the value name. The space and the non-ASCII letters come back unchanged.
    EXPECT_EQ(
        store.value(QStringLiteral("Rootpress"), QStringLiteral("RTPS"), QStringLiteral("RunPath")),
        QString::fromUtf8("/opt/Rootpress é/中"));
    EXPECT_EQ(rtwv.IniReadString(QStringLiteral("RTWV"), QStringLiteral("ProgVer"), QString()),
              QStringLiteral("2012"));
    // The same section and name read through the other family give the default, so the product key
    // keeps the two apart.
    EXPECT_EQ(rtps.IniReadString(QStringLiteral("RTWV"), QStringLiteral("ProgVer"), QString()),
              QString());
    // An empty section is the product key itself.
    ASSERT_TRUE(rtps.RegistryWrite(QString(), QStringLiteral("Top"), QStringLiteral("yes")));
    // RegistryWrite takes no root; reading the value back under CurrentUser shows where it was
    // put.
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, QString(), QStringLiteral("Top")),
              QStringLiteral("yes"));
}

TEST_F(RegistryFamilyTest, ReadsCutAtTheFirstNulAndFallBackToTheDefault)
{
    const QString section = QStringLiteral("RTPS");
    rtps.RegistryWrite(section, QStringLiteral("WithNul"), QStringLiteral("abc") + QChar(u'\0'));
    rtps.RegistryWrite(section, QStringLiteral("Without"), QStringLiteral("abc"));
    // Only what stands before the first NUL is read back: "ab", NUL, "c" gives "ab", and the "c"
    // is not seen.
    rtps.RegistryWrite(section, QStringLiteral("Middle"),
                       QStringLiteral("ab") + QChar(u'\0') + u'c');
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, section, QStringLiteral("WithNul")),
              QStringLiteral("abc"));
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, section, QStringLiteral("Without")),
              QStringLiteral("abc"));
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, section, QStringLiteral("Middle")),
              QStringLiteral("ab"));
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, section, QStringLiteral("Missing"),
                                QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST_F(RegistryFamilyTest, ClassesRootTakesTheSectionAsTheWholeKeyPath)
{
    // Written past the family, with the root's name where the product key would otherwise stand.
    // The value is stored under the name "@", and the read below reaches it with an empty name.
    ASSERT_TRUE(store.setValue(QStringLiteral("HKEY_CLASSES_ROOT"),
                               QStringLiteral("Rootpress\\InstallPath"), QStringLiteral("@"),
                               QStringLiteral("/usr/lib/rootpress")));
    EXPECT_EQ(rtwv.RegistryRead(RegistryRoot::ClassesRoot, QStringLiteral("Rootpress\\InstallPath"),
                                QString()),
              QStringLiteral("/usr/lib/rootpress"));
    EXPECT_EQ(rtwv.RegistryRead(RegistryRoot::ClassesRoot, QStringLiteral("Elsewhere"), QString(),
                                QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(RegistryFamilyTest, TextsReadTrimmedAndDeletesNeedNoValue)
{
    const QString s = QStringLiteral("RTPS");
    rtps.RegistryWrite(s, QStringLiteral("Text"), QStringLiteral("abc"));
    rtps.RegistryWrite(s, QStringLiteral("Spaced"), QStringLiteral("  x y  "));
    // Only the ends are trimmed: "  x y  " reads as "x y", with the inner space kept.
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("Spaced"), QString()), QStringLiteral("x y"));
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("Missing"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_TRUE(rtps.RegistryDeleteValue(s, QStringLiteral("Text")));
    EXPECT_TRUE(rtps.RegistryDeleteValue(s, QStringLiteral("Text"))); // already gone: no failure
    // Getting the default and not "abc" proves that the value was really removed.
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("Text"), QStringLiteral("5")),
              QStringLiteral("5"));
}

TEST_F(RegistryFamilyTest, AFailedWriteIsToldNotSwallowed)
{
    // A plain file stands where the registry's folder would have to be, so the file below it
    // cannot be created, whatever rights the test runs with.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Registry blocked(dir.filePath(QStringLiteral("blocked/registry.ini")));
    RegistryFamily family = RegistryFamily::RTPS(blocked);
    EXPECT_FALSE(family.RegistryWrite(QStringLiteral("RTPS"), QStringLiteral("FolderLocation"),
                                      QStringLiteral("/data")));
    // The family only returns false; the reason is kept by the Registry beneath it.
    EXPECT_FALSE(blocked.errorString().isEmpty());
}
