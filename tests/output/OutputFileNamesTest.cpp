/*
 * Checks how MakeValidFilename cleans a report title: outer blanks, refused characters and letters
 * outside the code page go, and a title with nothing left gets a stock name.
 */
#include "output/OutputFileNames.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(OutputFileNames, NamesMadeFromTitles)
{
    RunContext context;
    const CodePage ansi(QStringLiteral("windows-1252"));
    ASSERT_TRUE(ansi.isValid());
    // The slash goes but the blanks around it stay, hence two.
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral("  Ancestors of \"Ana\" / Åsa  "), ansi),
              QStringLiteral("Ancestors of Ana  Åsa"));
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral("Łukasz Nowak"), ansi),
              QStringLiteral("ukasz Nowak")); // not in the code page: dropped
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral(" *?: <> "), ansi),
              QStringLiteral("Genealogy Report"));
}

} // namespace
} // namespace rw
