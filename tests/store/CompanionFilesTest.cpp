// The project folder's companion files: favourites and to-dos written and re-made from the
// current records, and the view state under its normal and recovery names.
#include "ProjectTestSupport.h"

#include "store/CompanionFiles.h"

#include <QDir>

namespace rw::testing {
namespace {

// Gives the tests two people and one couple, each reachable in two ways: by identifier through the
// store's index, and by row through the maps behind the display-name callbacks. The callbacks look
// a name up when called, and capturing this ties them to the fixture object.
class CompanionFiles : public ProjectTest {
protected:
    CompanionFiles()
    {
        addIndi("I5", "Anna Berg");
        // A plus sign without spaces is part of this person's name, while the couple below is
        // joined by a plus with spaces around it.
        addIndi("I7", "Lars+Olof Berg");
        addFam("F2", "Carl Berg + Anna Berg");
        names.IndiName = [this](Row row) { return display(indiNames, row); };
        names.FamName = [this](Row row) { return display(famNames, row); };
    }

    // The index entry lets an identifier such as I5 lead back to its row; the stored name ends in
    // that identifier in brackets, the form the list files use.
    void addIndi(const QString& id, const QString& name)
    {
        const Row row = store.active().IndiRecords.append();
        store.active().IndiRecords[row].Id = id;
        store.AddToITable(id, row);
        indiNames[row] = name + " [" + id + "]";
    }
    void addFam(const QString& id, const QString& couple)
    {
        const Row row = store.active().FamRecords.append();
        store.active().FamRecords[row].Id = id;
        store.AddToFTable(id, row);
        famNames[row] = couple + " [" + id + "]";
    }
    // An unknown row gives an empty string and, since find is used, adds nothing to the map.
    static QString display(const std::map<Row, QString>& names, Row row)
    {
        const auto it = names.find(row);
        return it == names.end() ? QString() : it->second;
    }

    std::map<Row, QString> indiNames;
    std::map<Row, QString> famNames;
    RecordDisplayNames names;
};

TEST_F(CompanionFiles, ListsAreUtf8WithAMarkAndCrLfLinesUnderTheSaveKindsName)
{
    SaveFavorites(ctx, state, {"Anna Berg [I5]", "Åsa [I7]"});
    // An empty list still makes a file, holding just the three-byte mark, and that file loads as
    // no entries rather than one empty entry.
    SaveToDos(ctx, state, {});
    EXPECT_EQ(fileBytes(state.ProjectFolder + "bookmark.txt"),
              QByteArray("\xEF\xBB\xBF"
                         "Anna Berg [I5]\r\n\xC3\x85sa [I7]\r\n"));
    EXPECT_EQ(fileBytes(state.ProjectFolder + "todo.txt"), QByteArray("\xEF\xBB\xBF"));
    EXPECT_TRUE(LoadToDos(ctx, state, store, names).isEmpty());

    // A recovery save leaves the normal files alone; the loaders read only the normal names.
    state.RecoverySave = true;
    SaveFavorites(ctx, state, {"Carl [F2]"});
    EXPECT_EQ(fileBytes(state.ProjectFolder + "bookmark.txtrec"), QByteArray("\xEF\xBB\xBF"
                                                                             "Carl [F2]\r\n"));
    // Passing no display names shows the file's own text; with them, the I7 entry would come back
    // as Lars+Olof Berg.
    EXPECT_EQ(LoadFavorites(ctx, state, store, {}),
              (QStringList{"Anna Berg [I5]", QString::fromUtf8("Åsa [I7]")}));
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(CompanionFiles, FavoritesAreRemadeFromTheCurrentRecords)
{
    // Written by hand: ANSI without a mark, LF line ends, empty lines.
    writeBytes(state.ProjectFolder + "bookmark.txt", "Old Name [I5]\n\n"
                                                     "Old Husband + Old Wife [F2]\r\n"
                                                     "Lars+Olof Berg [I7]\n"
                                                     "J\xF6rgen Gone [I99]\n\n");
    // The blank lines are dropped, but I99, which no record has, leaves an empty string in its
    // place, so four written entries give four loaded ones. The name comes from the bracketed
    // identifier, so the outdated text before it does not matter.
    EXPECT_EQ(
        LoadFavorites(ctx, state, store, names),
        (QStringList{"Anna Berg [I5]", "Carl Berg + Anna Berg [F2]", "Lars+Olof Berg [I7]", ""}));
    // Without the display names the entries stay as written.
    EXPECT_EQ(LoadFavorites(ctx, state, store, {}).value(3),
              QString::fromUtf8("Jörgen Gone [I99]"));
    QFile::remove(state.ProjectFolder + "bookmark.txt");
    EXPECT_TRUE(LoadFavorites(ctx, state, store, names).isEmpty());
}

// The identifier before the action text is the one looked up; brackets after it stay as typed, so
// [I7] in the fourth case is not replaced. Unlike a favourite, a to-do whose identifier is unknown
// keeps its whole line.
TEST_F(CompanionFiles, ToDosKeepTheirActionTextWhateverItHolds)
{
    struct Case {
        const char* line;
        const char* loaded;
    } cases[] = {
        {"Old Name [I5] - ask aunt Vera", "Anna Berg [I5] - ask aunt Vera"},
        {"Old Name [I5]", "Anna Berg [I5]"},
        {"Old Name [I5] - check [census] 1901", "Anna Berg [I5] - check [census] 1901"},
        {"Old Name [I5] - compare with [I7] - later", "Anna Berg [I5] - compare with [I7] - later"},
        {"Old + Couple [F2] - find the [marriage] banns",
         "Carl Berg + Anna Berg [F2] - find the [marriage] banns"},
        {"Gone [I99] - keep this [note]", "Gone [I99] - keep this [note]"},
        {"Gone [I99] - keep this", "Gone [I99] - keep this"},
        {"no identifier at all", "no identifier at all"},
    };
    QByteArray file = "\xEF\xBB\xBF";
    for (const Case& c : cases)
        file += QByteArray(c.line) + "\r\n";
    writeBytes(state.ProjectFolder + "todo.txt", file);
    const QStringList loaded = LoadToDos(ctx, state, store, names);
    // Asserted, since the loop below indexes the loaded list by case number.
    ASSERT_EQ(loaded.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(loaded[qsizetype(i)], cases[i].loaded) << cases[i].line;
}

TEST_F(CompanionFiles, ViewStateGoesUnderTheNameOfTheFileJustWritten)
{
    // The three numbers go out one to a line, a negative one with its sign, and the flag becomes
    // FamList for true or IndiList for false.
    const ViewState view{12, 0, -3, true};
    WriteViewStateFile(ctx, ViewStateFile(state.ProjectFolder + "family.rtwv"), view);
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.init"), "12\r\n0\r\n-3\r\nFamList\r\n");
    WriteViewStateFile(ctx, ViewStateFile(state.ProjectFolder + "family.rtwvrec"),
                       ViewState{1, 2, 0, false});
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.initrec"), "1\r\n2\r\n0\r\nIndiList\r\n");
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.init"), "12\r\n0\r\n-3\r\nFamList\r\n");
    // Only the exact recovery extension picks the recovery name.
    WriteViewStateFile(ctx, ViewStateFile(state.ProjectFolder + "other.RTWVREC"), view);
    EXPECT_TRUE(QFile::exists(state.ProjectFolder + "other.init"));
}

TEST_F(CompanionFiles, EverySaveWritesTheCompanionsThroughTheHooks)
{
    CompanionLists lists{{"Anna Berg [I5]"}, {"Anna Berg [I5] - ask"}};
    ConnectCompanionHooks(hooks, ctx, state, lists);
    // Set after the hooks are connected, yet the values reach the file: the state is read at the
    // time of the save.
    state.View = ViewState{1, 1, 2, false};
    save();
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.init"), "1\r\n1\r\n2\r\nIndiList\r\n");
    EXPECT_EQ(fileBytes(state.ProjectFolder + "bookmark.txt"), QByteArray("\xEF\xBB\xBF"
                                                                          "Anna Berg [I5]\r\n"));
    EXPECT_EQ(fileBytes(state.ProjectFolder + "todo.txt"), QByteArray("\xEF\xBB\xBF"
                                                                      "Anna Berg [I5] - ask\r\n"));
}

TEST_F(CompanionFiles, AListThatCannotBeWrittenIsReported)
{
    // A directory that is not empty takes the list's name, so the path can neither be opened for
    // writing nor removed like an empty directory.
    ASSERT_TRUE(QDir().mkpath(state.ProjectFolder + "bookmark.txt/inside"));
    SaveFavorites(ctx, state, {"Anna Berg [I5]"});
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 1u);
}

} // namespace
} // namespace rw::testing
