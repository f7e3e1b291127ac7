#include "ui/base/WindowChecks.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/EnglishLeftovers.h"
#include "ui/base/Relabelling.h"

#include "i18n/GuiStrings.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// A small interface language: "Data" is the Polish for "Date" and an English entry of its own.
void LoadPolish(const QTemporaryDir& dir, GuiStrings& strings)
{
    const QString path = dir.filePath(QStringLiteral("Polski.str"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QString text;
    for (const auto& [english, own] : {std::pair{"Date", "Data"},
                                       {"Data", "Dane"},
                                       {"Cause", "Przyczyna"},
                                       {"Changes", "Zmiany"},
                                       {"%1 individuals", "%1 osób"},
                                       {"%1", "(%1)"},
                                       {"Saving \"\"%1\"\"...", "Zapisywanie \"\"%1\"\"..."},
                                       {"Edit Event for ", "Edytuj wydarzenie dla "},
                                       {" of ", " z "},
                                       {"OK", "OK"}})
        text += QStringLiteral("\"%1\"\a\"%2\"\r\n")
                    .arg(QString::fromUtf8(english), QString::fromUtf8(own));
    file.write("\xff\xfe");
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.close();
    strings.LoadGUIStringFile(path);
}

EnglishLeftovers PolishLeftovers()
{
    const QTemporaryDir dir;
    GuiStrings strings;
    LoadPolish(dir, strings);
    return EnglishLeftovers(strings);
}

TEST(EnglishLeftovers, TellsEnglishFromTheLanguagesOwnTexts)
{
    const EnglishLeftovers left = PolishLeftovers();
    const struct {
        const char* shown;
        bool english;
    } cases[] = {
        {"Cause", true},
        {"Cause:", true},        // a colon after the entry
        {"Changes (3)", true},   // a counter
        {"4 individuals", true}, // a count before it
        {"  Date ", true},
        {"1385 individuals", true},    // the entry's value place
        {"Saving \"a.rwp\"...", true}, // quotes as shown, doubled in the file
        {"Date", true},
        {"Edit Event for Anna Berg", true}, // a part of the text
        {"Edytuj wydarzenie dla Anna Berg", false},
        {"Anna of Cleves", false}, // a part too short to tell
        {"Data", false},           // the Polish for "Date", whatever else it is
        {"Dane", false},           // Polish
        {"Zmiany (3)", false},
        {"OK", false}, // the same in both
        {"Anna Berg", false},
        {"12", false},   // no letters
        {"(12)", false}, // an entry all value places
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(left.leftInEnglish(QString::fromUtf8(c.shown)), c.english) << c.shown;
}

// A window with English left on a label, a column head, a grid's cell, a menu entry, a spin box's
// text for no value and a text a control paints itself; a name
// and a column marked as record data, a box the user types in and a hidden label are not looked
// at.
TEST(EnglishLeftovers, FindsEnglishWhereverTheWindowShowsIt)
{
    const EnglishLeftovers left = PolishLeftovers();
    QWidget window;
    window.setObjectName(QStringLiteral("TestForm"));
    window.setWindowTitle(QStringLiteral("Zmiany"));
    auto* layout = new QVBoxLayout(&window);
    auto* cause = new QLabel(QStringLiteral("Cause:"));
    cause->setObjectName(QStringLiteral("Label1"));
    auto* name = new QLabel(QStringLiteral("Cause"));
    name->setObjectName(QStringLiteral("NameLabel"));
    MarkRecordData(*name);
    auto* hidden = new QLabel(QStringLiteral("Changes"));
    auto* typed = new QLineEdit(QStringLiteral("Cause"));
    typed->setObjectName(QStringLiteral("Text1"));
    typed->setPlaceholderText(QStringLiteral("Date"));
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Data"), QStringLiteral("Zmiany")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Anna")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("Changes (2)")));
    model.setItem(1, 2, new QStandardItem(QStringLiteral("Cause")));
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setModel(&model);
    MarkRecordDataColumns(*grid, {2});
    auto* limit = new QSpinBox;
    limit->setObjectName(QStringLiteral("Spin1"));
    limit->setSpecialValueText(QStringLiteral("Changes"));
    auto* status = new QWidget; // paints its text itself, as the status line does
    status->setObjectName(QStringLiteral("Picture3"));
    status->setProperty(PaintedTextProperty, QStringLiteral("Saving \"a.rwp\"..."));
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("Zmiany"))
        ->addAction(QStringLiteral("Cause"))
        ->setObjectName(QStringLiteral("mnuCause"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cause, name, hidden, typed, grid, limit, status})
        layout->addWidget(w);
    layout->setMenuBar(bar);
    hidden->hide();
    window.resize(400, 300);
    window.show();

    QStringList problems = EnglishLeftoverProblems(&window, left);
    problems.sort();
    EXPECT_EQ(problems, (QStringList{
                            "[TestForm] Grid1 heading 1 shows English \"Date\"",
                            "[TestForm] Grid1 row 2 column 2 shows English \"Changes (2)\"",
                            "[TestForm] Label1 shows English \"Cause:\"",
                            "[TestForm] Picture3 shows English \"Saving \"a.rwp\"...\"",
                            "[TestForm] Spin1 none shows English \"Changes\"",
                            "[TestForm] Text1 hint shows English \"Date\"",
                            "[TestForm] mnuCause shows English \"Cause\"",
                        }));
}

// A column head, a frame's title or a list's entry too narrow for its text is cut; one wide
// enough is not. A list measures its entries once: one that changed language after it was shown
// is measured again by the check.
TEST(WindowGeometry, FindsCutColumnHeadsFrameTitlesAndListEntries)
{
    const QByteArray checked = qgetenv("RW_CHECK_TEXTS");
    qputenv("RW_CHECK_TEXTS", "1");
    QWidget window;
    window.setObjectName(QStringLiteral("TestForm"));
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Ereignis/Merkmal Ereignis/Merkmal"), QStringLiteral("Ort")});
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setModel(&model);
    grid->setGeometry(0, 0, 300, 100);
    grid->horizontalHeader()->resizeSection(0, 40);
    grid->horizontalHeader()->resizeSection(1, 100);
    auto* frame = new QGroupBox(QStringLiteral("Weniger als zwanzig Generationen"), &window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 110, 40, 40);
    QComboBox* lists[3];
    for (int i = 0; i < 3; ++i) {
        lists[i] = new QComboBox(&window);
        lists[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        lists[i]->addItems({QStringLiteral("Male"), QStringLiteral("Unknown")});
        lists[i]->move(0, 160 + 30 * i);
    }
    MarkRecordData(*lists[2]); // a record's places may be longer than their list
    window.resize(400, 260);
    window.show();
    for (QComboBox* list : lists) // measured, as a layout measures it, before the change
        list->resize(list->sizeHint().expandedTo(list->minimumSizeHint()));
    lists[0]->setItemText(1, QStringLiteral("Nicht angegeben, noch lange nicht"));
    lists[2]->setItemText(1, QStringLiteral("Nicht angegeben, noch lange nicht"));

    const QStringList problems = WindowGeometryProblems(&window);
    EXPECT_EQ(problems, (QStringList{"Grid1 heading 1 (\"Ereignis/Merkmal Ereignis/Merkmal\") is "
                                     "too narrow for its text",
                                     "Frame1 is too small for its text",
                                     "Combo1 is too narrow for its entry \"Nicht angegeben, noch "
                                     "lange nicht\""}))
        << problems.join(u'|').toStdString();
    qputenv("RW_CHECK_TEXTS", checked);
}

// The window manager shortens a title wider than its window. A window kept wide for its title
// grows when it is shown and again when its title grows in another language; a frameless one
// has no title bar to check.
TEST(WindowGeometry, AWindowIsAtLeastAsWideAsItsTitle)
{
    QDialog box;
    box.setObjectName(QStringLiteral("ExitCheck"));
    box.setWindowTitle(QStringLiteral("Data Changes Have Not Been Saved"));
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QStringLiteral("Save?"), &box));
    box.resize(box.minimumSizeHint());
    box.show();
    EXPECT_EQ(WindowGeometryProblems(&box),
              QStringList("ExitCheck is narrower than its title \"Data Changes Have Not Been "
                          "Saved\""));
    box.hide();

    KeepWideForTitle(box);
    box.show();
    EXPECT_GE(box.width(), TitleBarWidth(box));
    EXPECT_EQ(WindowGeometryProblems(&box), QStringList());
    box.setWindowTitle(QStringLiteral("Nie zapisano zmian w danych projektu rodziny"));
    EXPECT_GE(box.width(), TitleBarWidth(box));
    EXPECT_EQ(WindowGeometryProblems(&box), QStringList());

    QWidget splash(nullptr, Qt::SplashScreen);
    splash.setWindowTitle(box.windowTitle());
    splash.resize(60, 40);
    splash.show();
    EXPECT_EQ(WindowGeometryProblems(&splash), QStringList());
}

// Alt and a letter held by two shown controls runs neither: buttons, labels of boxes and frames
// (with a box or without) all hold their letters; a hidden control and a label of nothing do not.
TEST(AccessKeys, ALetterHeldTwiceIsAClash)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* create = new QPushButton(QStringLiteral("Create &Report"), &window);
    auto* rules = new QGroupBox(QStringLiteral("&Rules"), &window);
    auto* printer = new QLabel(QStringLiteral("P&rinter:"), &window);
    auto* box = new QLineEdit(&window);
    auto* loose = new QLabel(QStringLiteral("&Loose"), &window);
    auto* hidden = new QPushButton(QStringLiteral("&Rerun"), &window);
    for (QWidget* w : std::initializer_list<QWidget*>{create, rules, printer, box, loose, hidden})
        layout->addWidget(w);
    hidden->hide();
    window.show();
    EXPECT_EQ(AccessKeyClashes(&window), QStringList("Alt+R: Create &Report, &Rules"));
    printer->setBuddy(box);
    EXPECT_EQ(AccessKeyClashes(&window), QStringList("Alt+R: Create &Report, P&rinter:, &Rules"));
}

} // namespace
