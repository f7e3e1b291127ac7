/*
 * Tests the dialog in which the interface language is chosen, and the filling of language lists
 * that the report window shares with it. openSelector() loads the texts of one language and then
 * builds a selector that shows them. Picking an entry has no effect by itself: only Apply writes
 * the language to the GuiStrings object. The opener compares that with the language it last
 * switched to and so learns whether there is anything to do.
 */
#include "ui/base/InterfaceLanguageForm.h"
#include "support/TestPaths.h"

#include "ModalDriver.h"

#include "core/RunContext.h"
#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "ui/base/LanguageSwitch.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace rw;

namespace {

const QString FixtureCommon = rw::test::FixturePath("/i18n");

class InterfaceLanguageFormTest : public ::testing::Test {
protected:
    // The body runs once all members exist, so strings can be handed to context although it is
    // declared after it.
    InterfaceLanguageFormTest()
    {
        context.setTextLookup(strings);
        flags.load(InterfaceLanguageFolder(FixtureCommon));
    }

    // Loads the language the way the switch does, then builds a fresh selector.
    std::unique_ptr<InterfaceLanguageForm> openSelector(const QString& guiLanguage)
    {
        const QString folder = InterfaceLanguageFolder(FixtureCommon);
        // The language and its two text files must be in place before the selector is built, since
        // its title, captions and list entries come from them. Both files share a base name made
        // from the language name.
        strings.setGuiLanguage(guiLanguage);
        strings.LoadGUIStringFile(folder + LangFileName(guiLanguage) + ".str");
        language.Start(folder + LangFileName(guiLanguage) + ".gui", QString());
        auto selector = std::make_unique<InterfaceLanguageForm>(forms, context, strings, language,
                                                                flags, FixtureCommon);
        selector->load();
        return selector;
    }
    static QComboBox* list(QWidget& selector)
    {
        return selector.findChild<QComboBox*>("cboguilang");
    }
    // Picks an entry as a user would. setCurrentIndex() does not emit activated(), which Qt keeps
    // for choices made by the user, so it is emitted by hand.
    static void choose(QWidget& selector, const QString& shown)
    {
        QComboBox* languages = list(selector);
        const int index = languages->findText(shown);
        // findText() gives -1 for a missing entry; the ASSERT then leaves this helper, not the
        // calling test.
        ASSERT_GE(index, 0) << shown.toStdString();
        languages->setCurrentIndex(index);
        Q_EMIT languages->activated(index);
    }
    static void click(QWidget& selector, int button)
    {
        selector.findChild<QPushButton*>(elementName("Opts_Command", button))->click();
    }

    RunContext context;
    GuiStrings strings;
    FormRegistry forms;
    LanguageSupport language;
    FlagPictures flags;
};

TEST_F(InterfaceLanguageFormTest, ListsTheInstalledLanguagesWithFlagsAndSelectsTheCurrentOne)
{
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    auto selector = openSelector("German");
    QComboBox* languages = list(*selector);
    QStringList shown;
    for (int i = 0; i < languages->count(); ++i)
        shown << QStringLiteral("%1:%2")
                     .arg(languages->itemText(i))
                     .arg(languages->itemData(i).toInt());
    // Each entry reads as displayed name and item data, the language's number. The names are
    // translated by the loaded file, so the entry for English appears as "Englisch (US)".
    EXPECT_EQ(shown, QStringList({"Deutsch:3", "Development:102", "Englisch (US):1"}));
    EXPECT_EQ(languages->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(selector->windowTitle(), QString::fromUtf8("Einstellungen•Sprache"));
    EXPECT_EQ(selector->findChild<QGroupBox*>("ctlUniFrameXP")->title(),
              QString::fromUtf8("Oberflächensprache ..."));
    EXPECT_EQ(selector->findChild<QPushButton*>("Opts_Command(2)")->toolTip(),
              QString::fromUtf8("Übernehmen"));

    // English (US) has a flag in the fixture, German has none, Development never has one.
    EXPECT_FALSE(languages->itemIcon(languages->findData(1)).isNull());
    EXPECT_TRUE(languages->itemIcon(languages->findData(3)).isNull());
    EXPECT_TRUE(languages->itemIcon(languages->findData(102)).isNull());
    // The programs' pale yellow selection.
    EXPECT_EQ(languages->palette().color(QPalette::Highlight), QColor(0xD1, 0xFF, 0xFF));
    for (int i = 0; i < 3; ++i) {
        const auto* button = selector->findChild<QPushButton*>(elementName("Opts_Command", i));
        EXPECT_TRUE(selector->rect().contains(button->geometry())) << i; // nothing cut off
    }
}

TEST_F(InterfaceLanguageFormTest, SelectsTheFirstEntryWhenTheCurrentLanguageIsNotInstalled)
{
    auto selector = openSelector("Custom");
    // Custom has no entry to match, so the first one is selected instead of leaving the list
    // without a selection.
    EXPECT_EQ(list(*selector)->currentIndex(), 0);
    EXPECT_EQ(selector->windowTitle(), QString::fromUtf8("Preferences•Language"));
}

TEST_F(InterfaceLanguageFormTest, OnlyApplyStoresTheChosenLanguage)
{
    struct Case {
        const char* choice; // none: no choice made
        int button;         // 1 Cancel, 2 Apply, -1 the close box
        const char* language;
    };
    // Apply without a choice stores the selected entry, which is the current language, so nothing
    // changes. Cancel and the close box both drop the choice of German.
    const Case cases[] = {
        {"Development", 2, "Development"},
        {nullptr, 2, "English (US)"},
        {"Deutsch", 1, "English (US)"},
        {"Deutsch", -1, "English (US)"},
    };
    for (const Case& c : cases) {
        // Sets the language back to English (US) for each case, so the Development stored by the
        // first case does not reach the next.
        auto selector = openSelector("English (US)");
        if (c.choice) {
            // German is shown untranslated here, since the English file has no entry for it.
            choose(*selector, QString::fromUtf8(c.choice) == "Deutsch" ? "German" : c.choice);
        }
        if (c.button >= 0)
            click(*selector, c.button);
        else
            selector->close();
        // All three ways out unload the selector.
        EXPECT_FALSE(selector->isLoaded());
        EXPECT_EQ(strings.GuiLanguage(), QString::fromUtf8(c.language)) << c.button;
    }
}

TEST_F(InterfaceLanguageFormTest, TheOpenerHearsOfAChangeOnlyWhenTheLanguageDiffers)
{
    // Carried from one round to the next. The first round goes from English (US) to German and
    // reports a change; the second starts from German, picks it again and reports none.
    QString lastSwitched = "English (US)";
    for (const bool expectChange : {true, false}) {
        strings.setGuiLanguage(lastSwitched);
        InterfaceLanguageForm selector(forms, context, strings, language, flags, FixtureCommon);
        // Registered before the selector runs, since that call returns only after the handler has
        // clicked Apply. No text file was loaded in this test, so the entry bears its untranslated
        // name, "German".
        whenModalShown<InterfaceLanguageForm>(
            [](InterfaceLanguageForm* shown) {
                choose(*shown, "German");
                click(*shown, 2);
            },
            &selector);
        EXPECT_EQ(RunInterfaceLanguageSelector(selector, strings, lastSwitched), expectChange);
        EXPECT_EQ(lastSwitched, QStringLiteral("German"));
    }
}

} // namespace

// The report window's language list is filled the same way: report languages by their
// displayed names, flags for the languages 1 to 18 only.
TEST_F(InterfaceLanguageFormTest, ReportLanguageListsShowTheirFlags)
{
    // Hides the fixture's list() helper within this test.
    QComboBox list;
    const QList<InstalledLanguage> languages = {
        {CustomLanguageSeq, "Custom", "Custom", "custom.txt"},
        {1, "English (US)", "English (US)", "english_us.txt"},
    };
    FillLanguageCombo(list, languages, 1, flags);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentText(), QStringLiteral("English (US)"));
    // The item data holds the language's number and not its row, so a choice can be traced back
    // whatever the order of the list.
    EXPECT_EQ(list.itemData(0).toInt(), CustomLanguageSeq);
    EXPECT_TRUE(list.itemIcon(0).isNull());
    EXPECT_FALSE(list.itemIcon(1).isNull());
    EXPECT_EQ(list.iconSize(), QSize(18, 11));
}
