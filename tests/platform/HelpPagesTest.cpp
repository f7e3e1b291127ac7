// The help pages of a folder: the context numbers a page's head names, the page each number
// opens (its own "<context>.html", the page naming it, else the contents), and a page that
// names no number or a malformed list.
#include "platform/HelpPages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

void WritePage(const QTemporaryDir& dir, const char* name, const QByteArray& head)
{
    QFile page(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html>\n<html><head>" + head +
               "<title>t</title></head><body></body></html>\n");
}

TEST(HelpPages, ReadsTheContextNumbersOfAPagesHead)
{
    struct Case {
        const char* head;
        QList<int> contexts;
    };
    const Case cases[] = {
        {R"(<meta name="help-contexts" content="20200 18900">)", {20200, 18900}},
        {R"(<META NAME="help-contexts"   content=" 34200 ">)", {34200}},
        {R"(<meta name="help-contexts" content="">)", {}},
        {R"(<meta name="help-contexts" content="12a">)", {}}, // not a list of numbers
        {R"(<meta name="description" content="20200">)", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpPageContexts(QString::fromLatin1(c.head)), c.contexts) << c.head;
}

TEST(HelpPages, AContextOpensItsOwnPageThePageNamingItOrTheContents)
{
    QTemporaryDir dir;
    WritePage(dir, "index.html", {});
    WritePage(dir, "events.html", R"(<meta name="help-contexts" content="20200 18900">)");
    WritePage(dir, "more-events.html", R"(<meta name="help-contexts" content="20200 21900">)");
    WritePage(dir, "23000.html", {});
    WritePage(dir, "notes.txt", R"(<meta name="help-contexts" content="19100">)");

    struct Case {
        int context;
        const char* page;
    };
    const Case cases[] = {
        {20200, "events.html"}, // named twice: the first page by name
        {18900, "events.html"}, {21900, "more-events.html"},
        {23000, "23000.html"}, // a page of its own number
        {19100, "index.html"}, // only pages count
        {34600, "index.html"}, // named by no page
        {0, "index.html"},     // the contents
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpPageFor(dir.path(), c.context), dir.filePath(QString::fromLatin1(c.page)))
            << c.context;
    EXPECT_EQ(HelpContextPages(dir.path()).size(), 3u);
}

} // namespace
} // namespace rw
