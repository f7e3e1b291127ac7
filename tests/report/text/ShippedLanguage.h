// A shipped report language loaded as a report loads it.
#pragma once

#include "core/RunContext.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw::testing {

// The shipped language of a name; a notice fails the test, for a shipped file lacks nothing.
inline ReportPhrases ShippedLanguage(const QString& name)
{
    RunContext run;
    LanguageLoadServices services;
    services.commonFolder = rw::test::SourceDataPath();
    services.notice = [&](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    LanguageLoader loader(run.errorReporter(), services);
    ReportPhrases phrases;
    phrases.setReportLanguage(name);
    loader.LoadLangTexts(phrases);
    return phrases;
}

} // namespace rw::testing
