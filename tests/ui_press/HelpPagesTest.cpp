// The report program's help pages: every context number its windows pass opens a page of its
// own (not the contents), every link of the pages leads to a page that exists, and every Help
// button that the window tests of this program press asks for a context that has its page.
#include "platform/HelpPages.h"
#include "press/PreferencesTable.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/base/ImportOptionsForm.h"
#include "ui/base/InterfaceLanguageForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace rw {
namespace {

QString HelpFolder()
{
    return test::SourceDataPath("/help");
}

QString Contents()
{
    return QDir(HelpFolder()).filePath(QStringLiteral("index.html"));
}

QString ReadPage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every context asked for by the window tests of this program has a page of its own.
class HelpContextsHavePages : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (const int context : HelpContextsAsked())
            if (context != 0) {
                EXPECT_NE(HelpPageFor(HelpFolder(), context), Contents())
                    << "help context " << context << " has no page of the report program's help";
            }
    }
};
const auto* const Registered = ::testing::AddGlobalTestEnvironment(new HelpContextsHavePages);

TEST(ReportHelpPages, EveryWindowAndPreferencesPanelOpensAPageOfItsOwn)
{
    ASSERT_TRUE(QFileInfo(Contents()).isFile());
    std::vector<int> contexts = {10000, 17400, InterfaceLanguageForm::ReportProgramHelpContext};
    for (const int page : ImportOptionsForm::HelpContexts)
        contexts.push_back(page);
    for (int panel = 0; panel < PrefPanelCount; ++panel)
        contexts.push_back(PrefPanelHelpTopic(panel));
    QStringList pages;
    for (const int context : contexts) {
        const QString page = HelpPageFor(HelpFolder(), context);
        EXPECT_NE(page, Contents()) << context;
        pages << page;
    }
    // A panel's page is its own: no two panels share one.
    for (int panel = 0; panel < PrefPanelCount; ++panel) {
        const QString page = HelpPageFor(HelpFolder(), PrefPanelHelpTopic(panel));
        EXPECT_EQ(pages.count(page), 1) << PrefPanelName(panel);
        EXPECT_TRUE(
            ReadPage(page).contains(QString::fromLatin1(PrefPanelName(panel)).toHtmlEscaped()))
            << PrefPanelName(panel);
    }
}

TEST(ReportHelpPages, EveryLinkLeadsToAPageThatExists)
{
    const QDir folder(HelpFolder());
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"#]+)")re"));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 30);
    QStringList linked;
    for (const QString& name : pages) {
        const QString html = ReadPage(folder.filePath(name));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << name.toStdString();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (!QUrl(target).scheme().isEmpty())
                continue;
            EXPECT_TRUE(folder.exists(target))
                << name.toStdString() << " -> " << target.toStdString();
            linked << target;
        }
    }
    // The contents reach every page.
    for (const QString& name : pages) {
        if (name != QLatin1String("index.html")) {
            EXPECT_TRUE(linked.contains(name)) << name.toStdString() << " is in no list";
        }
    }
}

} // namespace
} // namespace rw
