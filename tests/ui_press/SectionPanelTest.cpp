// The section control panel offscreen: each kind of entry's frame, and OK, Cancel, Retrieve,
// Save and the file commands against a working file in a temporary folder.
#include "ui/press/SectionPanel.h"

#include "core/FieldSeparators.h"
#include "dates/PrintQString.h"
#include "i18n/GuiStrings.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/base/WindowChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace rw {
namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct SectionPanelTest : ::testing::Test {
    QTemporaryDir dir;
    RecordingDesktopServices desktop;

    void SetUp() override
    {
        SectionList list;
        CheckAppendComplete(list);
        SectionEntry custom;
        custom.SECT = 301;
        custom.TITLE = QStringLiteral("Family Letters");
        custom.NAME = QStringLiteral("Hall");
        list.rows.insert(list.rows.begin() + 3, custom);
        SectionEntry volume;
        volume.SECT = 601;
        volume.FILE = QString(ListSep);
        volume.NAME = QStringLiteral("The Later Years");
        list.rows.insert(list.rows.begin() + 8, volume);
        ASSERT_TRUE(SaveAppendixConfig(working(), list));
        QDir().mkpath(dir.filePath(QStringLiteral("templates")));
        QFile t(dir.filePath(QStringLiteral("templates/introduction_eng.txt")));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("Introduction\r\n");
    }
    QString working() const { return dir.filePath(QStringLiteral("rtps.sec")); }
    SectionPanelSetup setup() const
    {
        SectionPanelSetup s;
        s.tr = testing::LookedUp;
        s.workingFile = working();
        s.customSectionsFolder = dir.filePath(QStringLiteral("Custom Sections"));
        s.customFilesFolder = dir.filePath(QStringLiteral("Custom Files"));
        s.installedTemplates = dir.filePath(QStringLiteral("templates"));
        s.introFileName = QStringLiteral("introduction_eng.txt");
        s.dataLoaded = true;
        // Looked up as the report window does, so that a look in another language names them
        // in it.
        s.names.standardName = [](qint16 code) {
            return testing::LookedUp(QString::fromLatin1(FindStandardSection(code)->title));
        };
        s.names.frontPage = testing::LookedUp(QStringLiteral("Front Page"));
        s.names.interfaceVolume = testing::LookedUp(QStringLiteral("Volume"));
        s.descriptorItems = [](qint16) { return QStringList{"Smith", "Abbot"}; };
        return s;
    }
    // The line of the entry with the section code (standard) or title (others).
    static int Line(SectionPanel& panel, qint16 code, const QString& title = {})
    {
        const auto& rows = panel.editing().list().rows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (title.isEmpty() ? rows[i].isStandard() && rows[i].DEFAULT == code
                                : rows[i].TITLE == title)
                return int(i);
        return -1;
    }
    static SectionEntry& editingEntry(SectionPanel& panel)
    {
        return panel.editing().currentEntry();
    }
    static void Select(SectionPanel& panel, int line)
    {
        panel.list()->clearSelection();
        panel.list()->setCurrentRow(line);
    }
};

TEST_F(SectionPanelTest, EachKindOfEntryHasItsFrame)
{
    SectionPanel panel(setup(), desktop);
    ASSERT_TRUE(panel.loaded());
    panel.show();
    struct Case {
        qint16 code;
        const char* title;
        const char* shot;
        const char* caption;
        std::vector<const char*> shown;
    } cases[] = {
        {0,
         "Family Letters",
         "section-panel-custom",
         "Custom Section - Family Letters",
         {"Label6", "Command9", "Combo1", "Text5"}},
        {0, "VOLUME 2", "section-panel-volume", "Volume Break - VOLUME 2", {"Text3"}},
        {FrontPageSection,
         "",
         "section-panel-front-page",
         "Standard Section - Front Page",
         {"Text4", "Text5", "Label7"}},
        {IntroductionSection,
         "",
         "section-panel-introduction",
         "Standard Section - Introduction",
         {"Command14"}},
        {IndirectRelationsCode,
         "",
         "section-panel-narrative",
         "Standard Section - Indirectly Related",
         {"introbutnew", "introbutbrowse"}},
        {PlaceIndexSection,
         "",
         "section-panel-index-places",
         "Standard Section - Index of Places",
         {"Combo10", "Command12", "Command16"}},
        {AtlasSection, "", "section-panel-atlas", "Standard Section - Atlas", {"Combo11"}},
    };
    for (const Case& c : cases) {
        Select(panel, Line(panel, c.code, QString::fromUtf8(c.title)));
        EXPECT_EQ(panel.frame()->title(), QString::fromUtf8(c.caption)) << c.shot;
        for (const char* name : c.shown) {
            auto* w = panel.findChild<QWidget*>(QLatin1String(name));
            ASSERT_TRUE(w) << name;
            EXPECT_TRUE(w->isVisible()) << c.shot << " " << name;
        }
        EXPECT_EQ(ShootWindow(&panel, QLatin1String(c.shot)), QStringList{}) << c.shot;
    }
    // A block hides the frame; an empty list shows "Section 0".
    panel.list()->item(4)->setSelected(true);
    panel.list()->item(5)->setSelected(true);
    EXPECT_FALSE(panel.frame()->isVisible());
    EXPECT_EQ(ShootWindow(&panel, QStringLiteral("section-panel-block")), QStringList{});
}

// A working file the panel makes or completes takes the standard titles in the interface
// language, as a report run writes them.
TEST_F(SectionPanelTest, ANewFileTakesTheTitlesOfTheInterfaceLanguage)
{
    ASSERT_TRUE(QFile::remove(working()));
    SectionPanelSetup german = setup();
    german.tr = [](const QString& english) {
        return english == u"Front Page" ? QStringLiteral("Titelseite") : english;
    };
    SectionPanel panel(german, desktop);
    ASSERT_TRUE(panel.loaded());
    const QByteArray bytes = Bytes(working());
    const QString written =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(written.contains(u"TITLE:Titelseite")) << written.left(300).toStdString();
    EXPECT_FALSE(written.contains(u"TITLE:Front Page"));
}

// The interface language changed while the panel is open: the standard sections take their
// names in it, in the list and the frame's caption, and back; the user's titles stay, and the
// change of names is no edit that Cancel asks about.
TEST_F(SectionPanelTest, AnotherInterfaceLanguageRenamesTheStandardSections)
{
    SectionPanel panel(setup(), desktop);
    ASSERT_TRUE(panel.loaded());
    panel.show();
    const auto lines = [&panel] {
        QStringList out;
        for (int i = 0; i < panel.list()->count(); ++i)
            out << panel.list()->item(i)->text();
        return out.join(u'\n');
    };
    const QString english = lines();
    panel.relabel([](const QString& text) {
        if (text == u"Front Page")
            return QStringLiteral("Titelseite");
        if (text == u"Contents")
            return QStringLiteral("Inhalt");
        return text == u"Standard Section - " ? QStringLiteral("Standardabschnitt - ") : text;
    });
    EXPECT_TRUE(lines().startsWith(QStringLiteral("Titelseite\nInhalt\n")))
        << lines().toStdString();
    EXPECT_TRUE(lines().contains(QStringLiteral("+ Family Letters")));
    EXPECT_EQ(panel.frame()->title(), QStringLiteral("Standardabschnitt - Titelseite"));
    panel.relabel([](const QString& text) { return text; });
    EXPECT_EQ(lines(), english);
    EXPECT_EQ(panel.frame()->title(), QStringLiteral("Standard Section - Front Page"));
    panel.cancelCommand();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(desktop.calls.join(u'\n').contains(QStringLiteral("Are you sure?")));
}

TEST_F(SectionPanelTest, OkWritesTheSameFileAndCancelAsksAfterChanges)
{
    // Written by the panel, read and written again: the same bytes, and no question.
    for (int pass = 0; pass < 2; ++pass) {
        SectionPanel panel(setup(), desktop);
        panel.okCommand();
        EXPECT_EQ(panel.result(), QDialog::Accepted);
    }
    const QByteArray before = Bytes(working());
    {
        SectionPanel panel(setup(), desktop);
        panel.okCommand();
    }
    EXPECT_EQ(Bytes(working()), before);
    EXPECT_FALSE(desktop.calls.join(u'\n').contains(QStringLiteral("Are you sure?")));

    SectionPanel panel(setup(), desktop);
    panel.show();
    Select(panel, Line(panel, 0, QStringLiteral("Family Letters")));
    panel.findChild<QPushButton*>(QStringLiteral("Command8"))->click(); // Move Down
    desktop.answers[QStringLiteral("Are you sure?")] = MessageBoxAnswer::No;
    panel.cancelCommand();
    EXPECT_TRUE(panel.isVisible());
    panel.okCommand();
    EXPECT_TRUE(panel.isVisible());
    desktop.answers[QStringLiteral("Are you sure?")] = MessageBoxAnswer::Yes;
    panel.cancelCommand();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(Bytes(working()), before);
}

// A volume break is named by the report language's word for a volume; while that cannot be had,
// by the interface language's, which follows a switch of the language.
TEST_F(SectionPanelTest, AVolumeBreakIsNamedByTheReportLanguageElseTheInterfaces)
{
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    for (const auto& [report, line] :
         {std::pair{"", "== *BAND 2* =="}, std::pair{"Tome", "== *TOME 2* =="}}) {
        SCOPED_TRACE(line);
        SectionPanelSetup s = setup();
        s.names.volume = QLatin1String(report);
        SectionPanel panel(s, desktop);
        panel.relabel([&german](const QString& english) { return german.GuiStr(english); });
        QStringList lines;
        for (int i = 0; i < panel.list()->count(); ++i)
            lines << panel.list()->item(i)->text();
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << lines.join(u'|').toStdString();
    }
}

TEST_F(SectionPanelTest, SaveKeepsTheWidthsAndRetrieveAppliesASet)
{
    SectionPanel panel(setup(), desktop);
    Select(panel, Line(panel, PlaceIndexSection));
    auto* widths = panel.findChild<QComboBox*>(QStringLiteral("Combo10"));
    widths->setCurrentIndex(6);
    Q_EMIT widths->activated(6);
    const QString named = dir.filePath(QStringLiteral("Custom Sections/Mine.CON"));
    desktop.fileAnswers = {named};
    panel.saveCommand();
    SectionList saved;
    ASSERT_TRUE(
        LoadAppendixConfig(dir.filePath(QStringLiteral("Custom Sections/Mine.con")), saved).ok);
    EXPECT_EQ(saved.PlacePicSize, 6);
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral("\"Mine.con\".")));

    // A damaged set is told and applies nothing; a good one becomes the working file.
    QFile bad(dir.filePath(QStringLiteral("bad.con")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:123\r\n");
    bad.close();
    const QByteArray before = Bytes(working());
    desktop.fileAnswers = {bad.fileName(),
                           dir.filePath(QStringLiteral("Custom Sections/Mine.con"))};
    panel.retrieveCommand();
    EXPECT_EQ(Bytes(working()), before);
    panel.retrieveCommand();
    EXPECT_EQ(Bytes(working()), Bytes(dir.filePath(QStringLiteral("Custom Sections/Mine.con"))));
    EXPECT_FALSE(panel.editing().HasChanged());
    // Each dialog asks for section control files in the custom sections' folder.
    ASSERT_EQ(desktop.fileRequests.size(), 3u);
    for (const auto& [k, save, title] : {std::tuple{0, true, "Save Section Control File As..."},
                                         std::tuple{2, false, "Select Section Control File"}}) {
        const FileDialogRequest& r = desktop.fileRequests[size_t(k)];
        EXPECT_EQ(r.save, save);
        EXPECT_EQ(r.title, QLatin1String(title));
        EXPECT_EQ(r.filter, QStringLiteral("Section Control Files (*.con)|*.con"));
        EXPECT_EQ(r.startFolder, dir.filePath(QStringLiteral("Custom Sections")));
    }
}

TEST_F(SectionPanelTest, FileCommandsMakeAndOpenTheFiles)
{
    SectionPanel panel(setup(), desktop);
    Select(panel, Line(panel, 0, QStringLiteral("Family Letters")));
    panel.findChild<QPushButton*>(QStringLiteral("Command11(0)"))->click();
    const QString made = dir.filePath(QStringLiteral("Custom Sections/Family_Letters_1.txt"));
    EXPECT_TRUE(QFileInfo(made).isFile());
    EXPECT_EQ(desktop.openedFiles.last(), made);

    Select(panel, Line(panel, IntroductionSection));
    panel.findChild<QPushButton*>(QStringLiteral("Command14"))->click();
    const QString copy = dir.filePath(QStringLiteral("Custom Files/introduction_eng.txt"));
    EXPECT_EQ(Bytes(copy), QByteArray("Introduction\r\n"));
    panel.findChild<QPushButton*>(QStringLiteral("Command13"))->click();
    EXPECT_FALSE(QFileInfo::exists(copy));

    Select(panel, Line(panel, NameDerivationsSection));
    panel.addBlankEntries();
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral("Added 2 name description entries.")));
    panel.addBlankEntries();
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral("No new entries.")));
}

TEST_F(SectionPanelTest, WheelStepsFromEntryToEntryAndStopsAtTheEnds)
{
    SectionPanel panel(setup(), desktop);
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel.list()->viewport(), &wheel);
    };
    turn(-120); // towards the user
    EXPECT_EQ(panel.editing().current(), 2);
    turn(120);
    turn(120); // at the first line: stays
    EXPECT_EQ(panel.editing().current(), 1);
    EXPECT_EQ(panel.list()->selectedItems().size(), 1);
}

// Typed as a person types: each key goes to the control that has the focus then (the window's
// focus widget: on a display shared with other windows it need not stay the active one). The
// first letter of a replacement title changes the entry's line in the list, and the field keeps
// the focus and every letter after it.
TEST_F(SectionPanelTest, ATitleTypedKeyByKeyKeepsEveryLetter)
{
    SectionPanel panel(setup(), desktop);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    struct Case {
        qint16 code;
        const char* title;
        const char* field;
    } cases[] = {
        {IntroductionSection, "", "Text3"}, // the replacement title
        {FrontPageSection, "", "Text3"},    // the front page's
        {0, "Family Letters", "Text3"},     // a custom section's person filter
        {0, "VOLUME 2", "Text3"},           // a volume's title
    };
    for (const Case& c : cases) {
        const int line = Line(panel, c.code, QString::fromUtf8(c.title));
        ASSERT_GE(line, 0) << c.title;
        Select(panel, line);
        auto* field = panel.findChild<QLineEdit*>(QLatin1String(c.field));
        field->clear();
        editingEntry(panel).NAME.clear();
        field->setFocus();
        const QString typed = QStringLiteral("About This Book");
        for (QChar ch : typed) {
            QWidget* focus = panel.focusWidget();
            ASSERT_TRUE(focus) << c.title;
            QTest::keyClick(focus, ch.toLatin1());
        }
        EXPECT_EQ(panel.focusWidget(), field) << c.code << c.title;
        EXPECT_EQ(field->text(), typed) << c.code << c.title;
        EXPECT_EQ(editingEntry(panel).NAME, typed) << c.code << c.title;
    }
}

TEST_F(SectionPanelTest, AnUnreadableWorkingFileKeepsThePanelClosed)
{
    QFile file(working());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:4242\r\n");
    file.close();
    const QByteArray before = Bytes(working());
    SectionPanel panel(setup(), desktop);
    EXPECT_FALSE(panel.loaded());
    EXPECT_EQ(Bytes(working()), before);
}

} // namespace
} // namespace rw
