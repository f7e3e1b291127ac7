// The editor's help pages: every context number the editor's windows pass opens a page of its
// own (not the contents), every link of the pages leads to a page and a place that exist, each
// page reads in a browser window (one screenshot per page), and every Help button that the
// window tests of this program press asks for a context that has its page.
#include "WeaveTestSupport.h"

#include "platform/HelpPages.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/media/MapWindow.h"
#include "ui/weave/media/MediaPickers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace rw::testing {
namespace {

QString ReadPage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help contexts of the editor's windows, by window.
const std::pair<const char*, std::vector<int>> EditorContexts[] = {
    {"family tree", {34600, 31600}},
    {"projects", {28800, 30800, 31800, 23100, 26900}},
    {"events", {20200, 18900, 21900, 23700}},
    {"date and age, coordinates", {20100, 23000}},
    {"names, aliases, associates", {19000, 21500, 21600, 19700, 21700, 19800}},
    {"sources", {22100, 22200, 20300, 19300, 20400}},
    {"citations and repositories", {19900, 19200, 19400, 22300, 27300, 27400}},
    {"notes", {19100, 19600, 21800}},
    {"places", {21300, 22500, 22900, 19500}},
    {"map", {34200, 34300}},
    {"submitters and header", {23300, 23500, 25500, 23400, 23600, 28300}},
    {"finder and views", {20500, 22800, 20800, 31900, 32000, 27700, 30500, 27900}},
    {"media", {22000, 20600, 20000, 22600, 22400, 28400}},
    {"checks of people", {25700, 25800, 27200, 29200, 30900, 31000, 34400}},
    {"checks of records", {25900, 33700, 26000, 33800, 33900, 27000, 30700, 30600, 27100}},
    {"branches", {29400, 29500, 31300}},
    {"merge", {32600, 32700, 32800, 32900, 33300}},
    {"preferences",
     {29300, 25000, 31200, 30400, 28000, 34100, 26800, 33000, 31500, 26100, 30300, 34500}},
};

// Every context asked for by the window tests of this program has a page of the editor's help.
class HelpContextsHavePages : public ::testing::Environment {
public:
    void TearDown() override
    {
        const QString contents = QDir(EditorHelpFolder()).filePath(QStringLiteral("index.html"));
        for (const int context : HelpContextsAsked()) {
            if (context != 0) {
                EXPECT_NE(HelpPageFor(EditorHelpFolder(), context), contents)
                    << "help context " << context << " has no page of the editor's help";
            }
        }
    }
};
const auto* const Registered = ::testing::AddGlobalTestEnvironment(new HelpContextsHavePages);

class HelpPagesTest : public WeaveTest {};

TEST_F(HelpPagesTest, EveryContextOfTheEditorsWindowsOpensAPageOfItsOwn)
{
    const QString folder = EditorHelpFolder();
    const QString contents = QDir(folder).filePath(QStringLiteral("index.html"));
    ASSERT_TRUE(QFileInfo(contents).isFile()) << contents.toStdString();
    EXPECT_EQ(HelpPageFor(folder, 0), contents);
    for (const auto& [windows, contexts] : EditorContexts)
        for (const int context : contexts) {
            const QString page = HelpPageFor(folder, context);
            EXPECT_NE(page, contents) << windows << ": " << context;
            EXPECT_TRUE(ReadPage(page).contains(QStringLiteral("<h2 id=")))
                << windows << ": " << context;
        }
}

TEST_F(HelpPagesTest, EveryLinkLeadsToAPageAndAPlaceThatExist)
{
    const QDir folder(EditorHelpFolder());
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"]+)")re"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 10);
    QStringList linked;
    for (const QString& name : pages) {
        const QString html = ReadPage(folder.filePath(name));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>Rootweave: "))) << name.toStdString();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QUrl target(it.next().captured(1));
            if (!target.scheme().isEmpty())
                continue; // a web address
            const QString file = target.path().isEmpty() ? name : target.path();
            linked << file;
            ASSERT_TRUE(folder.exists(file))
                << name.toStdString() << " links " << file.toStdString();
            if (target.hasFragment()) {
                EXPECT_TRUE(ReadPage(folder.filePath(file))
                                .contains(QStringLiteral("id=\"%1\"").arg(target.fragment())))
                    << name.toStdString() << " links " << target.toString().toStdString();
            }
        }
    }
    // The contents reach every page.
    for (const QString& name : pages)
        if (name != u"index.html") {
            EXPECT_TRUE(linked.contains(name)) << name.toStdString() << " is linked from nowhere";
        }
}

TEST_F(HelpPagesTest, EachPageReadsInABrowserWindow)
{
    const QDir folder(EditorHelpFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QTextBrowser browser;
        browser.setObjectName(QStringLiteral("HelpPage"));
        browser.setSearchPaths({folder.path()});
        browser.setSource(QUrl::fromLocalFile(folder.filePath(name)));
        browser.resize(900, 700);
        browser.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(browser.toPlainText().trimmed().isEmpty()) << name.toStdString();
        EXPECT_EQ(ShootWindow(&browser, QStringLiteral("Help-") + QFileInfo(name).baseName())
                      .join(u'\n')
                      .toStdString(),
                  "");
    }
}

// The Help buttons of the map window, the coordinate finder and the media file chooser, and
// Help > Contents of the main window, each open their page.
TEST_F(HelpPagesTest, HelpButtonsOpenTheirPages)
{
    startEditor();
    MapWindowSetup setup;
    setup.latitude = QStringLiteral("N51.5");
    setup.longitude = QStringLiteral("W0.12");
    setup.servers[0].urlTemplate = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    setup.servers[0].limits.timeoutMs = 200;
    for (const MapMode mode : {MapMode::PlaceMap, MapMode::Finder}) {
        setup.mode = mode;
        MapWindow map(*windows, window.get(), setup);
        map.showModeless();
        map.findChild<QPushButton*>(QStringLiteral("HelpCommand"))->click();
        map.cancelDialog();
    }
    NewMediaWindow chooser(*windows, window.get(), dir.filePath("gone.jpg"));
    chooser.findChild<QPushButton*>(QStringLiteral("HelpCommand"))->click();
    window->commands().action(QStringLiteral("menuHelpContents"))->trigger();
    EXPECT_EQ(desktop.calls.filter(QStringLiteral("help ")),
              QStringList({"help 34200", "help 34300", "help 22400", "help 0"}));
    const QString folder = EditorHelpFolder();
    EXPECT_TRUE(HelpPageFor(folder, 34200).endsWith(QStringLiteral("/maps.html")));
    EXPECT_TRUE(HelpPageFor(folder, 22400).endsWith(QStringLiteral("/media.html")));
}

} // namespace
} // namespace rw::testing
