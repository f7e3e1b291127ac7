#include "output/OutputFileNames.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(OutputFileNames, ValidFileNames)
{
    struct Case {
        QString name;
        bool valid;
    };
    const Case cases[] = {
        {QString(), false},
        {QStringLiteral("Berg family"), true},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("what?"), false},
        {QStringLiteral("Smith") + NameStopMark, true}, // only the maker removes the mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidFilename(c.name), c.valid) << c.name.toStdString();
}

TEST(OutputFileNames, NamesMadeFromTitles)
{
    RunContext context;
    const CodePage ansi(QStringLiteral("windows-1252"));
    ASSERT_TRUE(ansi.isValid());
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral("  Ancestors of \"Ana\" / Åsa  "), ansi),
              QStringLiteral("Ancestors of Ana  Åsa"));
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral("Łukasz Nowak"), ansi),
              QStringLiteral("ukasz Nowak")); // not in the code page: dropped
    EXPECT_EQ(MakeValidFilename(context, QStringLiteral(" *?: <> "), ansi),
              QStringLiteral("Genealogy Report"));
}

} // namespace
} // namespace rw
