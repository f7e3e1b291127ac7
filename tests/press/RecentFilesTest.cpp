/*
 * Checks a list of five file paths: how a path moves to the top, how a slot is emptied, and how
 * long paths are shortened for a menu. Each test fills its own list, acts on it and compares the
 * result with literal values, so no test leans on another's state. Slots passed to remove and
 * menuCaption count from 1.
 */
#include "press/RecentFiles.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using Entries = std::array<QString, 5>;
const Entries ABCDE{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                    QStringLiteral("D"), QStringLiteral("E")};

TEST(RecentFiles, UpdateMovesToTheTopAndKeepsFive)
{
    // "D" leaves its old slot and the paths above it slide down; "F" is new, so "E" drops off the
    // end. "a" counts as new too: paths differing only in case are separate entries.
    struct Case {
        QString path;
        Entries after;
    } cases[] = {
        {QStringLiteral("A"), ABCDE},
        {QStringLiteral("D"),
         {QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("E")}},
        {QStringLiteral("F"),
         {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("D")}},
        {QStringLiteral("a"),
         {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("D")}},
    };
    for (const Case& c : cases) {
        RecentFiles files(ABCDE);
        files.update(c.path);
        EXPECT_EQ(files.entries(), c.after) << c.path.toStdString();
    }
}

TEST(RecentFiles, RemoveMovesTheLaterEntriesUp)
{
    RecentFiles files(ABCDE);
    files.remove(2);
    EXPECT_EQ(files.entries(), (Entries{QStringLiteral("A"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E"), QString()}));
    // The first removal moved "E" from slot 5 to slot 4, so this empties the last filled slot.
    files.remove(4);
    EXPECT_EQ(files.entry(4), QString());
}

TEST(RecentFiles, MenuCaptionShortensTheMiddleFolders)
{
    RecentFiles files({QStringLiteral("/home/ann/research/smith.ged"),
                       QStringLiteral("/data/smith.ged"),
                       QStringLiteral("C:\\Users\\Ann\\R\\a.ged"),
                       QStringLiteral("\\\\server\\share\\dir\\a.ged"), QStringLiteral("x.ged")});
    EXPECT_EQ(files.menuCaption(1), QStringLiteral("1. /home/.../smith.ged"));
    // With a single folder there is nothing in the middle to replace.
    EXPECT_EQ(files.menuCaption(2), QStringLiteral("2. /data/smith.ged"));
    EXPECT_EQ(files.menuCaption(3), QStringLiteral("3. C:\\Users\\...\\a.ged"));
    // For a network path the server and share names go as well; only the leading backslashes stay.
    EXPECT_EQ(files.menuCaption(4), QStringLiteral("4. \\\\...\\a.ged"));
    EXPECT_EQ(files.menuCaption(5), QStringLiteral("5. x.ged"));
}

} // namespace
} // namespace rw
