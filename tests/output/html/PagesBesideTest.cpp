// Pages made beside the site against the same pages written by the site itself: the folder,
// its manifest included, must come out byte for byte the same; a page that fails fails the site.
#include "output/html/PagesBeside.h"

#include "output/OutputTarget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace rw {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture file for the site to copy.
bool WriteButton(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("GIF89a") == 6;
}

// Page k: lines of every kind HTMLWrite converts, some pages long enough to pass the size at
// which the site hands a page over in pieces.
void WritePage(HtmlSite& site, int k)
{
    site.HTMLOpenFile(QStringLiteral("page%1.htm").arg(k));
    site.HTMLGeneralHeader(QStringLiteral("Page %1").arg(k));
    const int lines = k % 50 == 7 ? 40000 : 1 + k % 9;
    for (int i = 0; i < lines; ++i)
        site.HTMLWrite(QStringLiteral("<p>%1 \u0141\u00F3d\u017A\u00A0\U0001F333 a\r\n   b</p>")
                           .arg(k * 1000 + i));
    site.HTMLAddBookmark(QStringLiteral("M%1").arg(k));
    site.HTMLGeneralFooter();
    site.HTMLCloseFile();
}

// A site in folder, its pages in encoding.
std::unique_ptr<HtmlSite> OpenSite(const QString& folder, qint16 encoding)
{
    HtmlSiteOptions options;
    options.encoding = encoding;
    options.fontSize = 4;
    QDir().mkpath(folder);
    return std::make_unique<HtmlSite>(folder, options);
}

// The names of pages 1 to count.
QStringList PageNames(int count)
{
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("page%1.htm").arg(k);
    return names;
}

// The folder's files by name, with their bytes.
QMap<QString, QByteArray> Folder(const QString& path)
{
    QMap<QString, QByteArray> files;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ReadAll(dir.filePath(name)));
    return files;
}

void ExpectSameFolder(const QMap<QString, QByteArray>& made,
                      const QMap<QString, QByteArray>& direct, qint16 encoding, unsigned helpers)
{
    EXPECT_EQ(made.keys(), direct.keys()) << encoding << " " << helpers;
    for (auto it = direct.begin(); it != direct.end(); ++it)
        EXPECT_TRUE(made.value(it.key()) == it.value())
            << it.key().toStdString() << " differs, encoding " << encoding << ", " << helpers
            << " helpers";
}

// Pages made beside the site while it writes pages of its own and copies a file, asked for by
// the site's thread or by a feeder: the folder, its manifest included, is the folder of the pages
// written one after the other.
TEST(PagesBeside, PagesWrittenBesideAreThoseTheSiteWrites)
{
    QTemporaryDir dir;
    const QString copied = dir.filePath(QStringLiteral("button.gif"));
    ASSERT_TRUE(WriteButton(copied));
    static constexpr int Count = 120;
    // helpers 0: every page written by the site itself.
    auto site = [&](const QString& folder, qint16 encoding, unsigned helpers, bool fed) {
        const auto made = OpenSite(folder, encoding);
        HtmlSite& site = *made;
        site.HTMLIndentLevel = 1;
        WritePage(site, 0);
        if (helpers == 0) {
            for (int k = 1; k <= Count; ++k)
                WritePage(site, k);
        } else {
            PagesBeside& pages = site.makeBeside(PageNames(Count), helpers);
            const auto ask = [](PagesBeside& asked) {
                for (int k = 1; k <= Count; ++k)
                    asked.make([k](HtmlSite& page, unsigned) { WritePage(page, k); });
            };
            if (fed)
                pages.feedFrom(ask);
            else
                ask(pages);
        }
        // The site goes on while the pages are made.
        site.copyInto(copied, QStringLiteral("copy.gif"));
        WritePage(site, Count + 1);
        site.finish(true);
        return Folder(folder);
    };
    for (const qint16 encoding : {0, 2}) {
        const QString at = QString::number(encoding);
        const auto direct = site(dir.filePath(at + QStringLiteral("direct")), encoding, 0, false);
        ASSERT_EQ(direct.size(), Count + 2 + 2); // the pages, the copy, the manifest
        for (const unsigned helpers : {1u, 3u}) {
            for (const bool fed : {false, true}) {
                SCOPED_TRACE(fed ? "fed" : "asked");
                const auto beside =
                    site(dir.filePath(at + QStringLiteral("beside") + QString::number(helpers) +
                                      (fed ? QStringLiteral("fed") : QString())),
                         encoding, helpers, fed);
                ExpectSameFolder(beside, direct, encoding, helpers);
            }
        }
    }
}

// A lone request (a large chart page asked for long before the pages after it) is begun at once,
// not when more requests come or the site is finished.
TEST(PagesBeside, ALoneRequestBeginsAtOnce)
{
    QTemporaryDir dir;
    const auto made = OpenSite(dir.path(), 2);
    HtmlSite& site = *made;
    PagesBeside& pages = site.makeBeside(PageNames(2), 3);
    std::promise<void> begun[2];
    for (int k = 1; k <= 2; ++k) {
        std::promise<void>& mine = begun[k - 1];
        pages.make([k, &mine](HtmlSite& page, unsigned) {
            mine.set_value();
            WritePage(page, k);
        });
        EXPECT_EQ(mine.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready)
            << k;
    }
    site.finish(true);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("page2.htm"))));
}

// A request that fails, or a feeder that fails before it asks for page 50: the site's finish
// says so and takes the site away, files and manifest. Where both fail, the earlier is told.
TEST(PagesBeside, AFailedPageFailsTheSite)
{
    enum class Fails { Request, Feeder, RequestBeforeFeeder };
    for (const Fails fails : {Fails::Request, Fails::Feeder, Fails::RequestBeforeFeeder}) {
        SCOPED_TRACE(int(fails));
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("site"));
        const QString replaced = dir.filePath(QStringLiteral("site.new"));
        QDir().mkpath(replaced);
        const int failing = fails == Fails::RequestBeforeFeeder ? 40 : 50;
        const QString told = QStringLiteral("no page %1").arg(failing);
        bool lost = false;
        {
            HtmlSite site(replaced, HtmlSiteOptions{});
            WritePage(site, 0);
            PagesBeside& pages = site.makeBeside(PageNames(200), 3);
            const auto ask = [fails](PagesBeside& asked) {
                for (int k = 1; k <= 200; ++k) {
                    if (k == 50 && fails != Fails::Request)
                        throw OutputLost(PathFileAccessError, QStringLiteral("no page 50"));
                    asked.make([k, fails](HtmlSite& page, unsigned) {
                        if ((k == 50 && fails == Fails::Request) ||
                            (k == 40 && fails == Fails::RequestBeforeFeeder))
                            throw OutputLost(PathFileAccessError,
                                             QStringLiteral("no page %1").arg(k));
                        WritePage(page, k);
                    });
                }
            };
            try {
                if (fails == Fails::Request)
                    ask(pages);
                else
                    pages.feedFrom(ask);
                site.finish(true);
            } catch (const OutputLost& error) {
                lost = error.description().contains(told);
                EXPECT_TRUE(lost) << error.description().toStdString();
            }
        }
        EXPECT_TRUE(lost);
        EXPECT_TRUE(QDir(replaced).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << QDir(replaced).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// A page begun here and finished beside reads as the page finished here and ended by the next
// page's beginning: its head, its bookmarks (written once), its indent and open paragraph carried
// over, in each encoding; a page already on its way to its file is not handed over.
TEST(PagesBeside, APageFinishedBesideIsThePageFinishedHere)
{
    QTemporaryDir dir;
    const auto rest = [](HtmlSite& page, unsigned) {
        page.HTMLAddBookmark(QStringLiteral("M1")); // written before the hand-over
        page.HTMLAddBookmark(QStringLiteral("M2"));
        page.HTMLWrite(QStringLiteral("<p>the rest \u0141\u00F3d\u017A\u00A0</p>"));
    };
    auto site = [&](const QString& folder, qint16 encoding, bool beside, int headLines) {
        const auto made = OpenSite(folder, encoding);
        HtmlSite& site = *made;
        WritePage(site, 0);
        site.HTMLOpenFile(QStringLiteral("page1.htm"));
        site.HTMLGeneralHeader(QStringLiteral("Page 1"));
        site.HTMLIndentLevel = 2;
        for (int i = 0; i < headLines; ++i)
            site.HTMLWrite(QStringLiteral("<p>head %1").arg(i));
        site.HTMLParaOpen = true;
        site.HTMLAddBookmark(QStringLiteral("M1"));
        const bool handed = beside && site.finishPageBeside(rest, 2);
        EXPECT_EQ(handed, beside && headLines < 1000) << headLines;
        if (!handed) {
            rest(site, 0);
            site.HTMLGeneralFooter();
            site.HTMLCloseFile();
        }
        EXPECT_FALSE(site.HTMLParaOpen);
        WritePage(site, 2);
        site.finish(true);
        return Folder(folder);
    };
    for (const qint16 encoding : {0, 1, 2}) {
        for (const int headLines : {3, 100000}) {
            const QString at = QString::number(encoding) + u'-' + QString::number(headLines);
            const auto here =
                site(dir.filePath(at + QStringLiteral("here")), encoding, false, headLines);
            ASSERT_EQ(here.size(), 3 + 1);
            ExpectSameFolder(
                site(dir.filePath(at + QStringLiteral("beside")), encoding, true, headLines), here,
                encoding, 2);
        }
    }
}

// A site given up while its feeder still asks (and waits for room): the feeder stops, no page of
// it is left, and giving up does not wait for the pages it would have asked for.
TEST(PagesBeside, ASiteGivenUpStopsItsFeeder)
{
    QTemporaryDir dir;
    const QString replaced = dir.filePath(QStringLiteral("site.new"));
    QDir().mkpath(replaced);
    std::atomic<int> asked{0};
    {
        HtmlSite site(replaced, HtmlSiteOptions{});
        WritePage(site, 0);
        PagesBeside& pages = site.makeBeside(PageNames(100000), 1);
        pages.feedFrom([&asked](PagesBeside& feeding) {
            for (int k = 1; k <= 100000 && !feeding.stopping(); ++k) {
                feeding.make([k](HtmlSite& page, unsigned) { WritePage(page, k); });
                ++asked;
            }
        });
        while (asked < 100)
            std::this_thread::yield();
        site.finish(false);
    }
    EXPECT_LT(asked.load(), 100000);
    EXPECT_TRUE(QDir(replaced).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(replaced).entryList(QDir::Files | QDir::Hidden).size();
}

} // namespace
} // namespace rw
