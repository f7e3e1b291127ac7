// The phrase tables of the shipped English (US) report language file, for tests that write
// report text without going through the language loader. Read once per test program and
// never changed after; a test that wants other phrases copies them.
#pragma once

#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "support/TestPaths.h"

#include <QString>

namespace rw::testing {

inline const LanguageTables& EnglishReportTables()
{
    static const LanguageTables tables =
        ParseLanguageLines(
            ReadTextFileLines(rw::test::SourceDataPath("/Languages/Reports/english_us.txt"), true)
                .lines)
            .tables;
    return tables;
}

} // namespace rw::testing
