// main() of every test binary. Each run gets private XDG folders, so tests never read or
// write the settings of the person running them, and Qt renders offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#ifdef RW_TEST_WIDGETS
#include "ui/base/X11Frames.h"

#include <QApplication>
using TestApplication = QApplication;
#elif defined(RW_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home; // mode 0700, removed at exit
    if (!home.isValid())
        return 2;
    const QByteArray root = QDir(home.path()).absolutePath().toLocal8Bit();
    for (const char* sub : {"runtime", "config", "data", "cache", "docs"})
        QDir(home.path()).mkpath(sub);
    // Qt refuses a runtime folder that others can read.
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/docs").constData(), 1);
    setenv("HOME", root.constData(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // RW_OFFSCREEN_SCREEN ("1024x768") gives the offscreen platform a screen of that size in
    // place of its own 800x600: the tests and their pictures see what a user of a small laptop
    // screen sees. Every test gets 1024x768 from its ctest properties (cmake/RwTargets.cmake);
    // a test binary run by hand without it keeps Qt's 800x600.
    if (const QStringList size = qEnvironmentVariable("RW_OFFSCREEN_SCREEN").split(u'x');
        size.size() == 2 && qstrcmp(getenv("QT_QPA_PLATFORM"), "offscreen") == 0) {
        const QString config = home.filePath(QStringLiteral("offscreen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral(
                           R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
                "screens": [{"name": "OffscreenScreen", "x": 0, "y": 0, "width": %1, "height": %2,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(size[0].toInt())
                           .arg(size[1].toInt())
                           .toUtf8()) < 0)
            return 2;
        file.close();
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.toLocal8Bit()).constData(), 1);
    }
    // scripts/window-frames.sh runs the window tests on a real X display with a window manager.
    if (const char* platform = getenv("RW_TEST_PLATFORM"))
        setenv("QT_QPA_PLATFORM", platform, 1);
#ifdef RW_TEST_WIDGETS
    // Every window a test shows must have its controls in the English layout file, and must lay
    // out in every interface language too (RW_CHECK_LANGUAGES="Deutsch Finnish" checks only
    // those, RW_CHECK_LANGUAGES= none).
    setenv("RW_LAYOUT_FILE", RW_ENGLISH_LAYOUT_FILE, 0);
    setenv("RW_CHECK_LANGUAGES", "all", 0);
#endif

    TestApplication app(argc, argv);
#ifdef RW_TEST_WIDGETS
    rw::KeepPlacesWhileFraming(app);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
