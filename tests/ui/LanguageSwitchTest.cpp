#include "ui/base/LanguageSwitch.h"
#include "support/TestPaths.h"

#include "core/RunContext.h"
#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "ui/base/Controls.h"
#include "ui/base/Form.h"
#include "ui/base/Relabelling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

const QString FixtureCommon = rw::test::FixturePath("/i18n");

// A window with a label, a frame, a control array of two buttons, a menu entry and a list.
class TestWindow : public Form {
public:
    explicit TestWindow(FormRegistry& forms, const QString& name = QStringLiteral("TestWindow"))
        : Form(name, forms)
    {
        setWindowTitle(QStringLiteral("Built caption"));
        label = new Label(QStringLiteral("Label1"), this);
        label->setText(QStringLiteral("Built label"));
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new PictureButton(QString(), this);
            nameControl(buttons[i], QStringLiteral("Command2"), i);
            buttons[i]->setText(QStringLiteral("Built button"));
            buttons[i]->setToolTip(QStringLiteral("Built tip"));
        }
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("menuFile"));
        untouched = new QGroupBox(QStringLiteral("Built frame"), this);
        untouched->setObjectName(QStringLiteral("Frame9"));
        list = new ComboBox(QStringLiteral("Combo1"), this);
        status = new ComboBox(QStringLiteral("Combo3"), this);
    }

    Label* label;
    PictureButton* buttons[2];
    QMenu* menu;
    QGroupBox* untouched;
    ComboBox* list;
    ComboBox* status;
};

TEST(LanguageSupport, RelabelsControlsByNameAndLeavesTheRestAsBuilt)
{
    FormRegistry forms;
    TestWindow window(forms);
    LanguageSupport language;
    language.Start(InterfaceLanguageFolder(FixtureCommon) + "Deutsch.gui", "DejaVu Sans");
    language.ApplyToForm(window);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Testfenster"));
    EXPECT_EQ(window.label->text(), QStringLiteral("Erste\nZeile"));
    EXPECT_EQ(window.buttons[0]->text(), QStringLiteral("Knopf null"));
    EXPECT_EQ(window.buttons[0]->toolTip(), QStringLiteral("Tipp null"));
    EXPECT_EQ(window.buttons[1]->text(), QStringLiteral("Knopf eins"));
    EXPECT_EQ(window.buttons[1]->toolTip(), QStringLiteral("Built tip"));
    EXPECT_EQ(window.menu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(window.untouched->title(), QStringLiteral("Built frame"));
    EXPECT_EQ(window.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(window.label->font().family(), QStringLiteral("DejaVu Sans"));

    // A language without a layout file leaves every caption as it was.
    LanguageSupport none;
    none.Start(InterfaceLanguageFolder(FixtureCommon) + "Francais.gui", QString());
    TestWindow fresh(forms, QStringLiteral("TestWindow"));
    none.ApplyToForm(fresh);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Built caption"));
    EXPECT_EQ(fresh.label->text(), QStringLiteral("Built label"));
}

// With the language's tables, the layout file words a control only while it shows the text the
// English layout file has for it: a caption the window built from its state or a record stays,
// and a dialog the window holds keeps the texts of its own section.
TEST(LanguageSupport, WordsOnlyTheTextsItWasMadeFor)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QString& text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xFE", 2) +
                   QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    };
    write("English_us.gui", "[Main]\r\nMain=Main window\r\nLabel1=Ready\r\nLabel2=No matches.\r\n"
                            "Label3=First[CR]Second\r\nCommand1=Close\r\nCommand1.Tip=Close\r\n"
                            "Command2.Tip=Remove bookmark\r\n[Progress]\r\nCommand2.Tip=Stop\r\n");
    write("Deutsch.gui",
          "[Main]\r\nMain=Hauptfenster\r\nLabel1=Fertig\r\nLabel2=Keine Treffer.\r\n"
          "Label3=Erstens[CR]Zweitens\r\nCommand1=Schlie\u00dfen\r\n"
          "Command1.Tip=Fenster schlie\u00dfen\r\nCommand2.Tip=Lesezeichen entfernen\r\n"
          "[Progress]\r\nCommand2.Tip=Anhalten\r\n");
    class Tables : public TextLookup {
    public:
        QString GuiStr(const QString& english) const override
        {
            static const QHash<QString, QString> german{
                {"Ready", "Bereit"}, {"First", "Erste"}, {"Second", "Zweite"}, {"Close", "Zu"}};
            return german.value(english, english);
        }
    } german;
    QWidget main;
    main.setObjectName("Main");
    main.setWindowTitle("Main window");
    const auto label = [](QWidget* parent, const char* name, const QString& text) {
        auto* made = new Label(QString::fromLatin1(name), parent);
        made->setText(text);
        return made;
    };
    const auto button = [](QWidget* parent, const char* name, const QString& tip) {
        auto* made = new PictureButton(QString::fromLatin1(name), parent);
        made->setText("Zu");
        made->setToolTip(tip);
        return made;
    };
    Label* ready = label(&main, "Label1", "Bereit");           // the tables' word for "Ready"
    Label* count = label(&main, "Label2", "3 Treffer.");       // built from a count
    Label* lines = label(&main, "Label3", "Erste\nZweite");    // joined line by line
    PictureButton* close = button(&main, "Command1", "Close"); // its tip in English
    PictureButton* unmark = button(&main, "Command2", "Remove bookmark");
    auto* progress = new QDialog(&main);
    progress->setObjectName("Progress");
    PictureButton* stop = button(progress, "Command2", "Stop");

    LanguageSupport language;
    language.Start(dir.filePath("Deutsch.gui"), QString(), &german);
    language.ApplyToForm(main);
    EXPECT_EQ(main.windowTitle(), "Hauptfenster");
    EXPECT_EQ(ready->text(), "Fertig");
    EXPECT_EQ(count->text(), "3 Treffer.");
    EXPECT_EQ(lines->text(), "Erstens\nZweitens");
    EXPECT_EQ(close->text(), "Schlie\u00dfen");
    EXPECT_EQ(close->toolTip(), "Fenster schlie\u00dfen");
    EXPECT_EQ(unmark->toolTip(), "Lesezeichen entfernen");
    EXPECT_EQ(stop->toolTip(), "Stop"); // the dialog's own section, not the window's
    language.ApplyToForm(*progress);
    EXPECT_EQ(stop->toolTip(), "Anhalten");

    // Without the tables every text the layout file has is put over the window's.
    count->setText("3 Treffer.");
    LanguageSupport blind;
    blind.Start(dir.filePath("Deutsch.gui"), QString());
    blind.ApplyToForm(main);
    EXPECT_EQ(count->text(), "Keine Treffer.");
}

class LanguageSwitchTest : public ::testing::Test {
protected:
    LanguageSwitchTest() : language_switch(context, strings, forms, language, FixtureCommon)
    {
        context.setTextLookup(strings);
    }

    RunContext context;
    GuiStrings strings;
    FormRegistry forms;
    LanguageSupport language;
    LanguageSwitch language_switch;
};

// Putting a caption back (after a language pass, or a layout text uncovered) must not turn a
// link the window made into its mark-up shown as text; a caption that is new is never mark-up.
TEST(LanguageSupport, ACaptionPutBackKeepsALinkAndANewOneIsPlainText)
{
    QLabel label;
    const QString link =
        QStringLiteral("<a href=\"https://example.org/\">https://example.org/</a>");
    label.setText(link);
    ASSERT_TRUE(SetControlCaption(label, link));
    EXPECT_EQ(label.textFormat(), Qt::AutoText);
    ASSERT_TRUE(SetControlCaption(label, QStringLiteral("<b>Website</b>")));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// A grid's headings are its model's, which the grid's own header views show too: each heading is
// translated once, even where its translation is an English text of the tables ("Date" is
// "Data" in Polish, whose "Data" is "Dane").
TEST(Relabelling, AGridHeadingIsTranslatedOnce)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Place")});
    QTableView grid;
    grid.setModel(&model);
    grid.show();
    const QHash<QString, QString> polish{{QStringLiteral("Date"), QStringLiteral("Data")},
                                         {QStringLiteral("Data"), QStringLiteral("Dane")},
                                         {QStringLiteral("Place"), QStringLiteral("Miejsce")}};
    RelabelOpenWindows(
        ShownTexts(), [&polish](const QString& english) { return polish.value(english, english); });
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"Data");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"Miejsce");
}

TEST_F(LanguageSwitchTest, SwitchesTheEditorWindowsAndKeepsListPositions)
{
    TestWindow main(forms, QStringLiteral("RTWVMain"));
    TestWindow other(forms);
    main.load();
    other.load();
    main.list->addItems({"Male", "Female", "Unknown"});
    main.list->setCurrentIndex(1);
    int refreshes = 0;
    QString project;
    language_switch.editorHooks().refreshPanels = [&] { ++refreshes; };
    language_switch.editorHooks().projectBaseName = [&] { return project; };

    strings.setGuiLanguage("German");
    language_switch.SwitchRTWVGui("German");
    EXPECT_EQ(strings.GuiStr("Male"), QString::fromUtf8("Männlich"));
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Testfenster")); // every loaded form
    EXPECT_EQ(main.list->count(), 3);
    EXPECT_EQ(main.list->currentIndex(), 1);
    EXPECT_EQ(main.list->currentText(), QStringLiteral("Weiblich"));
    EXPECT_EQ(main.status->itemText(2), QStringLiteral("Unspecified")); // no translation
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Built caption"));     // no project open
    EXPECT_EQ(refreshes, 0); // the first switch leaves the panels alone

    // Qt's own dialogs speak the language too, where the system has Qt's translation of it, and
    // name months and days in it whatever the system's locale.
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().monthName(5), QStringLiteral("Mai"));
    const QString qtFileName = QCoreApplication::translate("QFileDialog", "File &name:");
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
        EXPECT_NE(qtFileName, "File &name:");
    }

    project = "Smith";
    language_switch.SwitchRTWVGui("German");
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Smith - Rootweave 2012"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(strings.GuiLanguage(), QStringLiteral("German"));
    EXPECT_EQ(context.errorReporter().unexpectedCount(), 0);

    strings.setGuiLanguage(DefaultGuiLanguage);
    language_switch.SwitchRTWVGui(DefaultGuiLanguage);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "File &name:");
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
}

TEST_F(LanguageSwitchTest, FallsBackToEnglishWhenAFileOfTheLanguageIsMissing)
{
    strings.setGuiLanguage("French"); // French has a string file but no layout file
    language_switch.SwitchRTWVGui("French");
    EXPECT_EQ(strings.GuiLanguage(), DefaultGuiLanguage);
    EXPECT_TRUE(language.layoutPath().endsWith("/English_us.gui"));
    EXPECT_EQ(strings.GuiStr("French"), QStringLiteral("French"));
    EXPECT_EQ(language.layout().caption("Interface", "Interface"), QStringLiteral("Language"));

    // A name outside the language table reads the English files; the name is left for the
    // start-up check to mend.
    language_switch.SwitchRTWVGui("German");
    strings.setGuiLanguage("Klingon");
    language_switch.SwitchRTWVGui("Klingon");
    EXPECT_EQ(strings.GuiStr("Male"), QStringLiteral("Male"));
    EXPECT_TRUE(language.layoutPath().endsWith("/English_us.gui"));
    EXPECT_EQ(strings.GuiLanguage(), QStringLiteral("Klingon"));
    EXPECT_EQ(context.errorReporter().unexpectedCount(), 0);
}

TEST_F(LanguageSwitchTest, ADamagedStringFileIsReportedAndTheSwitchGoesOn)
{
    QTemporaryDir common;
    const QString folder = InterfaceLanguageFolder(common.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(InterfaceLanguageFolder(FixtureCommon) + "Deutsch.gui",
                            folder + "Deutsch.gui"));
    QFile damaged(folder + "Deutsch.str");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    const QString text =
        QString::fromUtf8("\"Male\"\a\"Männlich\"\r\n\a\"broken\"\r\n\"Female\"\a\"Weiblich\"");
    damaged.write(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    damaged.close();

    TestWindow other(forms);
    other.load();
    language_switch.setCommonFolder(common.path());
    language_switch.SwitchRTWVGui("German");
    EXPECT_EQ(context.errorReporter().unexpectedCount(), 1);
    const auto* shell = dynamic_cast<QuietShell*>(&context.shell());
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->clipboardText().contains("Guilang:LoadGUIStringFile (" + folder));
    EXPECT_EQ(strings.GuiStr("Male"), QString::fromUtf8("Männlich"));
    EXPECT_EQ(strings.GuiStr("Female"), QStringLiteral("Female"));
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Testfenster"));
}

TEST_F(LanguageSwitchTest, RefillsTheReportWindowsOutputFormatList)
{
    TestWindow report(forms, QStringLiteral("RTPSForm"));
    report.load();
    int languageLists = 0;
    language_switch.reportHooks().outputFormat = [] { return 3; };
    language_switch.reportHooks().loadLanguageCombo = [&] { ++languageLists; };
    language_switch.SwitchRTPSGui("English (US)");
    ASSERT_EQ(report.list->count(), 7);
    EXPECT_EQ(report.list->currentIndex(), 3);
    EXPECT_EQ(report.list->currentText(), QStringLiteral("Printer"));
    EXPECT_EQ(languageLists, 1);
    EXPECT_TRUE(language_switch.switchedOnce(0));
    EXPECT_FALSE(language_switch.switchedOnce(1));
}

// A caption built from a table's text and a count, a colon or dots takes the new language's text
// and keeps the rest, a line at a time in a text of several lines; a name with a count stays as
// it is, and the way back gives the English.
TEST(Relabelling, CaptionsWithCountsOrColonsTakeTheNewLanguage)
{
    QWidget window;
    const struct {
        const char* shown;
        const char* german;
    } cases[] = {
        {"Changes (3)", "\u00c4nderungen (3)"},
        {"Cause:", "Ursache:"},
        {"4 individuals", "4 Personen"},
        {"Anna Berg (3)", "Anna Berg (3)"},
        {"Changes", "\u00c4nderungen"},
        {"Cause:\n\n/home/a/b.pdf", "Ursache:\n\n/home/a/b.pdf"},
        {"Media files (4)...", "Mediendateien (4)..."},
    };
    std::vector<QLabel*> labels;
    for (const auto& c : cases)
        labels.push_back(new QLabel(QString::fromUtf8(c.shown), &window));
    const QHash<QString, QString> german{{"Changes", "\u00c4nderungen"},
                                         {"Cause", "Ursache"},
                                         {"individuals", "Personen"},
                                         {"Media files", "Mediendateien"}};
    RelabelWindow(window, ShownTexts(),
                  [&](const QString& english) { return german.value(english, english); });
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), QString::fromUtf8(cases[i].german)) << cases[i].shown;
    RelabelWindow(window, ShownTexts(), [](const QString& english) { return english; });
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), QString::fromUtf8(cases[i].shown)) << cases[i].shown;
}

// A frame's title shows an "&" doubled, where the tables write it once ("Media & Margins"); a
// check box whose table text holds it doubled already ("Save && Resume") keeps that.
TEST(Relabelling, AnAmpersandShownDoubledIsLookedUpOnce)
{
    QWidget window;
    auto* frame = new QGroupBox(QStringLiteral("Media && Margins"), &window);
    auto* box = new QCheckBox(QStringLiteral("Enable Save && Resume"), &window);
    const QHash<QString, QString> french{
        {"Media & Margins", "M\u00e9dias & marges"},
        {"Enable Save && Resume", "Activer Enregistrer && Reprendre"}};
    RelabelWindow(window, ShownTexts(),
                  [&](const QString& english) { return french.value(english, english); });
    EXPECT_EQ(frame->title(), QString::fromUtf8("M\u00e9dias && marges"));
    EXPECT_EQ(box->text(), QStringLiteral("Activer Enregistrer && Reprendre"));
    RelabelWindow(window, ShownTexts(), [](const QString& english) { return english; });
    EXPECT_EQ(frame->title(), QStringLiteral("Media && Margins"));
    EXPECT_EQ(box->text(), QStringLiteral("Enable Save && Resume"));
}

// A count before a caption's text gives it the form the count takes in the new language.
TEST(Relabelling, ACountBeforeACaptionTakesItsForm)
{
    QWidget window;
    auto* few = new QLabel(QStringLiteral("4 individuals"), &window);
    auto* many = new QLabel(QStringLiteral("5 individuals"), &window);
    const QHash<QString, QString> polish{{QString::fromLatin1(CountRulesKey), "pl"},
                                         {"individuals", QString::fromUtf8("os\u00f3b")},
                                         {"individuals (few)", "osoby"}};
    RelabelWindow(window, ShownTexts(),
                  [&](const QString& english) { return polish.value(english, english); });
    EXPECT_EQ(few->text(), QStringLiteral("4 osoby"));
    EXPECT_EQ(many->text(), QString::fromUtf8("5 os\u00f3b"));
}

// Besides captions: a spin box's text for no value, the text a control paints itself (the status
// line) and a list's entries, which the list then measures again for its layout.
TEST(Relabelling, NoValueTextsPaintedTextsAndListsTakeTheNewLanguage)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* limit = new QSpinBox;
    limit->setSpecialValueText(QStringLiteral("No Limit"));
    auto* status = new QWidget;
    status->setProperty(PaintedTextProperty, QStringLiteral("Ready"));
    auto* sex = new QComboBox;
    sex->addItems({QStringLiteral("Male"), QStringLiteral("Unknown")});
    layout->addWidget(new QLabel(QStringLiteral("Anna Berg")), 1);
    for (QWidget* control : std::initializer_list<QWidget*>{limit, status, sex})
        layout->addWidget(control);
    window.resize(600, 40);
    window.show();
    const QString unknown = QStringLiteral("Unbekannt oder nicht angegeben");
    const QHash<QString, QString> german{
        {"No Limit", "Keine Grenze"}, {"Ready", "Bereit"}, {"Unknown", unknown}};
    RelabelWindow(window, ShownTexts(),
                  [&](const QString& english) { return german.value(english, english); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(limit->specialValueText(), QStringLiteral("Keine Grenze"));
    EXPECT_EQ(status->property(PaintedTextProperty).toString(), QStringLiteral("Bereit"));
    EXPECT_EQ(sex->itemText(1), unknown);
    EXPECT_GT(sex->width(), sex->fontMetrics().boundingRect(unknown).width());
    EXPECT_GT(sex->minimumSizeHint().width(), sex->fontMetrics().boundingRect(unknown).width());
}

} // namespace
