// What the editor's window tests share: an editor started in a private folder from a fresh
// settings store, a recording desktop, and waiting for the window's work on its worker thread.
#pragma once

#include "../core/RecordingShell.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/Sanitizers.h"
#include "support/TestPaths.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "platform/Registry.h"
#include "store/ChangeTests.h"
#include "ui/base/Form.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/main/LoadRunner.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace rw::testing {

// Why a test that loads on the worker thread is left out under ThreadSanitizer: the worker waits
// for the window's thread through Qt's queued connections, whose waits are built without it.
inline constexpr const char* WorkerWaitsUnseen =
    "the worker waits for the window through Qt's queued connections, built without "
    "ThreadSanitizer";

class WeaveTest : public ::testing::Test {
protected:
    // Each test starts from an editor that never ran: its settings file, data folders and
    // projects root are the test's own, so what one test's editor saves is not the next one's.
    WeaveTest()
    {
        run.setTextLookup(lookedUp);
        EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
        for (const auto& [name, folder] : OwnFolders) {
            saved_.emplace_back(name, qgetenv(name));
            QDir().mkpath(dir.filePath(QString::fromLatin1(folder)));
            qputenv(name, dir.filePath(QString::fromLatin1(folder)).toLocal8Bit());
        }
    }
    ~WeaveTest() override
    {
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
    }

    // dialogs: the openers of the record dialogs that other dialogs open, filled by the window
    // and the test (none: those dialogs are not available).
    void startEditor(const QStringList& commandLine = {}, RecordDialogOpeners* dialogs = nullptr)
    {
        window.reset();
        editor = std::make_unique<EditorContext>(run, registry);
        // A look at the windows in another language phrases dates in it, as a switch does.
        lookedUp.followLanguage([this] {
            if (!editor)
                return;
            editor->display.refreshWords();
            ResetPrettyDates(editor->store);
        });
        RunEditorStartUp(*editor, dir.path(), commandLine);
        windows = std::make_unique<EditorWindows>(EditorWindows{*editor, forms, desktop, dialogs});
        window = std::make_unique<WeaveMainWindow>(*windows);
        // The test's windows are the main window's, as the program's menus are given them.
        windows->mainWindow = window->windows().mainWindow;
        shell = std::make_unique<ThreadedShell>(recording, shellCalls);
        run.setShell(*shell);
    }
    // Shows the window at the given inner size of its layout area.
    void showAt(int width, int height)
    {
        window->show();
        QCoreApplication::processEvents();
        WaitForFrame(*window);
        const QWidget* area = window->findChild<QWidget*>("MainArea");
        for (int tries = 0; tries < 5 && area->size() != QSize(width, height); ++tries) {
            window->resize(window->size() + QSize(width, height) - window->centralWidget()->size());
            QCoreApplication::processEvents();
            WaitForFrame(*window);
        }
        ASSERT_EQ(area->size(), QSize(width, height));
    }
    // Waits for the window's load to end; its result.
    LoadResult waitForLoad(QSignalSpy& finished)
    {
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(30000));
        }
        return finished.isEmpty() ? LoadResult::Stopped
                                  : finished.takeFirst().at(0).value<LoadResult>();
    }
    // Opens a copy of a file of tests/fixtures in the window (a GEDCOM file is imported into a
    // new project of its name); the load's result.
    LoadResult openFixture(const char* relativePath)
    {
        QFile fixture(rw::test::FixturePath("/") + QString::fromLatin1(relativePath));
        EXPECT_TRUE(fixture.open(QIODevice::ReadOnly)) << relativePath;
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        window->openFile(writeFile(QFileInfo(fixture.fileName()).fileName(), fixture.readAll()));
        return waitForLoad(finished);
    }
    // Reads a GEDCOM file into the editor's store, as an import does.
    bool readGedcom(const QString& path)
    {
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        return reader.ReadGEDCOMFile(path);
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static constexpr std::pair<const char*, const char*> OwnFolders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_DOCUMENTS_DIR", "home/Documents"}};
    QTemporaryDir dir;
    std::vector<std::pair<const char*, QByteArray>> saved_;
    LookedUpTexts lookedUp; // before the run, which looks texts up through it
    RunContext run;
    Registry registry{dir.filePath("registry.ini")};
    std::unique_ptr<EditorContext> editor;
    FormRegistry forms;
    RecordingDesktopServices desktop;
    rw::test::RecordingShell recording;
    JobRunner shellCalls; // carries the recording shell's calls to the window's thread
    std::unique_ptr<EditorWindows> windows;
    std::unique_ptr<WeaveMainWindow> window;
    std::unique_ptr<ThreadedShell> shell;
};

inline const QByteArray FamilyGedcom =
    "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Eva /Berg/\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n0 TRLR\r\n";

} // namespace rw::testing
