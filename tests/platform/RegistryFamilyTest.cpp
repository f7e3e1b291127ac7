#include "platform/RegistryFamily.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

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
    ASSERT_TRUE(rtwv.RegistryWrite(QStringLiteral("RTWV"), QStringLiteral("ProgVer"), 2012));
    EXPECT_EQ(
        store.value(QStringLiteral("Rootpress"), QStringLiteral("RTPS"), QStringLiteral("RunPath")),
        QString::fromUtf8("/opt/Rootpress é/中"));
    EXPECT_EQ(rtwv.IniReadLong(QStringLiteral("RTWV"), QStringLiteral("ProgVer"), 0), 2012);
    EXPECT_EQ(rtps.IniReadLong(QStringLiteral("RTWV"), QStringLiteral("ProgVer"), 0), 0);
    // An empty section is the product key itself.
    ASSERT_TRUE(rtps.RegistryWrite(QString(), QStringLiteral("Top"), QStringLiteral("yes")));
    EXPECT_EQ(rtps.RegistryRead(RegistryRoot::CurrentUser, QString(), QStringLiteral("Top")),
              QStringLiteral("yes"));
    EXPECT_EQ(RegGetValue(store, RegistryRoot::CurrentUser, QStringLiteral("Software\\Rootpress"),
                          QStringLiteral("Top")),
              QStringLiteral("yes"));
}

TEST_F(RegistryFamilyTest, ReadsCutAtTheFirstNulAndFallBackToTheDefault)
{
    const QString section = QStringLiteral("RTPS");
    rtps.RegistryWrite(section, QStringLiteral("WithNul"), QStringLiteral("abc") + QChar(u'\0'));
    rtps.RegistryWrite(section, QStringLiteral("Without"), QStringLiteral("abc"));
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
    EXPECT_EQ(RegGetValue(store, RegistryRoot::LocalMachine,
                          QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App "
                                         "Paths\\WORDPAD.EXE"),
                          QString()),
              QString());
}

TEST_F(RegistryFamilyTest, ClassesRootTakesTheSectionAsTheWholeKeyPath)
{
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

TEST_F(RegistryFamilyTest, ConditionalWritesCompareAsTheirNamesSay)
{
    const QString s = QStringLiteral("RTPS");
    struct Case {
        const char* value;
        const char* comparison;
        bool written;
    };
    const Case cases[] = {
        {"   ", "", false}, {"ABC ", " abc", false}, {"0", "", true}, {"/Data", "", true}};
    for (const Case& c : cases) {
        store.removeValue(QStringLiteral("Rootpress"), s, QStringLiteral("V"));
        EXPECT_TRUE(rtps.IniWriteString(s, QStringLiteral("V"), QString::fromLatin1(c.value),
                                        QString::fromLatin1(c.comparison)));
        EXPECT_EQ(store.contains(QStringLiteral("Rootpress"), s, QStringLiteral("V")), c.written)
            << c.value;
    }
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("V"), QString()), QStringLiteral("/Data"));
    EXPECT_TRUE(rtps.IniWrite(s, QStringLiteral("N"), 5, 5));
    EXPECT_FALSE(store.contains(QStringLiteral("Rootpress"), s, QStringLiteral("N")));
    EXPECT_TRUE(
        rtps.IniWrite(s, QStringLiteral("T"), QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("T"), QString()), QStringLiteral("ABC"));
}

TEST_F(RegistryFamilyTest, NumbersAndTextsReadByTheirRules)
{
    const QString s = QStringLiteral("RTPS");
    rtps.RegistryWrite(s, QStringLiteral("Text"), QStringLiteral("abc"));
    rtps.RegistryWrite(s, QStringLiteral("Zeros"), QStringLiteral("007"));
    rtps.RegistryWrite(s, QStringLiteral("Half"), QStringLiteral("2.5"));
    rtps.RegistryWrite(s, QStringLiteral("Huge"), QStringLiteral("99999999999"));
    rtps.RegistryWrite(s, QStringLiteral("Spaced"), QStringLiteral("  x y  "));
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Missing"), 5), 5);
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Text"), 5), 0);
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Zeros"), 5), 7);
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Half"), 5), 2);
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Huge"), 5), 5);
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("Spaced"), QString()), QStringLiteral("x y"));
    EXPECT_EQ(rtps.IniReadString(s, QStringLiteral("Missing"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_TRUE(rtps.RegistryDeleteValue(s, QStringLiteral("Text")));
    EXPECT_TRUE(rtps.RegistryDeleteValue(s, QStringLiteral("Text"))); // already gone: no failure
    EXPECT_EQ(rtps.IniReadLong(s, QStringLiteral("Text"), 5), 5);
}

TEST_F(RegistryFamilyTest, AFailedWriteIsToldNotSwallowed)
{
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Registry blocked(dir.filePath(QStringLiteral("blocked/registry.ini")));
    RegistryFamily family = RegistryFamily::RTPS(blocked);
    EXPECT_FALSE(family.RegistryWrite(QStringLiteral("RTPS"), QStringLiteral("FolderLocation"),
                                      QStringLiteral("/data")));
    EXPECT_FALSE(blocked.errorString().isEmpty());
    EXPECT_FALSE(family.IniWriteString(QStringLiteral("RTPS"), QStringLiteral("FolderOverride"),
                                       QStringLiteral("1"), QString()));
}
