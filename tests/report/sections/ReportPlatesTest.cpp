// The date of a media item as a plate's caption phrases it: read as the loader reads event
// dates, other calendars converted, phrased as a sentence date; nothing for what is no date.
#include "report/sections/ReportPlates.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(FormatMediaDate, MediaDatesArePhrasedAsSentenceDates)
{
    ReportPhrases phrases;
    phrases.setTables(
        ParseLanguageLines(
            ReadTextFileLines(
                QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/english_us.txt"), true)
                .lines)
            .tables,
        QStringLiteral("English (US)"));
    const ReportOptions options;
    RunContext run;
    const struct {
        const char* date;
        const char* phrase;
    } cases[] = {
        {"12 MAR 1850", "on 12 March 1850"},
        {"  ABT 1850 ", "about 1850"},
        {"BET 1850 AND 1860", "between 1850 and 1860"},
        {"@#DJULIAN@ 1 JAN 1700", "on 11 January 1700 (Julian calendar: 1 January 1700)"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMediaDate(QString::fromLatin1(c.date), options, phrases, run).toStdString(),
                  c.phrase)
            << c.date;
}

} // namespace
} // namespace rw
