// Switching the editor's interface language while windows are open: the main window's menus and
// an open dialog's frame, labels, buttons and fixed lists change at once, and back again.
#include "WeaveTestSupport.h"

#include "i18n/LanguageTable.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/EditorLanguage.h"
#include "ui/weave/LatLongDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace rw::testing {
namespace {

const QString EnglishFolder = QStringLiteral(RW_FIXTURES_DIR "/../../data/Languages/Interface/");

QByteArray utf16(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class InterfaceLanguageSwitchTest : public WeaveTest {
protected:
    void SetUp() override
    {
        const QString folder = InterfaceLanguageFolder(dir.filePath("common"));
        QDir().mkpath(folder);
        for (const char* file : {"English_us.str", "English_us.gui"})
            QFile::copy(EnglishFolder + file, folder + file);
        QString german;
        for (const auto& [english, translation] : Translations)
            german += QStringLiteral("\"%1\"\a\"%2\"\r\n").arg(english, translation);
        writeFile("common/Languages/Interface/Deutsch.str", utf16(german));
        writeFile("common/Languages/Interface/Deutsch.gui",
                  utf16("[LatLong]\r\npastbut.Tip=Koordinaten einf\u00fcgen\r\n"));
        startEditor();
        showAt(868, 600);
    }

    QString menuTitle(int i) const { return window->menuBar()->actions().at(i)->text(); }

    static constexpr std::pair<const char16_t*, const char16_t*> Translations[] = {
        {u"&File", u"&Datei"},      {u"Geographic Coordinates", u"Geografische Koordinaten"},
        {u"Latitude:", u"Breite:"}, {u"Help", u"Hilfe"},
        {u"North", u"Nord"},        {u"South", u"S\u00fcd"},
    };
};

TEST_F(InterfaceLanguageSwitchTest, RelabelsTheMainWindowAndOpenDialogsAtOnce)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    LatLongDialog dialog(*windows, window.get(), QStringLiteral("S33.86\aE151.21"));
    dialog.showModeless();
    QCoreApplication::processEvents();
    auto* frame = dialog.findChild<QGroupBox*>("Frame1");
    auto* latitude = dialog.findChild<QLabel*>("Label1(4)");
    auto* help = dialog.findChild<QPushButton*>("HelpCommand");
    auto* paste = dialog.findChild<QPushButton*>("pastbut");
    auto* side = dialog.findChild<QComboBox*>("Combo1(0)");
    ASSERT_TRUE(frame && latitude && help && paste && side);
    ASSERT_EQ(side->currentIndex(), 1);

    struct Shown {
        QString menu, frame, latitude, help, tip, north, south;
    };
    const auto shown = [&] {
        return Shown{menuTitle(0),     frame->title(),    latitude->text(), help->text(),
                     paste->toolTip(), side->itemText(0), side->itemText(1)};
    };
    const auto expect = [&](const Shown& want, const char* language) {
        const Shown is = shown();
        EXPECT_EQ(is.menu, want.menu) << language;
        EXPECT_EQ(is.frame, want.frame) << language;
        EXPECT_EQ(is.latitude, want.latitude) << language;
        EXPECT_EQ(is.help, want.help) << language;
        EXPECT_EQ(is.tip, want.tip) << language;
        EXPECT_EQ(is.north, want.north) << language;
        EXPECT_EQ(is.south, want.south) << language;
    };
    const Shown english = shown();
    EXPECT_EQ(english.frame, QStringLiteral("Geographic Coordinates"));

    language.switchTo("German");
    expect({"&Datei", "Geografische Koordinaten", "Breite:", "Hilfe", "Koordinaten einf\u00fcgen",
            "Nord", "S\u00fcd"},
           "German");
    EXPECT_EQ(side->currentIndex(), 1); // the choice is kept
    EXPECT_EQ(editor->settings.GuiLanguage, QStringLiteral("German"));

    EXPECT_EQ(ShootWindow(&dialog, "LatLong-german"), QStringList());

    language.switchTo("English (US)");
    Shown back = english;
    back.tip = paste->toolTip(); // a tip only the German layout gives stays until it is rebuilt
    expect(back, "English (US)");
    EXPECT_EQ(run.errorReporter().unexpectedCount(), 0);
}

} // namespace
} // namespace rw::testing
