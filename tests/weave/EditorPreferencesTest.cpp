// The preferences' option table drives the settings file, the dialog's draft, its defaults and
// Apply: every option of the table is checked the same way.
#include "weave/EditorPreferences.h"

#include "core/RunContext.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"
#include "weave/EditorContext.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Picks the options with a number that belong to a page of the dialog. A negative page marks a key
// without one, and text options have no number to compare, so the loops below pass over both.
bool numberOption(const SettingKey& key)
{
    return key.page >= 0 && key.kind != OptionKind::Text;
}

// An option without a start value of its own is expected to read as 0.
qint32 startOf(const SettingKey& key)
{
    return key.start.set ? key.start.number : 0;
}

// A value the option's control can show other than its start value.
qint32 otherValue(const SettingKey& key)
{
    switch (key.kind) {
    case OptionKind::Delay:
        // One of the four delays the list offers (250, 500, 750 and 1000), so it is stored and
        // shown without rounding.
        return 750;
    case OptionKind::Choice:
    case OptionKind::List:
        // The next entry, wrapping from the last to the first: with 3 entries and start 2 it gives
        // 0. It differs from the start value as long as there are two entries or more.
        return (startOf(key) + 1) % key.count;
    default:
        // Check boxes and Booleans hold 0 or 1, so this swaps them.
        return 1 - startOf(key);
    }
}

// A value the control cannot show; none for a Boolean, which reads any text as true or false.
std::optional<QString> invalidValue(const SettingKey& key)
{
    switch (key.kind) {
    case OptionKind::Delay:
        return QStringLiteral("2000");
    case OptionKind::Choice:
    case OptionKind::List:
        // Entries count from 0, so the count itself is the first number past the end.
        return QString::number(key.count);
    case OptionKind::Check:
        return QStringLiteral("2");
    default:
        return std::nullopt;
    }
}

// Booleans are stored as the words True and False, the other kinds as decimal numbers.
QString fileValue(const SettingKey& key, qint32 value)
{
    if (key.kind == OptionKind::Boolean)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return QString::number(value);
}

// Gives each test its own temporary folder, with the settings file and a registry kept in a file
// there, so that tests cannot see each other's settings or those of the user.
class EditorPreferencesTest : public ::testing::Test {
protected:
    EditorPreferencesTest() { editor.folders.AppDataFolder = dir.path(); }

    // An ASSERT in a helper ends just the helper. If writing fails the test is marked as failed
    // but still runs on.
    void writeSettings(const QStringList& lines)
    {
        const QString text = QStringLiteral("VERS=1\r\n") + lines.join(QStringLiteral("\r\n"));
        ASSERT_TRUE(WriteTextFile(editor.settingsFile(), text, TextEncoding::Utf16LE));
    }
    // Reads into fresh settings, so a value can come just from the file or from its start value,
    // not from what the editor holds in memory.
    EditorSettings read()
    {
        EditorSettings settings;
        ReadRTWVini(settings, editor.settingsFile());
        return settings;
    }
    // Every number option at its other value, as lines of the settings file.
    static QStringList otherValueLines()
    {
        QStringList lines;
        for (const SettingKey& key : SettingKeys())
            if (numberOption(key))
                lines << QLatin1StringView(key.key) + u'=' + fileValue(key, otherValue(key));
        return lines;
    }

    // The order of these members matters: the registry needs the folder's path, and the editor is
    // built on the run and the registry. They are destroyed in reverse, the folder last.
    QTemporaryDir dir;
    RunContext run;
    Registry registry{dir.filePath("registry.ini")};
    EditorContext editor{run, registry};
};

TEST_F(EditorPreferencesTest, EveryOptionReadsItsStartValueAndItsStoredValue)
{
    // No settings file has been written yet, so this also shows that a missing file gives the
    // start values.
    const EditorSettings empty = read();
    for (const SettingKey& key : SettingKeys()) {
        if (numberOption(key)) {
            EXPECT_EQ(OptionNumber(empty, key), startOf(key)) << key.key;
        }
    }
    EXPECT_EQ(empty.SpellDictionary, QStringLiteral("en_us.jsp"));

    writeSettings(otherValueLines());
    const EditorSettings stored = read();
    for (const SettingKey& key : SettingKeys()) {
        if (numberOption(key)) {
            EXPECT_EQ(OptionNumber(stored, key), otherValue(key)) << key.key;
        }
    }

    // Saving and reading again must give the same texts for the whole table, including the text
    // options and the keys without a page that the loops above leave out.
    SaveRTWVini(run, stored, editor.settingsFile(), true);
    const EditorSettings again = read();
    for (const SettingKey& key : SettingKeys())
        EXPECT_EQ(SettingText(again, key).toStdString(), SettingText(stored, key).toStdString())
            << key.key;
}

TEST_F(EditorPreferencesTest, AValueItsControlCannotShowGivesTheStartValueAndNothingElseChanges)
{
    // Spoils one option per round while the others hold a value other than their start, so a
    // reader that gives up at the bad line, or resets too much, is caught.
    for (const SettingKey& bad : SettingKeys()) {
        const std::optional<QString> invalid = numberOption(bad) ? invalidValue(bad) : std::nullopt;
        if (!invalid)
            continue;
        QStringList lines = otherValueLines();
        // The valid line of the same key stands earlier in the file. The expected result is the
        // start value, so the reader must not fall back to that earlier one.
        lines << QLatin1StringView(bad.key) + u'=' + *invalid; // the last line of a key wins
        writeSettings(lines);
        const EditorSettings settings = read();
        for (const SettingKey& key : SettingKeys()) {
            if (numberOption(key)) {
                EXPECT_EQ(OptionNumber(settings, key),
                          &key == &bad ? startOf(key) : otherValue(key))
                    << bad.key << " read " << invalid->toStdString() << ", " << key.key;
            }
        }
    }
}

TEST_F(EditorPreferencesTest, TheKeystrokeDelayTakesTheNearestEntryAHalfGoingToTheEvenOne)
{
    struct Case {
        qint32 stored;
        int position;
        qint16 applied;
    };
    // The positions fit stored / 250 - 1 rounded to the nearest number, halves to the even one.
    // 625 gives 1.5 and so 2, the entry 750; 375 gives 0.5 and so 0, the entry 250. 1125 gives 3.5
    // and so 4, past the last entry, so nothing is selected (-1) and 0 is applied.
    const std::vector<Case> cases = {{250, 0, 250},   {500, 1, 500}, {625, 2, 750}, {375, 0, 250},
                                     {1000, 3, 1000}, {0, -1, 0},    {1125, -1, 0}, {-250, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DelayPosition(c.stored), c.position) << c.stored;
        editor.settings.SearchKeyDelay = qint16(c.stored);
        PreferencesDraft draft;
        draft.values.SearchKeyDelay = qint16(c.stored);
        ApplyPreferences(editor, draft);
        EXPECT_EQ(editor.settings.SearchKeyDelay, c.applied) << c.stored;
    }
}

TEST_F(EditorPreferencesTest, EachPageResetsItsOwnOptionsToTheirDefaults)
{
    // -1 resets the pages together, the other numbers one page each.
    for (int which = -1; which < PrefsPageCount; ++which) {
        PreferencesDraft draft;
        // Moves the options off their defaults first, since an option already at its default could
        // not show whether it was reset.
        for (const SettingKey& key : SettingKeys())
            if (numberOption(key))
                SetOptionNumber(draft.values, key,
                                key.reset.set ? 1 - key.reset.number : otherValue(key));
        draft.values.SearchKeyDelay = 1000;
        draft.charSetButton = 4;
        const PreferencesDraft before = draft;
        SetDefaults(draft, which);
        for (const SettingKey& key : SettingKeys()) {
            if (!numberOption(key))
                continue;
            // An option is reset when it has a default, its page is one of those that can be
            // reset, and that page was asked for. Otherwise it must keep its earlier value.
            const bool reset =
                key.reset.set && key.page <= LastResetPage && (which == -1 || which == key.page);
            EXPECT_EQ(OptionNumber(draft.values, key),
                      reset ? key.reset.number : OptionNumber(before.values, key))
                << "page " << which << ", " << key.key;
        }
        // The character set button lies outside the option table, so it is checked by hand: it
        // belongs to the export page.
        const bool exportPage = which == -1 || which == PrefsExport;
        EXPECT_EQ(draft.charSetButton, exportPage ? 0 : 4) << which;
    }
    // The close box goes back to meaning Cancel, its start value.
    PreferencesDraft draft;
    draft.values.CloseButtonIsOK = 1;
    SetDefaults(draft, PrefsOperational);
    EXPECT_EQ(draft.values.CloseButtonIsOK, 0);
}

TEST_F(EditorPreferencesTest, DefaultsLeaveTheFontDictionaryFolderAndAlwaysShowBoxesAlone)
{
    editor.settings.InterfaceFont = QStringLiteral("DejaVu Serif");
    editor.settings.SpellDictionary = QStringLiteral("de_de.jsp");
    editor.settings.ShowExportPrefs = 1;
    editor.settings.ShowMergePrefs = 1;
    editor.settings.ShowDatasheetPrefs = 1;
    editor.settings.BackupAfterSave = 0;
    editor.settings.DatasheetIndiEarlier = 11;
    editor.start.RTWVFolders.FolderOverrideOn = true;
    editor.start.RTWVFolders.FolderLocationPath = dir.path();
    PreferencesDraft draft = LoadPreferences(editor);
    SetDefaults(draft, -1);
    // Taken after the defaults were set but before Apply: up to then they changed the draft alone,
    // and the editor still holds the values set above.
    const EditorSettings before = editor.settings;
    const PreferencesApplied applied = ApplyPreferences(editor, draft);
    EXPECT_FALSE(applied.foldersMoved);
    EXPECT_EQ(editor.settings.InterfaceFont, before.InterfaceFont);
    EXPECT_EQ(editor.settings.SpellDictionary, before.SpellDictionary);
    EXPECT_EQ(editor.settings.ShowExportPrefs, 1);
    EXPECT_EQ(editor.settings.ShowMergePrefs, 1);
    EXPECT_EQ(editor.settings.ShowDatasheetPrefs, 1);
    EXPECT_EQ(editor.settings.BackupAfterSave, 0);
    EXPECT_EQ(editor.settings.DatasheetIndiEarlier, 11);
    // The draft was loaded with the folder already overridden. An unchanged folder is not a move,
    // so nothing about it reaches the registry.
    EXPECT_FALSE(registry.contains("Rootweave", "RTWV", "FolderOverride"));
}

TEST_F(EditorPreferencesTest, ApplyAfterAnOutOfRangeValueKeepsEveryOtherOption)
{
    QStringList lines = otherValueLines();
    lines << QStringLiteral("MKYD=2000") << QStringLiteral("MeTO=40");
    writeSettings(lines);
    editor.start.DevMode = true; // the backup and datasheet keys are written too
    ReadRTWVini(editor.settings, editor.settingsFile());
    // The two bad lines are caught on reading, but this value is spoilt in memory afterwards, so
    // Apply itself has to bring it back to its start value.
    editor.settings.CascadeCloseRight = 7; // set out of range after the read
    const EditorSettings before = editor.settings;

    ApplyPreferences(editor, LoadPreferences(editor));
    // Checks what went into the file, not the settings in memory.
    const EditorSettings written = read();
    for (const SettingKey& key : SettingKeys()) {
        if (!numberOption(key))
            continue;
        const bool clamped = QLatin1StringView(key.key) == QLatin1StringView("MKYD") ||
                             QLatin1StringView(key.key) == QLatin1StringView("MeTO") ||
                             QLatin1StringView(key.key) == QLatin1StringView("MWCR");
        EXPECT_EQ(OptionNumber(written, key), clamped ? startOf(key) : OptionNumber(before, key))
            << key.key;
    }
}

TEST_F(EditorPreferencesTest, ApplyStoresTheDraftAndSaysWhatMustShowAgain)
{
    editor.settings.ExportCharSet = QStringLiteral("IBMPC");
    editor.settings.InterfaceFont = QStringLiteral("DejaVu Sans");
    PreferencesDraft draft = LoadPreferences(editor);
    EXPECT_EQ(draft.charSetButton, 0); // an unknown set shows as ASCII

    PreferencesApplied unchanged = ApplyPreferences(editor, draft);
    EXPECT_FALSE(unchanged.reloadPanels || unchanged.picturesChanged || unchanged.contrastChanged ||
                 unchanged.greatGrandChanged || unchanged.foldersMoved);
    EXPECT_TRUE(unchanged.fontChosen);
    EXPECT_TRUE(unchanged.settingsWritten);
    // Applying an untouched draft still replaces a set that no button stands for, because button 0
    // was selected. The test therefore puts the old name back before its next step.
    EXPECT_EQ(editor.settings.ExportCharSet, QStringLiteral("ASCII"));
    EXPECT_TRUE(QFile::exists(editor.settingsFile()));

    editor.settings.ExportCharSet = QStringLiteral("IBMPC");
    draft = LoadPreferences(editor);
    // This button stands for the stored set, whatever its name, so Apply leaves "IBMPC" as it is.
    draft.charSetButton = OtherCharSet;
    draft.values.ShowIdsMode = 2;
    draft.values.InterfaceContrast = 3;
    // With no font in the draft Apply keeps the stored name and reports that none was chosen.
    draft.font.clear(); // the stored font is not installed
    const PreferencesApplied changed = ApplyPreferences(editor, draft);
    EXPECT_EQ(editor.settings.ExportCharSet, QStringLiteral("IBMPC"));
    EXPECT_EQ(editor.settings.InterfaceFont, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(editor.settings.ShowIdsMode, 2);
    EXPECT_TRUE(changed.reloadPanels);
    EXPECT_TRUE(changed.contrastChanged);
    EXPECT_FALSE(changed.fontChosen);
    EXPECT_FALSE(changed.picturesChanged);

    // The draft is loaded again before each change, so it differs from the settings in one option
    // and the flags can be traced to it.
    draft = LoadPreferences(editor);
    draft.values.ShowPreferredPictures = false;
    const PreferencesApplied pictures = ApplyPreferences(editor, draft);
    EXPECT_TRUE(pictures.picturesChanged && pictures.reloadPanels);

    // The person panel takes its colour again when colouring by sex is switched.
    draft = LoadPreferences(editor);
    draft.values.SexFrameColours = 1;
    const PreferencesApplied bySex = ApplyPreferences(editor, draft);
    EXPECT_TRUE(bySex.reloadPanels && !bySex.picturesChanged && !bySex.contrastChanged);
}

TEST_F(EditorPreferencesTest, AChangedFolderIsWrittenToTheRegistryAndMovesTheSettingsFile)
{
    QTemporaryDir elsewhere;
    PreferencesDraft draft = LoadPreferences(editor);
    draft.folderOverride = true;
    draft.folderPath = elsewhere.path();
    const PreferencesApplied applied = ApplyPreferences(editor, draft);
    EXPECT_TRUE(applied.foldersMoved);
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "FolderOverride"), "1");
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "FolderLocation"), elsewhere.path());
    // The settings go into a folder below the chosen one, not into the chosen one itself.
    EXPECT_EQ(editor.folders.AppDataFolder, elsewhere.path() + "/Application Data");
    // The settings file is found in the new place, so the move has to take effect before the
    // settings are written.
    EXPECT_TRUE(QFile::exists(elsewhere.path() + "/Application Data/rtwv.ini"));
}

// Every note editor spells with the one checker the preferences chose: loaded once with its added
// words, loaded again when the choice changes or the added words were cleared, and none when the
// chosen dictionary is not installed.
TEST_F(EditorPreferencesTest, NotesShareOneCheckerOfTheChosenDictionary)
{
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString folder = dir.filePath("dictionaries");
    QDir().mkpath(folder);
    ASSERT_TRUE(write(folder + "/xx_TEST.aff", "SET UTF-8\n"));
    // The first line of a word list is its number of words, here 2, and not a word itself.
    ASSERT_TRUE(write(folder + "/xx_TEST.dic", "2\nhouse\ngarden\n"));
    const QString added = AddedWordsFile(dir.path(), QStringLiteral("xx_test.jsp"));
    ASSERT_TRUE(write(added, "Lindqvist\n"));
    NoteSpeller& speller = editor.speller;
    speller.folders = {folder};
    // The setting differs from the file names in case and ending, and must still find xx_TEST.
    editor.settings.SpellDictionary = QStringLiteral("xx_test.jsp");

    SpellChecker* checker = speller.checker(editor);
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->known(u"house"));
    EXPECT_TRUE(checker->known(u"Lindqvist"));
    EXPECT_FALSE(checker->known(u"hause"));
    EXPECT_TRUE(checker->addWord(QStringLiteral("Berg")));
    // The same checker comes back: adding a word does not cause a reload.
    EXPECT_EQ(speller.checker(editor), checker);

    editor.settings.SpellDictionary = QStringLiteral("zz_none.jsp");
    EXPECT_EQ(speller.checker(editor), nullptr);
    editor.settings.SpellDictionary = QStringLiteral("xx_test.jsp");
    // The checker is asked for again, since the pointer from before belongs to a choice that was
    // given up in between.
    ASSERT_NE(speller.checker(editor), nullptr);
    EXPECT_TRUE(speller.checker(editor)->known(u"Berg")); // read back from the added words

    QFile::remove(added);
    // The file of added words has to be gone before the next call loads the checker. Berg is then
    // unknown, while garden still comes from the dictionary itself.
    speller.restart();
    ASSERT_NE(speller.checker(editor), nullptr);
    EXPECT_FALSE(speller.checker(editor)->known(u"Berg"));
    EXPECT_TRUE(speller.checker(editor)->known(u"garden"));
}

} // namespace
} // namespace rw
