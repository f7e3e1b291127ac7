/*
 * Drives the shared file, folder and colour dialogs and checks both what they show and what they
 * return. A test that opens a dialog registers a handler with whenModalShown first, because the
 * call that runs the dialog blocks until the dialog is closed. The handler reads or changes the
 * dialog, stores what it saw in locals captured by reference and then accepts or rejects.
 * Expectations on those locals follow once the blocking call has returned. The tests that open a
 * QFileDialog skip themselves under the thread sanitizer, while filter strings and start folders
 * are checked without a window.
 */
#include "ModalDriver.h"

#include "core/RunContext.h"
#include "ui/base/CommonDialogs.h"
#include "ui/base/LanguageSwitch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace rw;

namespace {

// Marks every text it translates, so a test sees what went through GuiStr.
class MarkingLookup : public TextLookup {
public:
    QString GuiStr(const QString& english) const override { return "FR:" + english; }
};

// The lookup is declared before the context, so it is built first and destroyed last. Keep that
// order: the context is handed the lookup and asks it for texts later.
struct Translated {
    MarkingLookup lookup;
    RunContext context;
    Translated() { context.setTextLookup(lookup); }
};

// The report window's open dialog for the GEDCOM file, in the folder of the current one.
FileDialogRequest gedcomRequest(const RunContext& context, const QString& currentGedFile)
{
    // The fields are filled by position: not a save dialog, title, filter, start folder, default
    // file. The current file's full path serves as both of the last two; the dialog is expected to
    // open in its folder and to show just its name.
    return {false, context.GuiStr("Select Input GEDCOM File"),
            WindowsFilter(context.GuiStr("GED Files (*.ged)"), "*.ged"), currentGedFile,
            currentGedFile};
}

// QFileDialog hides accept(); the dialog's own override runs all the same.
void accept(QDialog* dialog)
{
    dialog->accept();
}

// The return type must stay void, because ASSERT_TRUE returns from the function it stands in. A
// failure here marks the test as failed but does not stop the calling test.
void touch(const QString& path)
{
    // Opening for writing creates the file, or empties one that exists; the destructor closes it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(CommonDialogs, WindowsFiltersBecomeQtNameFilters)
{
    // Windows filters are label and pattern pairs separated by NUL characters. A NUL inside a
    // literal would end the text early, so it is added as a QChar.
    const QChar nul(0);
    struct Case {
        QString windows;
        QStringList qt;
    };
    // The patterns are appended in brackets unless the label already ends with the same ones. The
    // comparison is by exact case: "(*.GED)" with "*.ged" gets a second bracket. Semicolons
    // between patterns become single spaces, so "*.jpg;*.png" gives "(*.jpg *.png)". A bar works
    // as a separator as well as NUL, and an empty pair yields no filter.
    const Case cases[] = {
        {WindowsFilter("GED Files (*.ged)", "*.ged"), {"GED Files (*.ged)"}},
        {WindowsFilter("Fichiers GED (*.GED)", "*.ged"), {"Fichiers GED (*.GED) (*.ged)"}},
        {WindowsFilter("Pictures", "*.jpg;*.png"), {"Pictures (*.jpg *.png)"}},
        {WindowsFilter("Image Files (*.jpg, *.gif, *bmp)", "*.jpg; *.gif; *.bmp"),
         {"Image Files (*.jpg, *.gif, *bmp) (*.jpg *.gif *.bmp)"}},
        {WindowsFilter("Text", "*.txt") + WindowsFilter("All", "*.*"),
         {"Text (*.txt)", "All (*.*)"}},
        {QString("Text") + nul + "*.txt", {"Text (*.txt)"}}, // last NUL left out
        // as the language files write it
        {"GEDCOM Files (*.ged)|*.ged", {"GEDCOM Files (*.ged)"}},
        {"Text (*.txt)|*.txt|All (*.*)|*.*", {"Text (*.txt)", "All (*.*)"}},
        {WindowsFilter("", ""), {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFilters(c.windows), c.qt) << c.windows.toStdString();
}

TEST(CommonDialogs, StartFolderFollowsWhatExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    QDir(root).mkdir("Custom Sections");
    touch(root + "/smith.ged");
    struct Case {
        QString start;
        QString defaultFile;
        QString folder;
    };
    // A file gives its own folder, and a missing folder gives its parent if that exists. For
    // "/no/such/folder" the parent is missing too, so the result is empty. Backslashes are
    // accepted, but the result is written with forward slashes.
    const Case cases[] = {
        {root + "/Custom Sections", "", root + "/Custom Sections"},
        {root + "/smith.ged", root + "/smith.ged", root},
        {root + "/Configuration Files", "", root}, // not made yet: its parent
        {"/no/such/folder", "", ""},
        {"", "", ""},
        {"/elsewhere", root + "/new.pdf", root}, // a default file with its path wins
        {QString(root).replace('/', '\\') + "\\Custom Sections", "", root + "/Custom Sections"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogStartFolder(c.start, c.defaultFile), c.folder) << c.start.toStdString();
}

TEST(CommonDialogs, OpenDialogShowsTheRequestAndReturnsTheChoice)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    // The column check below compares text widths, so the test stops here if the font it counts on
    // is not installed.
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + "/smith.ged");
    Translated t;
    QWidget owner;
    QString title, folder, typed;
    QStringList filters;
    whenModalShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            // "fileNameEdit" and "treeView" are object names inside Qt's own widget dialog. A
            // native platform dialog has no such children, so these lookups depend on Qt's dialog
            // being the one shown.
            typed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            // The size, type and date of a file show whole.
            auto* details = dialog->findChild<QTreeView*>("treeView");
            ASSERT_NE(details, nullptr);
            dialog->setViewMode(QFileDialog::Detail);
            // Qt's file system model reads the folder in the background, so the rows arrive some
            // time after the dialog is shown.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
            // Lets events already queued by the new rows and the view change run before the
            // columns are measured.
            QCoreApplication::processEvents();
            // The folder holds just smith.ged, so the first row must be that file.
            const QModelIndex file = details->model()->index(0, 0, details->rootIndex());
            // Column 0 is the name; columns 1 to 3 hold size, type and date.
            for (int column = 1; column < 4; ++column) {
                const QString text = file.siblingAtColumn(column).data().toString();
                EXPECT_GT(details->header()->sectionSize(column),
                          details->fontMetrics().horizontalAdvance(text))
                    << column << ' ' << text.toStdString();
            }
            accept(dialog);
        },
        &owner);
    const QString chosen =
        RunFileDialog(&owner, gedcomRequest(t.context, dir.path() + "/smith.ged"));
    EXPECT_EQ(chosen, dir.path() + "/smith.ged");
    EXPECT_EQ(title, "FR:Select Input GEDCOM File");
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(filters, QStringList({"FR:GED Files (*.ged)"}));
    EXPECT_EQ(typed, "smith.ged");

    whenModalShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, &owner);
    // A cancelled dialog gives an empty text. This comparison holds for a null QString as well as
    // an empty one.
    EXPECT_EQ(RunFileDialog(&owner, gedcomRequest(t.context, dir.path() + "/smith.ged")), "");
}

// Qt's file dialog speaks the interface language: its type words come from Qt's translations
// (the French ones hold "Folder" under the context of Qt 5; European Portuguese takes Brazil's,
// the only Portuguese that Qt ships), its dates in the language's form.
TEST(CommonDialogs, FileDialogSpeaksTheInterfaceLanguage)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    const struct {
        const char* language;
        const char* translations;
        const char* folderWord;
        const char* locale;
    } cases[] = {
        {"French", "qtbase_fr.qm", "Dossier", "fr_FR"},
        {"Portuguese (Europe)", "qtbase_pt_BR.qm", "Pasta", "pt_PT"},
    };
    for (const auto& c : cases) {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + '/' +
                           c.translations))
            continue; // Qt's translations of the language are not installed
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("Lettres"));
        touch(dir.path() + "/smith.ged");
        // This changes application-wide Qt state, so it comes before the dialog is created and
        // must be undone for the tests that follow.
        FollowLanguageInQt(c.language);
        Translated t;
        QWidget owner;
        QString folderType, fileDate;
        whenModalShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                auto* details = dialog->findChild<QTreeView*>("treeView");
                ASSERT_NE(details, nullptr);
                dialog->setViewMode(QFileDialog::Detail);
                // Both entries are needed, the folder for its type word and the file for its date,
                // so one row is not enough.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return details->model()->rowCount(details->rootIndex()) > 1; }));
                QCoreApplication::processEvents();
                for (int row = 0; row < details->model()->rowCount(details->rootIndex()); ++row) {
                    const QModelIndex name = details->model()->index(row, 0, details->rootIndex());
                    // Rows are told apart by name, so the test does not depend on the sort order.
                    if (name.data().toString() == "Lettres")
                        folderType = name.siblingAtColumn(2).data().toString();
                    else
                        fileDate = name.siblingAtColumn(3).data().toString();
                }
                dialog->reject();
            },
            &owner);
        RunFileDialog(&owner, gedcomRequest(t.context, dir.path() + "/smith.ged"));
        // The locale is named outright, so the expected date does not depend on the language Qt is
        // following at this point.
        const QString expectedDate =
            QLocale(QString::fromLatin1(c.locale))
                .toString(QFileInfo(dir.path() + "/smith.ged").lastModified(),
                          QLocale::ShortFormat);
        FollowLanguageInQt("English (US)");
        EXPECT_EQ(folderType, c.folderWord) << c.language;
        EXPECT_EQ(fileDate, expectedDate) << c.language;
    }
}

// A folder the program keeps its own files in is made when the dialog asks for it, and the
// dialog opens there; any other missing start folder is left alone.
TEST(CommonDialogs, TheProgramsOwnStartFolderIsMadeFirst)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget owner;
    // Both rounds share one temporary folder but ask for different names. With make set, "Custom
    // Sections" is created and opened; without it, "Other" stays missing and the dialog opens in
    // the parent.
    for (const bool make : {true, false}) {
        FileDialogRequest request;
        request.save = true;
        request.startFolder = dir.path() + (make ? "/Custom Sections" : "/Other");
        request.makeStartFolder = make;
        QString folder;
        whenModalShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                folder = dialog->directory().absolutePath();
                dialog->reject();
            },
            &owner);
        EXPECT_EQ(RunFileDialog(&owner, request), "");
        EXPECT_EQ(QFileInfo(request.startFolder).isDir(), make);
        EXPECT_EQ(folder, make ? request.startFolder : dir.path());
    }
}

TEST(CommonDialogs, SaveDialogTakesATypedNameWithoutAskingToReplace)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + "/old.opt");
    Translated t;
    QWidget owner;
    whenModalShown<QFileDialog>(
        [](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // Selects the suggested "new.opt" so that the typed name replaces it instead of being
            // mixed into it.
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, "old.opt");
            accept(dialog);
        },
        &owner);
    // The overwrite question is left at its default here. old.opt exists, and no handler is
    // registered for a message box, so the name has to be accepted without one.
    const FileDialogRequest request{true, "Save Options Template As...",
                                    WindowsFilter("Option Template Files (*.opt)", "*.opt"),
                                    dir.path(), "new.opt"};
    EXPECT_EQ(RunFileDialog(&owner, request), dir.path() + "/old.opt");
}

TEST(CommonDialogs, ColourDialogKeepsCustomColoursOnlyOnOk)
{
    QWidget owner;
    CustomColours custom{};
    // Pure green reads the same in either byte order, so this slot says nothing about the order;
    // the RGBColor comparisons below cover that.
    custom[3] = 0x00FF00;
    QColor shownStart, shownCustom;
    whenModalShown<QColorDialog>(
        [&](QColorDialog* dialog) {
            shownStart = dialog->currentColor();
            // Qt keeps custom colours in a static list. Reading it while the dialog is open shows
            // that the caller's array was copied in beforehand.
            shownCustom = QColorDialog::customColor(3);
            QColorDialog::setCustomColor(0, QColor(1, 2, 3));
            // 51 is 0x33 and 204 is 0xCC, hence the expected #3333CC.
            dialog->setCurrentColor(QColor(51, 51, 204));
            dialog->accept();
        },
        &owner);
    EXPECT_EQ(ShowColor(&owner, ButtonHoverColor, custom), RGBColor("#3333CC"));
    EXPECT_EQ(shownStart, QColor(192, 255, 255));
    EXPECT_EQ(shownCustom, QColor(0, 255, 0));
    EXPECT_EQ(custom[0], RGBColor("#010203"));
    EXPECT_EQ(custom[3], 0x00FF00u);

    // On Cancel the starting colour comes back, and the red put into Qt's slot 5 must not reach
    // the caller's array.
    const CustomColours before = custom;
    whenModalShown<QColorDialog>(
        [](QColorDialog* dialog) {
            QColorDialog::setCustomColor(5, Qt::red);
            dialog->setCurrentColor(Qt::blue);
            dialog->reject();
        },
        &owner);
    EXPECT_EQ(ShowColor(&owner, 0x123456, custom), 0x123456u);
    EXPECT_EQ(custom, before);
}

TEST(CommonDialogs, FolderDialogsStartInTheGivenFolder)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    Translated t;
    // The ending is passed separately and joined on after translation, so it carries no mark of
    // its own. The media folder case passes a no-break space before the colon, and it must survive
    // unchanged.
    EXPECT_EQ(FolderRequest(FolderPurpose::WebFolder, "/w", ":", t.context).title,
              "FR:Select Web Folder:");
    const FolderDialogRequest media =
        FolderRequest(FolderPurpose::DefaultMediaFolder, "", QString(QChar(0xA0)) + ":", t.context);
    EXPECT_EQ(media.title, "FR:Select Default Media Folder\u00A0:");
    EXPECT_FALSE(media.newFolderButton);
    EXPECT_EQ(FolderRequest(FolderPurpose::OverrideFolder, "", ":", t.context).title,
              "FR:Select Folder for User and Application Files:");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget owner;
    bool readOnly = false;
    whenModalShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            readOnly = dialog->testOption(QFileDialog::ReadOnly);
            accept(dialog);
        },
        &owner);
    EXPECT_EQ(SelectMediaFolder(&owner, dir.path(), ":", t.context), dir.path());
    // The media folder request has newFolderButton false, and the dialog shows this as Qt's
    // ReadOnly option, which stops folders being created from it.
    EXPECT_TRUE(readOnly);

    whenModalShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, &owner);
    // A cancelled folder dialog is checked with isNull, which is stricter than comparing with an
    // empty text.
    EXPECT_TRUE(
        RunFolderDialog(&owner, FolderRequest(FolderPurpose::WebFolder, dir.path(), ":", t.context))
            .isNull());
}
// The window that asked for a file has the keyboard again when the dialog is gone, also after
// the dialog's own "replace?" box closed together with it.
TEST(CommonDialogs, TheAskingWindowIsActiveAgainAfterTheDialog)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + "/old.ged");
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // On a real display the window manager hands the keyboard over a moment later.
    const auto ownerActive = [&owner] {
        return QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; });
    };
    // Three ways to close: an existing name, which raises the replace question, a new name, and an
    // empty string, which stands for Cancel.
    for (const char* typed : {"old.ged", "new.ged", ""}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(ownerActive());
        FileDialogRequest request;
        request.save = true;
        request.confirmOverwrite = true;
        request.startFolder = dir.path();
        whenModalShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                if (!*typed) {
                    dialog->reject();
                    return;
                }
                // Registered before accept(), because accepting an existing name opens the
                // question from inside that call and waits there for the answer.
                whenModalShown<QMessageBox>(
                    [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, &owner);
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(name, typed);
                accept(dialog);
            },
            &owner);
        const QString chosen = RunFileDialog(&owner, request);
        EXPECT_EQ(chosen, *typed ? dir.path() + "/" + typed : QString());
        EXPECT_TRUE(ownerActive()) << QApplication::activeWindow();
    }
}
