// The output's settings from the report options: the choices the back ends used to read from the
// options themselves, each made once here.
#include "report/layout/OutputSettingsFrom.h"
#include "report/options/ReportOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Checks how OutputSettingsFrom turns report options into output settings: which margins apply,
// what out-of-range numbers become and when a watermark is named. Each case fills a ReportOptions,
// converts it and compares the resulting fields, with no page layout or target involved.
TEST(OutputSettingsFrom, MirroredMarginsAreTheBindingOnes)
{
    ReportOptions options;
    options.MarginLeft = 0.5f;
    // The values all differ, so a margin taken from the wrong field would show.
    options.BindingInner = 1.25f;
    options.BindingOuter = 0.75f;
    options.BindingTop = 0.6f;
    options.BindingBottom = 0.2f;
    const PageSettings plain = OutputSettingsFrom(options).page;
    EXPECT_FALSE(plain.mirrorMargins);
    EXPECT_EQ(plain.marginLeft, 0.5f);

    options.AlternateBinding = 1;
    const PageSettings bound = OutputSettingsFrom(options).page;
    EXPECT_TRUE(bound.mirrorMargins);
    EXPECT_EQ(bound.marginLeft, 1.25f);
    EXPECT_EQ(bound.marginRight, 0.75f);
    EXPECT_EQ(bound.marginTop, 0.6f);
    EXPECT_EQ(bound.marginBottom, 0.2f);
}

// Values a settings file may hold outside what the program writes read as the defaults.
TEST(OutputSettingsFrom, OutOfRangeChoicesReadAsTheirDefaults)
{
    // The first two rows hold the ends of the accepted ranges, which pass unchanged: encoding 0 to
    // 2, HTML size 1 to 7, engine 0 or 1. The last two lie just outside and give 2, 3 and 1; a
    // font size of zero or less gives 10.
    const struct {
        qint16 encoding, htmlSize, engine;
        float fontSize;
        qint16 wantEncoding, wantHtmlSize, wantEngine;
        float wantFontSize;
    } cases[] = {
        {0, 1, 0, 12, 0, 1, 0, 12},
        {2, 7, 1, 9.5f, 2, 7, 1, 9.5f},
        {3, 0, 2, 0, 2, 3, 1, 10},
        {-1, 8, -1, -4, 2, 3, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        // Made anew for each row, so no value carries over from the one before.
        ReportOptions options;
        options.HTMLEncoding = c.encoding;
        options.HTMLFontSize = c.htmlSize;
        options.PDFEngine = c.engine;
        options.ReportFontSize = c.fontSize;
        const OutputSettings s = OutputSettingsFrom(options);
        EXPECT_EQ(s.site.encoding, c.wantEncoding);
        EXPECT_EQ(s.site.fontSize, c.wantHtmlSize);
        EXPECT_EQ(s.pdf.engine, c.wantEngine);
        EXPECT_EQ(s.fontSize, c.wantFontSize);
    }
}

TEST(OutputSettingsFrom, TheWatermarkIsNamedOnlyWhenAskedForAndThere)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("crest.jpg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes are no real picture, yet the file is named below: it has to exist, but its
    // content is not checked.
    file.write("jpeg");
    file.close();
    const struct {
        qint16 option;
        QString file;
        // The folder's own path exists too but is not a file, so it must not be named.
        bool named;
    } cases[] = {{0, picture, false},
                 {1, picture, true},
                 {1, folder.filePath(QStringLiteral("gone.jpg")), false},
                 {1, folder.path(), false},
                 {1, QString(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ReportOptions options;
        options.WatermarkOption = c.option;
        options.WatermarkFile = c.file;
        EXPECT_EQ(OutputSettingsFrom(options).watermark, c.named ? picture : QString());
    }
}

} // namespace
} // namespace rw
