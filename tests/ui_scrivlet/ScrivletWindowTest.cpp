// Scrivlet's main window offscreen: opening (cancelled and refused reads keep the open file),
// the unsaved-changes questions, mouse selection with automatic scrolling, edits with their
// styles and undo, find and replace, the check frames' batches, views, the small windows and
// the e-mail, each window shot for the gallery.
#include "ui/scrivlet/ScrivletWindow.h"
#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "i18n/LanguageTable.h"
#include "platform/Registry.h"
#include "store/EditorSettings.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "textedit/LineView.h"
#include "ui/base/WindowChecks.h"
#include "ui/scrivlet/LineCanvas.h"
#include "ui/scrivlet/ScrivletDialogs.h"
#include "ui/scrivlet/ScrivletLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

// Lists of texts read in a failure message.
void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '"'
         << list.join(QStringLiteral("\" \""))
                .replace(u'\r', QStringLiteral("\\r"))
                .replace(u'\n', QStringLiteral("\\n"))
                .toStdString()
         << '"';
}
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace rw::scrivlet {
namespace {

using textedit::LineNo;

QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

const QByteArray Family = Lines(
    {"0 HEAD",        "1 CHAR UTF-8",     "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT",
     "2 DATE c.1850", "2 PLAC York",      "1 FAMS @F1@", "1 OBJE",           "2 FILE missing.jpg",
     "0 @I2@ INDI",   "1 NAME Bob /Lee/", "1 BIRT",      "2 DATE 1850-1860", "2 PLAC Hull",
     "1 FAMS @F1@",   "1 NOTE @N9@",      "0 @F1@ FAM",  "1 HUSB @I2@",      "1 WIFE @I1@",
     "0 @S1@ SOUR",   "1 TITL Census",    "0 TRLR"});

struct Fixture {
    QTemporaryDir dir;
    testing::LookedUpTexts lookedUp; // English, the texts written down when asked for
    RecordingDesktopServices desktop;
    QStringList clipboard;
    QList<EmailMessage> emails;
    QStringList reported; // the errors handed to the reporter: number, location and line
    ScrivletServices services;
    std::unique_ptr<ScrivletWindow> window;

    explicit Fixture(const ScrivletLanguage* language = nullptr)
    {
        services.desktop = &desktop;
        services.text = language ? static_cast<const TextLookup*>(&language->strings()) : &lookedUp;
        services.language = language ? &language->support() : nullptr;
        services.setClipboard = [this](const QString& text) { clipboard << text; };
        services.sendEmail = [this](const EmailMessage& message) {
            emails << message;
            EmailHandOff handOff;
            handOff.outcome = EmailHandOff::MailProgram;
            return handOff;
        };
        services.reportError = [this](qint64 number, const QString&, const QString& location,
                                      qint64 line) {
            reported << QStringLiteral("%1 %2 %3").arg(number).arg(location).arg(line);
        };
        services.settingsPath = dir.filePath(QStringLiteral("scrivlet.ini"));
        services.supportAddress = QStringLiteral("support@example.org");
        services.homePage = QStringLiteral("https://www.example.org/scrivlet.htm");
        services.helpFile = rw::test::SourceDataPath("/help/") + QString::fromLatin1(HelpPage);
        window = std::make_unique<ScrivletWindow>(services);
        window->resize(1000, 720);
        window->show();
    }
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("family.ged"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    ScrivletWindow& w() { return *window; }
    textedit::LineEditor& editor() { return window->editor(); }
    LineNo at(int place) { return editor().lineAt(place); }
    QString text(int place) { return editor().document().constructRec(at(place)); }
    void click(const char* name)
    {
        QTest::mouseClick(window->control(QString::fromLatin1(name)), Qt::LeftButton);
    }
    bool enabled(const char* name)
    {
        return window->control(QString::fromLatin1(name))->isEnabled();
    }
    // The canvas point of a row from 1.
    QPoint row(int r, int x = 30)
    {
        const int h = window->canvas()->lineHeight();
        return QPoint(x, (r - 1) * h + h / 2);
    }
    // Selects the line at a place as a click does: made the top row and clicked.
    void select(int place)
    {
        window->editor().CurrentLine = window->editor().lineAt(place);
        QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, row(1));
    }
    QStringList messages() const { return desktop.calls.filter(QStringLiteral("message")); }
};

TEST(ScrivletWindow, TheCommandLineNamesTheFileWithoutTheReportProgramsSwitch)
{
    struct Case {
        QStringList arguments;
        const char* file;
    };
    const Case cases[] = {
        {{QStringLiteral("/home/a/family.ged"), QStringLiteral("/FROMRTPS")}, "/home/a/family.ged"},
        {{QStringLiteral("\"/home/a/my"), QStringLiteral("family.ged\"")}, "/home/a/my family.ged"},
        {{QStringLiteral("/FROMRTPS")}, ""},
        {{QStringLiteral("/fromrtps")}, "/fromrtps"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFromCommandLine(c.arguments), QString::fromUtf8(c.file)) << c.file;
}

TEST(ScrivletWindow, OpensAFileAndKeepsItWhenAnotherReadIsRefusedOrStopped)
{
    Fixture f;
    const QString family = f.write(Family);
    f.w().start(family);
    ASSERT_EQ(f.editor().document().fileName(), family);
    EXPECT_EQ(f.w().windowTitle(), u"Scrivlet Pro 2012 - family.ged");
    // The file of the command line is kept as the last file, for the next start to offer.
    qobject_cast<QAbstractButton*>(f.w().control(QStringLiteral("ChkCaseSens")))->toggle();
    EXPECT_EQ(textedit::ReadScrivletSettings(f.services.settingsPath).fileName, family);
    EXPECT_TRUE(f.enabled("FindDateFirst"));
    EXPECT_FALSE(f.enabled("UndoBut"));
    EXPECT_EQ(ShootWindow(&f.w(), QStringLiteral("scrivlet-main")), QStringList{});

    // A refused file: its message, and the open file stays with its edits.
    f.editor().selectLine(f.at(4));
    ASSERT_TRUE(f.editor().change(f.at(4), QStringLiteral("1 NAME Ann /Leigh/")));
    const QString bad = f.write(Lines({"0 HEAD", "2 DATE no level 1", "0 TRLR"}), "bad.ged");
    EXPECT_FALSE(f.w().openFile(bad));
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages()[0].contains(u"INVALID GEDCOM FILE FORMAT"));
    EXPECT_EQ(f.editor().document().fileName(), family);
    EXPECT_TRUE(f.editor().isModified());
    EXPECT_EQ(f.w().windowTitle(), u"Scrivlet Pro 2012 - family.ged");
    EXPECT_TRUE(f.enabled("UndoBut"));

    // A long read stopped with Stop: the open file stays.
    QByteArray big = "0 HEAD\r\n";
    for (int i = 0; i < 300000; ++i)
        big += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME A /B/\r\n";
    big += "0 TRLR\r\n";
    const QString large = f.write(big, "large.ged");
    f.w().whileReading = [&] {
        EXPECT_TRUE(f.w().control(QStringLiteral("cancelbut"))->isVisible());
        f.click("cancelbut");
    };
    EXPECT_FALSE(f.w().openFile(large));
    EXPECT_EQ(f.editor().document().fileName(), family);
    EXPECT_FALSE(f.w().control(QStringLiteral("cancelbut"))->isVisible());
    EXPECT_TRUE(f.w().control(QStringLiteral("OpenBut"))->isVisible());
    EXPECT_TRUE(f.enabled("OpenBut"));
}

// The save dialog asks before it names an existing file; a name that the save then ends with
// ".ged" is another file, which the window asks about itself. No keeps that file as it was.
// A settings file with a value that is no number, and one that cannot be written, go to the
// error reporter under the settings module's names; a write that keeps failing is told once.
TEST(ScrivletWindow, SettingsFileErrorsGoToTheErrorReporter)
{
    {
        Fixture f;
        QFile ini(f.services.settingsPath);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("CASE=1\r\nNFIX=one\r\nWINS=0\r\n");
        ini.close();
        f.w().start(f.write(Family));
        EXPECT_EQ(f.reported, QStringList{QStringLiteral("13 Scrvini:ReadINI 2")});
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(f.w().control(QStringLiteral("ChkCaseSens")))
                        ->isChecked())
            << "what was read before the bad line stays";
    }
    {
        Fixture f;
        ASSERT_TRUE(QDir().mkpath(f.services.settingsPath)); // a folder where the file goes
        f.w().start(f.write(Family));
        auto* box = qobject_cast<QAbstractButton*>(f.w().control(QStringLiteral("ChkCaseSens")));
        box->toggle();
        box->toggle();
        EXPECT_EQ(f.reported, QStringList{QStringLiteral("75 Scrvini:SaveINI 0")});
    }
}

TEST(ScrivletWindow, SaveAsAsksBeforeReplacingAnotherExistingFile)
{
    Fixture f;
    f.w().start(f.write(Family));
    const QByteArray other = Lines({"0 HEAD", "0 @I9@ INDI", "0 TRLR"});
    const QString otherFile = f.write(other, QStringLiteral("other.ged"));
    auto otherBytes = [&] {
        QFile in(otherFile);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    f.desktop.answers.insert(QStringLiteral("Scrivlet"), MessageBoxAnswer::No);
    f.desktop.fileAnswers.push_back(f.dir.filePath(QStringLiteral("other")));
    f.w().saveCommand();
    ASSERT_EQ(f.desktop.fileRequests.size(), 1u);
    EXPECT_TRUE(f.desktop.fileRequests[0].save);
    EXPECT_TRUE(f.desktop.fileRequests[0].confirmOverwrite);
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages()[0].contains(u"other.ged already exists"))
        << f.messages()[0].toStdString();
    EXPECT_EQ(otherBytes(), other);
    EXPECT_TRUE(f.enabled("SaveBut")) << "the window is usable again";

    f.desktop.answers.insert(QStringLiteral("Scrivlet"), MessageBoxAnswer::Yes);
    f.desktop.fileAnswers.push_back(f.dir.filePath(QStringLiteral("other")));
    f.w().saveCommand();
    EXPECT_EQ(otherBytes(), Family);

    // A name the dialog confirmed is not asked about again.
    f.desktop.calls.clear();
    f.desktop.fileAnswers.push_back(otherFile);
    f.w().saveCommand();
    EXPECT_EQ(f.messages(), QStringList{});
}

// Saved under another name, the lines live in that file: the caption, the next save's offer
// and the file the next start reopens all name it.
TEST(ScrivletWindow, SavingUnderAnotherNameMakesThatTheCurrentFile)
{
    Fixture f;
    f.w().start(f.write(Family));
    EXPECT_EQ(f.w().windowTitle(),
              QString::fromLatin1(ProgramTitle) + QStringLiteral(" - family.ged"));
    f.desktop.fileAnswers.push_back(f.dir.filePath(QStringLiteral("copy")));
    f.w().saveCommand();
    EXPECT_EQ(f.w().windowTitle(),
              QString::fromLatin1(ProgramTitle) + QStringLiteral(" - copy.ged"));
    f.desktop.fileAnswers.push_back(QString());
    f.w().saveCommand();
    ASSERT_EQ(f.desktop.fileRequests.size(), 2u);
    EXPECT_EQ(f.desktop.fileRequests[1].defaultFile, f.dir.filePath(QStringLiteral("copy.ged")));
    EXPECT_EQ(f.w().windowTitle(),
              QString::fromLatin1(ProgramTitle) + QStringLiteral(" - copy.ged"))
        << "a cancelled save changes nothing";
    f.w().close();
    EXPECT_EQ(textedit::ReadScrivletSettings(f.services.settingsPath).fileName,
              QFileInfo(f.dir.filePath(QStringLiteral("copy.ged"))).absoluteFilePath());
}

TEST(ScrivletWindow, TheOpenAndSaveDialogsOfferGedcomFiles)
{
    Fixture f;
    f.w().start(f.write(Family));
    f.desktop.fileAnswers.push_back(QString());
    f.w().openCommand();
    f.desktop.fileAnswers.push_back(QString());
    f.w().saveCommand();
    ASSERT_EQ(f.desktop.fileRequests.size(), 2u);
    for (const FileDialogRequest& request : f.desktop.fileRequests)
        EXPECT_EQ(NameFilters(request.filter), QStringList{QStringLiteral("GEDCOM Files (*.ged)")})
            << request.title.toStdString();
}

TEST(ScrivletWindow, ClosingAsksWheneverTheLinesDifferFromTheSavedOnes)
{
    Fixture f;
    f.w().start(f.write(Family));
    f.desktop.answers.insert(QStringLiteral("Unsaved Changes"), MessageBoxAnswer::No);
    auto closes = [&] {
        f.desktop.calls.clear();
        f.w().show();
        return f.w().close();
    };
    EXPECT_TRUE(closes()) << "nothing changed";
    EXPECT_TRUE(f.messages().isEmpty());

    f.select(4);
    f.w().setNewText(QStringLiteral("1 NAME Ann /Leigh/"));
    f.w().insertLine();
    f.desktop.fileAnswers.push_back(f.dir.filePath(QStringLiteral("saved")));
    f.w().saveCommand();
    EXPECT_TRUE(QFile::exists(f.dir.filePath(QStringLiteral("saved.ged")))) << ".ged appended";
    EXPECT_TRUE(closes()) << "saved";
    f.w().undo();
    EXPECT_FALSE(closes()) << "undone past the save";
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral(
                  "message [Unsaved Changes] Exit without saving changes? (260, 32)")});
    f.w().redo();
    EXPECT_TRUE(closes()) << "back at the saved lines";
    const int encoding = f.w().findChild<QComboBox*>(QStringLiteral("Combo1"))->currentIndex();
    f.w().setEncodingEntry(encoding == 2 ? 1 : 2);
    EXPECT_FALSE(closes()) << "another encoding is a change too";

    // Closing during a read stops the read first, then asks.
    f.w().whileReading = [&] { f.w().close(); };
    QByteArray big = "0 HEAD\r\n";
    for (int i = 0; i < 300000; ++i)
        big += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME A /B/\r\n";
    f.desktop.calls.clear();
    EXPECT_FALSE(f.w().openFile(f.write(big + "0 TRLR\r\n", "large.ged")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.messages().isEmpty(); }));
    EXPECT_EQ(f.messages().size(), 1) << f.desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(f.w().isVisible()) << "the answer No keeps the window";
}

TEST(ScrivletWindow, ClickShiftClickAndDragSelectAndTheDragScrollsPastTheEdge)
{
    Fixture f;
    QByteArray lines = "0 HEAD\r\n";
    for (int i = 1; i <= 200; ++i)
        lines += "0 @I" + QByteArray::number(i) + "@ INDI\r\n";
    f.w().start(f.write(lines + "0 TRLR\r\n"));
    LineCanvas* canvas = f.w().canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, f.row(3));
    EXPECT_EQ(f.editor().SelStart, f.at(3));
    EXPECT_EQ(f.w().findText(), u"0 @I2@ INDI") << "the clicked line goes to the find box";
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, f.row(6));
    EXPECT_EQ(f.editor().SelStart, f.at(3));
    EXPECT_EQ(f.editor().SelEnd, f.at(6));
    EXPECT_TRUE(f.editor().document().line(f.at(5)).Selected);
    EXPECT_TRUE(f.w().findText().isEmpty()) << "a range empties the find box";

    QTest::mouseClick(canvas, Qt::LeftButton, {}, f.row(1));
    EXPECT_EQ(f.editor().SelEnd, f.at(6)) << "the first line selects nothing";

    // Drag from row 2 to below the canvas: the view scrolls a line a pass.
    QTest::mousePress(canvas, Qt::LeftButton, {}, f.row(2));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, canvas->height() + 10),
                     canvas->mapToGlobal(QPointF(30, canvas->height() + 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    EXPECT_TRUE(canvas->autoScrolling());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return f.editor().listPosition(f.editor().CurrentLine) > 2;
    })) << "scrolled";
    const qint64 top = f.editor().listPosition(f.editor().CurrentLine);
    EXPECT_EQ(f.w().findChild<QScrollBar*>(QStringLiteral("VScroll1"))->value(), top);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, f.row(canvas->visibleRows()));
    const qint64 end = f.editor().listPosition(f.editor().SelEnd);
    EXPECT_EQ(f.editor().SelStart, f.at(2));
    EXPECT_EQ(end, top + canvas->visibleRows() - 1) << "to the line on the last row";
    EXPECT_FALSE(canvas->autoScrolling()) << "the release stopped it";
    QCoreApplication::processEvents();
    EXPECT_EQ(f.editor().listPosition(f.editor().CurrentLine), top);

    // Keys scroll through the scroll bar; End and Home go to the ends.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_End);
    EXPECT_EQ(f.editor().CurrentLine, f.at(int(f.editor().listLength())));
    QTest::keyClick(canvas, Qt::Key_Home);
    EXPECT_EQ(f.editor().CurrentLine, f.at(1));
    QTest::keyClick(canvas, Qt::Key_PageDown);
    EXPECT_EQ(f.editor().CurrentLine, f.at(1 + canvas->visibleRows()));
}

TEST(ScrivletWindow, EditsShowTheirStylesAndUndoRedoAndApplyWithTheButtons)
{
    Fixture f;
    f.w().start(f.write(Family));
    f.select(4);
    f.w().setNewText(QStringLiteral("1 NOTE new"));
    f.click("InsertBut");
    EXPECT_EQ(f.text(4), u"1 NOTE new");
    f.select(5);
    f.w().setFindText(QStringLiteral("Ann"));
    f.w().setNewText(QStringLiteral("Anna"));
    f.click("ReplaceBut");
    EXPECT_EQ(f.text(5), u"1 NAME Anna /Lee/");
    f.editor().CurrentLine = f.at(4);
    const auto rows = textedit::VisibleRows(f.editor(), 3, false);
    EXPECT_EQ(rows[0].style, textedit::RowStyle::Inserted);
    EXPECT_EQ(rows[1].style, textedit::RowStyle::InsertedChanged);
    EXPECT_EQ(rows[2].style, textedit::RowStyle::Deleted);

    // Copy and paste a record; the clipboard holds the lines, each ended by CR LF.
    f.select(23);
    QTest::mouseClick(f.w().canvas(), Qt::LeftButton, Qt::ShiftModifier, f.row(2));
    f.click("CopyBut");
    EXPECT_EQ(f.clipboard.last(), u"0 @S1@ SOUR\r\n1 TITL Census\r\n");
    EXPECT_EQ(CopyBufferWindow::ListTexts(f.editor().copyBuffer()),
              (QStringList{QStringLiteral("0 @S1@ SOUR"), QStringLiteral("     1 TITL Census")}));
    CopyBufferWindow buffer(f.services, f.editor().copyBuffer(), &f.w());
    buffer.show();
    EXPECT_EQ(ShootWindow(&buffer, QStringLiteral("scrivlet-copy-buffer")), QStringList{});
    buffer.close();

    f.select(3);
    f.click("PasteBut");
    EXPECT_EQ(f.text(3), u"0 @S1@ SOUR");
    EXPECT_EQ(f.editor().EditSeq, 3);
    // Escape released over the lines after a dialog took its press (and closed) undoes nothing;
    // Escape pressed and released there undoes the last edit.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.w().canvas(), &release);
    EXPECT_EQ(f.text(3), u"0 @S1@ SOUR");
    QTest::keyClick(f.w().canvas(), Qt::Key_Escape);
    EXPECT_NE(f.text(3), u"0 @S1@ SOUR");
    f.click("UndoBut");
    EXPECT_EQ(f.text(5), u"1 NAME Ann /Lee/");
    f.click("RedoBut");
    EXPECT_EQ(f.text(5), u"1 NAME Anna /Lee/");
    EXPECT_TRUE(f.enabled("RedoBut"));
    f.click("ApplyBut");
    EXPECT_FALSE(f.enabled("UndoBut"));
    EXPECT_EQ(f.text(6), u"1 BIRT") << "the replaced line is gone";

    // A refused insert says why.
    f.select(4);
    f.w().setNewText(QStringLiteral("2 NOTE deep"));
    f.desktop.calls.clear();
    f.w().insertLine();
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] Level 2 cannot follow level 0.\r\n\r\n"
                                         "Insert ignored. (0, 16)")});
}

TEST(ScrivletWindow, TheFirstWindowHasItsCreatedSizeShowsEveryControlAndKeepsThatSize)
{
    Fixture f;
    ScrivletWindow fresh(f.services);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    const QSize created = QSize(11850, 8115) / 15;
    EXPECT_GE(fresh.width(), created.width());
    EXPECT_GE(fresh.height(), created.height());
    const QSize first = fresh.size();
    auto* scroll = fresh.findChild<QScrollArea*>(QStringLiteral("ContentScroll"));
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // Dragged smaller, it grows back to its first size.
    fresh.resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fresh.size() == first; }, 2000))
        << "still " << fresh.width() << " x " << fresh.height();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(ShootWindow(&fresh, QStringLiteral("scrivlet-first-window")), QStringList{});
}

TEST(ScrivletWindow, TheWheelScrollsSearchesThatFindNothingSaySoAndARefusalNamesItsLine)
{
    Fixture f;
    QByteArray many = "0 HEAD\r\n";
    for (int i = 1; i <= 200; ++i)
        many += "0 @I" + QByteArray::number(i) + "@ INDI\r\n";
    many += "0 TRLR\r\n";
    f.w().start(f.write(many));
    auto* scroll = f.w().findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    ASSERT_EQ(scroll->value(), 1);
    const auto turn = [&](int delta) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, f.w().canvas()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.w().canvas(), &wheel);
    };
    const int notch = QApplication::wheelScrollLines();
    turn(-120);
    EXPECT_EQ(scroll->value(), 1 + notch) << "a notch towards the user goes down the file";
    turn(-60);
    EXPECT_EQ(scroll->value(), 1 + notch) << "half a notch waits for the other half";
    turn(-60);
    EXPECT_EQ(scroll->value(), 1 + 2 * notch);
    turn(120 * 100);
    EXPECT_EQ(scroll->value(), 1) << "and stops at the first line";

    auto* notice = f.w().findChild<QLabel*>(QStringLiteral("SearchNotice"));
    ASSERT_TRUE(notice);
    f.w().setFindText(QStringLiteral("nobody"));
    f.click("FindBut");
    EXPECT_EQ(notice->text(), u"Not found");
    EXPECT_TRUE(notice->isVisible());
    f.w().setFindText(QStringLiteral("@I7@"));
    f.click("FindBut");
    EXPECT_EQ(notice->text(), u"");
    f.click("FindDupFirstBut");
    EXPECT_EQ(notice->text(), u"No findings");

    const QString bad = f.write(
        Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "2 DATE 1900", "0 TRLR"}), "bad.ged");
    f.desktop.calls.clear();
    EXPECT_FALSE(f.w().openFile(bad));
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages()[0].contains(u"Line 4: \"2 DATE 1900\""))
        << f.messages()[0].toStdString();
}

// A file refused with no other file open leaves its reason on the canvas, under the message box,
// until the next file is read; a refusal while a file stays open leaves that file on show.
TEST(ScrivletWindow, ARefusedFileLeavesItsReasonOnTheCanvasUntilTheNextFileIsRead)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* line; // the refused line as the canvas names it
    };
    const Case cases[] = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Line 1"},
        {"line feed in a note",
         QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 @N1@ NOTE first\nsecond\r\n0 TRLR\r\n"),
         "Line 4: \"second\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const QString refused = f.write(c.bytes, QStringLiteral("refused.ged"));
        f.w().start(refused);
        ASSERT_EQ(f.messages().size(), 1);
        const QStringList shown = f.w().canvas()->message();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0], u"INVALID GEDCOM FILE FORMAT:");
        EXPECT_TRUE(shown[1].contains(QString::fromUtf8(c.line))) << shown[1].toStdString();
        EXPECT_TRUE(shown[2].startsWith(u"(Probably caused by invalid newlines"));
        EXPECT_EQ(ShootWindow(&f.w(), QStringLiteral("scrivlet-refused")), QStringList{});

        ASSERT_TRUE(f.w().openFile(f.write(Family)));
        EXPECT_TRUE(f.w().canvas()->message().isEmpty());
        EXPECT_FALSE(f.w().openFile(refused));
        EXPECT_TRUE(f.w().canvas()->message().isEmpty()) << "the open file stays on show";
    }
}

// The find box searches what the user typed: its history offers entries in its list but does
// not complete the text as it is typed. A "Not found" belongs to its search: it goes as soon as
// the find text changes, a click on a line among them.
TEST(ScrivletWindow, TheFindBoxSearchesWhatIsTypedAndANoticeGoesWithItsSearch)
{
    Fixture f;
    f.w().start(f.write(Family));
    auto* findBox = f.w().findChild<QComboBox*>(QStringLiteral("FindText"));
    auto* notice = f.w().findChild<QLabel*>(QStringLiteral("SearchNotice"));
    ASSERT_TRUE(findBox && notice);
    f.w().setFindText(QStringLiteral("PLAC York"));
    f.click("FindBut");
    ASSERT_EQ(f.editor().SelStart, f.at(7));

    // The keys go where the window system sends them: to the window's focus widget (read from
    // the window: on a display shared with other programs it need not stay the active one).
    f.w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w()));
    findBox->setFocus();
    findBox->lineEdit()->clear();
    QWidget* typing = f.w().focusWidget();
    ASSERT_TRUE(typing);
    QTest::keyClicks(typing, QStringLiteral("plac"));
    EXPECT_EQ(findBox->currentText(), u"plac") << "not completed from the history";
    f.click("FindNextBut");
    EXPECT_EQ(f.editor().SelStart, f.at(15)) << "\"plac\" also finds Hull";
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(f.editor().SelStart, f.at(7)) << "Enter is Find First";
    EXPECT_EQ(f.w().focusWidget(), typing) << "the box keeps the keyboard";
    QTest::keyClick(typing, Qt::Key_Tab);
    EXPECT_EQ(findBox->currentText(), u"plac\t") << "Tab is typed into the box";
    EXPECT_EQ(f.w().focusWidget(), typing) << "and the focus stays";

    // Enter in the replace box is Change.
    auto* newBox = f.w().findChild<QComboBox*>(QStringLiteral("NewText"));
    f.w().setFindText(QStringLiteral("Hull"));
    f.click("FindBut");
    ASSERT_EQ(f.editor().SelStart, f.at(15));
    newBox->setFocus();
    ASSERT_TRUE(f.w().focusWidget());
    QTest::keyClicks(f.w().focusWidget(), QStringLiteral("Leeds"));
    QTest::keyClick(f.w().focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.text(15), u"2 PLAC Leeds");

    f.w().setFindText(QStringLiteral("nobody"));
    f.click("FindBut");
    EXPECT_EQ(notice->text(), u"Not found");
    f.select(4);
    EXPECT_EQ(findBox->currentText(), u"1 NAME Ann /Lee/");
    EXPECT_EQ(notice->text(), u"") << "the notice of a search for another text";
}

TEST(ScrivletWindow, FindAndChangeAllTellWhatTheyDid)
{
    Fixture f;
    f.w().start(f.write(Family));
    auto findAll = [&](const char* text) {
        f.w().setFindText(QString::fromUtf8(text));
        QStringList found;
        f.click("FindBut");
        while (f.editor().SelStart) {
            found << QString::number(f.editor().listPosition(f.editor().SelStart));
            f.click("FindNextBut");
        }
        return found.join(u',');
    };
    EXPECT_EQ(findAll("plac"), u"7,15");
    EXPECT_EQ(findAll("PLAC{aft}DATE 1850"), u"15");
    auto* findBox = f.w().findChild<QComboBox*>(QStringLiteral("FindText"));
    EXPECT_EQ(findBox->itemText(0), u"PLAC{aft}DATE 1850");
    EXPECT_EQ(findBox->itemText(1), u"plac");

    struct Case {
        const char* find;
        const char* replacement;
        const char* message;
    };
    const Case cases[] = {
        {"nothing here", "x", "Text not found.  No changes made. (0, 48)"},
        {"Lee/", "Lea/", "2 lines changed. (0, 0)"},
        {"jpg", "png",
         "Text not found.  No changes made.\r\n\r\n1 FILE tag was not changed.\r\n\r\n(Use "
         "\"Change All\" under \"Missing FILEs\" to change FILE tag data.) (0, 48)"},
    };
    for (const Case& c : cases) {
        f.desktop.calls.clear();
        f.w().setFindText(QString::fromUtf8(c.find));
        f.w().setNewText(QString::fromUtf8(c.replacement));
        f.w().changeAll();
        EXPECT_EQ(f.messages(), QStringList{QStringLiteral("message [Scrivlet] ") +
                                            QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(f.editor().EditSeq, 1) << "only the Change All that changed lines left a step";
    EXPECT_EQ(f.editor().CurrentLine, f.at(11)) << "the view ends on the last line matched";
}

TEST(ScrivletWindow, CheckFramesFindAndTheirBatchesAreOneUndoStepEach)
{
    Fixture f;
    f.w().start(f.write(Family));
    f.click("FindDateFirst");
    EXPECT_EQ(f.editor().listPosition(f.editor().SelStart), 6);
    EXPECT_EQ(f.w().findText(), u"2 DATE c.1850");
    EXPECT_EQ(f.w().newText(), u"2 DATE ABT 1850");
    EXPECT_TRUE(f.enabled("FixBut"));
    f.click("FindDateNext");
    EXPECT_EQ(f.editor().listPosition(f.editor().SelStart), 14);
    f.click("FindDatePrev");
    EXPECT_EQ(f.editor().listPosition(f.editor().SelStart), 6);

    f.desktop.calls.clear();
    f.click("AutoDateBut");
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] 2 lines changed. (0, 0)")});
    EXPECT_EQ(f.editor().EditSeq, 1);

    f.click("FindMissFirstBut");
    EXPECT_EQ(f.w().findText(), u"1 NOTE @N9@");
    f.desktop.calls.clear();
    f.click("AutoMissBut");
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] 1 record deleted. (0, 0)")});
    EXPECT_EQ(f.editor().EditSeq, 2);
    f.desktop.calls.clear();
    f.click("AutoMissBut");
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] 0 records deleted. (0, 0)")});
    EXPECT_EQ(f.editor().EditSeq, 2) << "nothing deleted, no step";

    f.click("FindUnlinkFirstBut");
    EXPECT_EQ(f.w().findText(), u"0 @S1@ SOUR");
    f.w().setNewText(QStringLiteral("2 FILE found.jpg"));
    f.desktop.calls.clear();
    f.click("MissFileChangeAllBut");
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] 1 FILE changed. (0, 0)")});
    f.click("UndoBut");
    f.click("UndoBut");
    f.click("UndoBut");
    EXPECT_EQ(f.editor().EditSeq, 0);
    EXPECT_EQ(f.text(6), u"2 DATE c.1850") << "the whole Fix All in one step";
}

// The window comes back where the settings file says, on every start: its place and size, and
// maximised when it was closed so, with the normal place kept for the way back. A window placed
// once shown is at the window manager's mercy, so the place is taken before the first show.
TEST(ScrivletWindow, EveryStartComesBackWhereTheSettingsFileSays)
{
    Fixture f;
    f.window.reset();
    const auto startOnce = [&f](const std::function<void(ScrivletWindow&)>& use) {
        ScrivletWindow window(f.services);
        window.readSettings();
        window.show();
        // On a real display the window manager maps and frames it first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        use(window);
        window.start(f.write(Family));
        window.close();
        QFile ini(f.services.settingsPath);
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        QStringList place;
        for (const QByteArray& line : ini.readAll().split('\n'))
            if (line.startsWith("WIN"))
                place << QString::fromLatin1(line.trimmed());
        return place.join(u' ');
    };
    const QString saved = QStringLiteral("WINL=50 WINT=60 WINW=1000 WINH=700 WINS=0");
    EXPECT_EQ(startOnce([](ScrivletWindow& w) { w.setGeometry(50, 60, 1000, 700); }), saved);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(
            startOnce([](ScrivletWindow& w) { EXPECT_EQ(w.geometry(), QRect(50, 60, 1000, 700)); }),
            saved);
    }
    EXPECT_EQ(startOnce([](ScrivletWindow& w) {
                  w.showMaximized();
                  EXPECT_TRUE(QTest::qWaitFor([&w] { return w.width() > 1000; }));
              }),
              QStringLiteral("WINL=50 WINT=60 WINW=1000 WINH=700 WINS=2"));
    EXPECT_EQ(startOnce([](ScrivletWindow& w) {
                  EXPECT_TRUE(w.isMaximized());
                  w.showNormal();
                  // On a real display the window manager answers in its own time.
                  EXPECT_TRUE(
                      QTest::qWaitFor([&w] { return w.geometry() == QRect(50, 60, 1000, 700); }));
              }),
              saved);
}

// A finding with no correction: Fix All passes it over and says so with its count, a single Fix
// says why it changes nothing; a correction typed into the replace box is then taken.
TEST(ScrivletWindow, FixOnAFindingWithoutACorrectionSaysWhy)
{
    Fixture f;
    f.w().start(f.write(
        Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT", "2 DATE 11st", "0 TRLR"})));
    f.click("FindDateFirst");
    EXPECT_EQ(f.w().findText(), u"2 DATE 11st");
    EXPECT_EQ(f.w().newText(), u"2 DATE 11st");
    f.desktop.calls.clear();
    f.click("FixBut");
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral(
                  "message [Scrivlet] No correction was found for this line. Type one into the "
                  "replace box, then press Fix. (0, 48)")});
    EXPECT_EQ(f.text(5), u"2 DATE 11st");
    EXPECT_EQ(f.editor().EditSeq, 0);
    f.w().setNewText(QStringLiteral("2 DATE 11 JAN 1900"));
    f.desktop.calls.clear();
    f.click("FixBut");
    EXPECT_EQ(f.messages(), QStringList{});
    EXPECT_EQ(f.text(5), u"2 DATE 11 JAN 1900");
    EXPECT_EQ(f.editor().EditSeq, 1);
}

// Searches and batches run off the window's thread: meanwhile the window serves its events with
// the lines frozen on screen and, for a batch, Stop shown; a stopped batch keeps what it did as
// one undo step and says how much that was.
TEST(ScrivletWindow, BatchesRunOffTheWindowsThreadAndStopKeepsWhatWasDone)
{
    Fixture f;
    QByteArray many = Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI"});
    constexpr int Notes = 100000;
    for (int i = 0; i < Notes; ++i)
        many += "1 NOTE drop me\r\n";
    many += "0 TRLR\r\n";
    f.w().start(f.write(many));
    const qint64 before = f.editor().listLength();

    QStringList seen;
    f.w().whileWorking = [&] {
        seen << QStringLiteral("frozen %1, stop %2")
                    .arg(!f.w().canvas()->updatesEnabled() && !f.w().canvas()->isEnabled())
                    .arg(f.w().control(QStringLiteral("cancelbut"))->isVisible());
        f.click("cancelbut"); // the batch has begun and waits for this step
    };
    f.w().setFindText(QStringLiteral("drop me"));
    f.desktop.calls.clear();
    f.w().deleteAllMatching();
    EXPECT_EQ(seen, QStringList{QStringLiteral("frozen 1, stop 1")});
    // Deleted lines stay listed, marked, until Apply.
    const auto deletedLines = [&f] {
        int count = 0;
        const textedit::GedDocument& doc = f.editor().document();
        for (LineNo row = doc.first(); row; row = doc.next(row))
            count += doc.line(row).Deleted;
        return count;
    };
    const int deleted = deletedLines();
    EXPECT_GT(deleted, 0);
    EXPECT_LT(deleted, Notes) << "stopped before its end";
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("message [Scrivlet] %1 %2 deleted. (0, 0)")
                                            .arg(deleted)
                                            .arg(deleted == 1 ? u"record" : u"records")});
    EXPECT_TRUE(f.w().canvas()->updatesEnabled());
    EXPECT_FALSE(f.w().control(QStringLiteral("cancelbut"))->isVisible());
    f.click("UndoBut");
    EXPECT_EQ(deletedLines(), 0) << "the stopped batch is one undo step";

    // A search: the lines frozen, no Stop; what it finds is shown afterwards.
    seen.clear();
    f.w().whileWorking = [&] {
        seen << QStringLiteral("frozen %1, stop %2")
                    .arg(!f.w().canvas()->updatesEnabled())
                    .arg(f.w().control(QStringLiteral("cancelbut"))->isVisible());
    };
    f.w().setFindText(QStringLiteral("TRLR"));
    f.w().find(0);
    EXPECT_EQ(seen, QStringList{QStringLiteral("frozen 1, stop 0")});
    EXPECT_EQ(f.editor().listPosition(f.editor().SelStart), before);
}

// The pointer label never builds the link tables on the window's thread: after an edit it waits
// for a build on a worker and then names the record, and an edit in the meantime only delays it.
TEST(ScrivletWindow, ThePointerLabelWaitsForTablesBuiltOffTheWindowsThread)
{
    Fixture f;
    f.w().start(f.write(Family));
    LineCanvas* canvas = f.w().canvas();
    auto* label = f.w().findChild<QLabel*>(QStringLiteral("Pictlab"));
    ASSERT_NE(label, nullptr);
    const auto moveTo = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    };
    // The mouse moved along the rows to the pointer of a line, as a user finds it; where it is.
    const auto hover = [&](LineNo line) {
        QSignalSpy spy(canvas, &LineCanvas::hoverPointer);
        for (int r = 1; r <= canvas->visibleRows(); ++r) {
            for (int x = 0; x < canvas->width(); x += 3) {
                moveTo(QPointF(x, f.row(r).y()));
                if (!spy.isEmpty() && spy.last().at(0).value<LineNo>() == line)
                    return QPointF(x, f.row(r).y());
            }
        }
        return QPointF(-1, -1);
    };
    const auto labelShown = [&] {
        return QTest::qWaitFor([&] { return label->isVisible(); }, 10'000);
    };
    const LineNo husband = f.at(19); // 1 HUSB @I2@
    const QPointF onHusband = hover(husband);
    ASSERT_GE(onHusband.x(), 0);
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(label->text().trimmed(), u"Bob Lee");
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 192));

    // Bob renamed: the tables are stale; the label waits until a worker built them again.
    ASSERT_TRUE(f.editor().change(f.at(12), QStringLiteral("1 NAME Robert /Lee/")));
    label->hide();
    int row = 1;
    while (row < canvas->visibleRows() && canvas->lineOnRow(row) != husband)
        ++row;
    moveTo(QPointF(onHusband.x(), f.row(row).y())); // a row lower: the old name stays, struck
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(label->text().trimmed(), u"Robert Lee");
    // A dead pointer shows as one.
    ASSERT_TRUE(f.editor().change(husband, QStringLiteral("1 HUSB @I7@")));
    label->hide();
    ASSERT_GE(hover(f.editor().findString(0, false, QStringLiteral("HUSB @I7@"), true)).x(), 0);
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(label->text().trimmed(), u"** DEAD LINK **");
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 128, 128));
}

TEST(ScrivletWindow, BackForwardAndBookmarksRestoreViews)
{
    Fixture f;
    f.w().start(f.write(Family));
    EXPECT_FALSE(f.enabled("BackBut"));
    f.w().setFindText(QStringLiteral("TITL"));
    f.click("FindBut");
    EXPECT_EQ(f.editor().CurrentLine, f.at(22));
    f.click("BookAddBut");
    EXPECT_TRUE(f.enabled("BackBut"));
    f.click("BackBut");
    EXPECT_EQ(f.editor().CurrentLine, f.at(1));
    EXPECT_TRUE(f.enabled("ForwardBut"));
    f.click("ForwardBut");
    EXPECT_EQ(f.editor().CurrentLine, f.at(22));
    EXPECT_EQ(f.editor().SelStart, f.at(22));
    f.click("BackBut");
    f.w().setFindText(QStringLiteral("HUSB"));
    f.click("FindBut");
    EXPECT_FALSE(f.enabled("ForwardBut")) << "a new view drops the forward ones";
    f.click("BookAddBut");
    f.click("BookBackBut");
    EXPECT_EQ(f.editor().CurrentLine, f.at(22));
    f.click("BookForwardBut");
    EXPECT_EQ(f.editor().CurrentLine, f.at(19));
}

TEST(ScrivletWindow, OptionsAboutAndTheEmailWindow)
{
    Fixture f;
    const QString family = f.write(Family);
    f.w().start(family);

    // Help opens Scrivlet's own page, which explains the refusal of an invalid file.
    f.click("HelpBut");
    ASSERT_EQ(f.desktop.openedFiles, QStringList{f.services.helpFile});
    QFile help(f.services.helpFile);
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    for (const char* part : {"INVALID GEDCOM FILE FORMAT", "{aft}", "Dead Links", "Apply"})
        EXPECT_TRUE(page.contains(QLatin1String(part))) << part;

    textedit::ScrivletSettings settings;
    settings.nameFixMode = 1;
    OptionsWindow options(f.services, settings,
                          {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")}, &f.w());
    options.show();
    EXPECT_EQ(ShootWindow(&options, QStringLiteral("scrivlet-options")), QStringList{});
    EXPECT_TRUE(options.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->isChecked());
    options.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
    options.findChild<QRadioButton*>(QStringLiteral("Option1(0)"))->setChecked(true);
    options.accept();
    EXPECT_EQ(options.settings().unicodeFont, u"DejaVu Serif");
    EXPECT_EQ(options.settings().nameFixMode, 0);

    // The window's Options command stores the choices at once.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<OptionsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
        shown->accept();
    });
    f.w().showOptions();
    EXPECT_EQ(textedit::ReadScrivletSettings(f.services.settingsPath).nameFixMode, 1);
    EXPECT_EQ(f.editor().NameFixMode, 1);

    AboutBox about(f.services, family, &f.w());
    about.show();
    EXPECT_EQ(ShootWindow(&about, QStringLiteral("scrivlet-about")), QStringList{});
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(), u"Version 2012");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label8"))->text(), u"(Build 120810)");
    about.openHomePage();
    EXPECT_TRUE(f.desktop.calls.contains(u"browse https://www.example.org/scrivlet.htm"));

    // The report goes to the mail program; the file only when the box is ticked.
    for (const bool attach : {false, true}) {
        EmailWindow email(f.services, EmailWindow::ErrorReport, QStringLiteral("Program: scrivlet"),
                          family, &f.w());
        email.show();
        if (!attach) {
            EXPECT_EQ(ShootWindow(&email, QStringLiteral("scrivlet-email")), QStringList{});
        }
        EXPECT_TRUE(email.attachBox()->isVisible());
        EXPECT_FALSE(email.attachBox()->isChecked()) << "the family file goes only on request";
        email.attachBox()->setChecked(attach);
        email.createEmail();
        ASSERT_FALSE(f.emails.isEmpty());
        EXPECT_EQ(f.emails.last().to, u"support@example.org");
        EXPECT_EQ(f.emails.last().body, u"Program: scrivlet");
        EXPECT_EQ(f.emails.last().attachments, attach ? QStringList{family} : QStringList{});
    }
    EmailWindow support(f.services, EmailWindow::Support, QString(), family, &f.w());
    support.show();
    EXPECT_FALSE(support.attachBox()->isVisible());
    support.createEmail();
    EXPECT_EQ(f.emails.last().subject, u"<PLEASE ENTER A SUBJECT HERE>");
    EXPECT_TRUE(f.emails.last().attachments.isEmpty());
}

// Scrivlet speaks the editor's interface language: the one its settings file keeps, else the
// installer's choice in the registry; or the language of the window that started it.
TEST(ScrivletLanguage, FollowsTheEditorsSettingsFileElseTheInstallersChoice)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath(QStringLiteral("registry.ini")));
    EXPECT_EQ(SuiteInterfaceLanguage(registry), u"English (US)");
    ASSERT_TRUE(registry.setValue(QStringLiteral("Rootweave"), QStringLiteral("RTWV"),
                                  QStringLiteral("InstallLanguage"), QStringLiteral("Dutch")));
    EXPECT_EQ(SuiteInterfaceLanguage(registry), u"Dutch");

    EditorFolders folders;
    SetRTWVFileLocations(folders, ReadEditorFolderSettings(registry));
    const QString settingsFile = EditorSettingsFile(folders.AppDataFolder);
    RunContext run;
    EditorSettings settings;
    settings.GuiLanguage = QStringLiteral("Finnish");
    SaveRTWVini(run, settings, settingsFile, false);
    EXPECT_EQ(SuiteInterfaceLanguage(registry), u"Finnish");
    // Started from a report window, it speaks that window's language.
    qputenv(InterfaceLanguageVariable, "German");
    EXPECT_EQ(SuiteInterfaceLanguage(registry), u"German");
    qunsetenv(InterfaceLanguageVariable);
    QFile::remove(settingsFile);
    QFile::remove(ImportOptionsFileBeside(settingsFile));
}

TEST(ScrivletLanguage, EveryWindowSpeaksTheLanguage)
{
    const ScrivletLanguage german(QStringLiteral("German"), rw::test::SourceDataPath(), QString());
    ASSERT_TRUE(german.warning().isEmpty()) << german.warning().toStdString();
    ASSERT_EQ(german.strings().GuiLanguage(), u"German");
    Fixture f(&german);
    const QString family = f.write(Family);
    f.w().start(family);
    auto caption = [&](const char* name) {
        QWidget* control = f.w().control(QString::fromLatin1(name));
        if (auto* box = qobject_cast<QGroupBox*>(control))
            return box->title();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return QString();
    };
    // Built texts, layout texts and tool tips alike.
    EXPECT_EQ(caption("FindBut"), u"Suchen");
    EXPECT_EQ(caption("ExitBut"), u"Beenden");
    EXPECT_EQ(caption("Frame9"), u"Fehlende Dateien");
    EXPECT_EQ(caption("ChkCaseSens"), u"Groß-/Kleinschreibung beachten");
    EXPECT_EQ(f.w().control(QStringLiteral("FindNextBut"))->toolTip(), u"Weitersuchen");
    EXPECT_EQ(ShootWindow(&f.w(), QStringLiteral("scrivlet-main-de")), QStringList{});

    // The engine's refusals and the window's counts.
    f.w().deleteAllMatching();
    EXPECT_EQ(f.messages(),
              QStringList{QStringLiteral("message [Scrivlet] Geben Sie den Text der zu löschenden "
                                         "Zeilen in das Suchfeld ein. (0, 48)")});
    f.select(4);
    f.w().setNewText(QStringLiteral("2 NOTE deep"));
    f.w().insertLine();
    ASSERT_EQ(f.messages().size(), 2);
    EXPECT_EQ(f.messages()[1], u"message [Scrivlet] Stufe 2 kann nicht auf Stufe 0 folgen.\r\n\r\n"
                               u"Einfügen verworfen. (0, 16)");

    AboutBox about(f.services, family, &f.w());
    about.show();
    EXPECT_EQ(about.windowTitle(), u"Über Scrivlet");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label6"))->text(), u"Website:");
    EXPECT_EQ(ShootWindow(&about, QStringLiteral("scrivlet-about-de")), QStringList{});
    OptionsWindow options(f.services, f.w().settings(), {QStringLiteral("DejaVu Sans")}, &f.w());
    options.show();
    EXPECT_EQ(options.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), u"Abbrechen");
    EXPECT_EQ(ShootWindow(&options, QStringLiteral("scrivlet-options-de")), QStringList{});
}

// The first window made in another language, at the size it is created with: every frame,
// button and box shows its caption whole, as the English one does.
TEST(ScrivletLanguage, TheFirstWindowInAnotherLanguageShowsEveryCaptionWhole)
{
    for (const char* name : {"German", "Finnish"}) {
        SCOPED_TRACE(name);
        const ScrivletLanguage language(QString::fromLatin1(name), rw::test::SourceDataPath(),
                                        QString());
        ASSERT_TRUE(language.warning().isEmpty()) << language.warning().toStdString();
        ASSERT_EQ(language.strings().GuiLanguage(), QString::fromLatin1(name));
        Fixture f(&language);
        f.window.reset();
        ScrivletWindow fresh(f.services);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        // With a file open more commands are on and their buttons grow: the window grows with
        // them as far as the screen allows, and scrolls only beyond that.
        fresh.start(f.write(Family));
        auto* scroll = fresh.findChild<QScrollArea*>(QStringLiteral("ContentScroll"));
        ASSERT_TRUE(scroll);
        const QSize room = fresh.screen()->availableGeometry().size();
        const auto follows = [&] {
            const QSize needed = scroll->widget()->sizeHint().boundedTo(room);
            return fresh.width() >= needed.width() && fresh.height() >= needed.height();
        };
        EXPECT_TRUE(QTest::qWaitFor(follows, 2000))
            << fresh.width() << " x " << fresh.height() << " for controls of "
            << scroll->widget()->sizeHint().width() << " x "
            << scroll->widget()->sizeHint().height();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (scroll->widget()->sizeHint().width() <= room.width()) {
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        }
        EXPECT_EQ(ShootWindow(&fresh,
                              QStringLiteral("scrivlet-first-window-") + QString::fromLatin1(name)),
                  QStringList{});
    }
}

// A damaged string file: one warning, the texts before the damage in the language, the rest in
// English, and the window as usable as ever.
TEST(ScrivletLanguage, ADamagedStringFileWarnsOnceAndTheRestShowsInEnglish)
{
    QTemporaryDir common;
    const QString shipped = rw::test::SourceDataPath("/Languages/Interface/");
    const QString folder = common.filePath(QStringLiteral("Languages/Interface/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(shipped + "Deutsch.gui", folder + "Deutsch.gui"));
    QFile source(shipped + "Deutsch.str");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(source.readAll().constData()));
    // Cut the file at the entry of "Find Next" and put a line there whose texts cannot be cut.
    const qsizetype damage = text.indexOf(QStringLiteral("\n\"Find Next\"\a"));
    ASSERT_GT(damage, 0);
    text = text.left(damage + 1) + QStringLiteral("\a\r\n\"Exit\"\a\"Beenden\"\r\n");
    QFile damaged(folder + "Deutsch.str");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    damaged.close();

    const ScrivletLanguage german(QStringLiteral("German"), common.path(), QString());
    EXPECT_TRUE(german.warning().contains(u"Deutsch.str")) << german.warning().toStdString();
    EXPECT_EQ(german.strings().GuiLanguage(), u"German");
    Fixture f(&german);
    EXPECT_EQ(f.w().control(QStringLiteral("FindNextBut"))->toolTip(), u"Find Next");
    EXPECT_EQ(qobject_cast<QAbstractButton*>(f.w().control(QStringLiteral("FindBut")))->text(),
              u"Suchen")
        << "the layout file still applies";
    f.w().start(f.write(Family));
    EXPECT_TRUE(f.editor().document().lineCount() > 0);
}

} // namespace
} // namespace rw::scrivlet
