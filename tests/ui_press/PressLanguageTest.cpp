#include "ui/press/PressLanguage.h"

#include "core/RunContext.h"
#include "report/options/ReportOptions.h"
#include "report/options/ReportSettingsFile.h"
#include "ui/press/ReportMainWindow.h"

#include "WindowTestSupport.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/LanguageSelectorAnswer.h"
#include "ui/ModalDriver.h"
#include "ui/base/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace rw {
namespace {

const QString Common = rw::test::FixturePath("/i18n");

// The front page's default subtitle lines follow the interface language from the English the
// settings were read in; a line the user wrote stays as written.
TEST(PressLanguageTest, TheDefaultSubtitleLinesFollowTheInterfaceLanguage)
{
    RunContext run;
    ReportOptions options;
    options.SubtitleLine2 = QStringLiteral("Anna Weber");
    PressLanguage language(run, options, rw::test::SourceDataPath(), {});
    language.switchTo(QStringLiteral("German"));
    EXPECT_EQ(options.SubtitleLine1, QStringLiteral("Erstellt von"));
    EXPECT_EQ(options.SubtitleLine2, QStringLiteral("Anna Weber"));
    options.SubtitleLine2 = QStringLiteral("Name des Verfassers");
    language.switchTo(QStringLiteral("French"));
    EXPECT_EQ(options.SubtitleLine1, QString::fromUtf8("Pr\u00e9par\u00e9 par"));
    EXPECT_EQ(options.SubtitleLine2, QStringLiteral("Nom de l'auteur"));
}

// The Language entry of the report window: Cancel changes nothing; a language applied re-labels
// the window, is kept in the settings file and is the one the next start takes.
TEST(PressLanguageTest, TheLanguageEntrySwitchesTheWindowAndKeepsTheChoice)
{
    static const TextLookup english;
    QTemporaryDir folder;
    CannedWork work;
    RecordingDesktopServices desktop;
    RunContext run;
    ReportSettingsContext settings;
    settings.optionsFolder = folder.path();
    settings.reportDataFolder = folder.path();
    int saves = 0;
    PressLanguage language(run, work.options(), Common, [&] {
        ++saves;
        SaveRTPSini(ReportSettingsPath(settings), work.options(), settings);
    });
    language.switchTo(work.options().GuiLanguage);

    ReportWindowSetup setup;
    setup.outputFolder = folder.filePath(QStringLiteral("reports"));
    setup.reportLanguages = {QStringLiteral("English (US)"), QStringLiteral("French")};
    work.options().ReportLanguage = QStringLiteral("French");
    setup.text = &language.strings();
    setup.interfaceLanguageFlag = [&language] { return language.flag(); };
    setup.chooseInterfaceLanguage = [&] { return language.choose(desktop); };
    ReportMainWindow window(work, desktop, setup);
    language.attach(window);
    window.start();
    window.show();

    auto* entry = window.findChild<QAction*>(QStringLiteral("menuguilang"));
    auto* prefs = window.findChild<QMenu*>(QStringLiteral("menuPrefs"));
    auto* formats = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    EXPECT_FALSE(entry->icon().isNull()); // the flag of English (US)
    const qint64 englishFlag = entry->icon().cacheKey();
    const auto answer = [&window](const char* shown, int button, const char* shot) {
        whenModalShown<InterfaceLanguageForm>(
            [=](InterfaceLanguageForm* selector) {
                if (shot) {
                    EXPECT_EQ(ShootWindow(selector, QLatin1String(shot)), QStringList{});
                    // Help opens the report program's page of the window; the window stays.
                    selector->findChild<QPushButton*>(QStringLiteral("Opts_Command(0)"))->click();
                    EXPECT_TRUE(selector->isVisible());
                }
                testing::AnswerLanguageSelector(*selector, QString::fromUtf8(shown), button);
            },
            &window);
    };

    answer("German", 1, "report-interface-language"); // Cancel
    entry->trigger();
    EXPECT_EQ(run.GuiStr("Preferences"), u"Preferences");
    EXPECT_EQ(prefs->title(), u"&Preferences");
    EXPECT_EQ(work.options().GuiLanguage, u"English (US)");
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("help 20000")))
        << desktop.calls.join(u',').toStdString();

    formats->setCurrentIndex(1);
    answer("German", 2, nullptr); // Apply
    entry->trigger();
    EXPECT_EQ(run.GuiStr("Preferences"), u"Einstellungen");
    EXPECT_EQ(prefs->title(), u"&Einstellungen"); // from the layout file
    EXPECT_EQ(entry->toolTip(), u"Sprache");      // the tip follows the entry
    EXPECT_EQ(formats->itemText(0), u"PDF-Datei");
    EXPECT_NE(entry->icon().cacheKey(), englishFlag); // German has no flag here
    EXPECT_EQ(formats->currentIndex(), 1);
    // The report language is chosen apart: it stays what it was.
    auto* reportLanguage = window.findChild<QComboBox*>(QStringLiteral("combo11"));
    ASSERT_NE(reportLanguage, nullptr);
    EXPECT_EQ(work.options().ReportLanguage, u"French");
    EXPECT_EQ(reportLanguage->currentData().toString(), u"French");
    // The texts the window built once follow at once: menus, frames, boxes, labels, buttons.
    const auto caption = [&window](const char* name) {
        QObject* control = window.findChild<QObject*>(QLatin1String(name));
        if (auto* menu = qobject_cast<QMenu*>(control))
            return menu->title();
        if (auto* frame = qobject_cast<QGroupBox*>(control))
            return frame->title();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(caption("menuFile"), u"&Datei");
    EXPECT_EQ(caption("Frame3"), u"Einschließen...");
    EXPECT_EQ(caption("Check25"), u"Einleitung");
    EXPECT_EQ(caption("Label5(0)"), u"Personen");
    EXPECT_EQ(caption("cmdReport"), u"&Bericht erstellen");
    EXPECT_EQ(caption("Command3"), u"Auswählen...");
    EXPECT_EQ(window.findChild<QPushButton*>("Command3")->toolTip(), u"Auswählen...");
    EXPECT_EQ(caption("Frame1"), u"Output..."); // no translation: the English text stays
    EXPECT_EQ(saves, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the longer captions
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-german")), QStringList{});

    ReportOptions stored;
    ReadRTPSini(ReportSettingsPath(settings), stored, settings);
    EXPECT_EQ(stored.GuiLanguage, u"German");
    run.setTextLookup(english); // the tables end with the test
}

} // namespace
} // namespace rw
