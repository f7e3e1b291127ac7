// Tests that read the outside test data or run the outside checkers begin with one of these
// lines. A checkout without those folders beside it (RW_SHARED_DIR at configure time names
// another place) then skips them with a line naming the folder looked in, instead of failing.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "support/TestPaths.h"

namespace rw::test {

// Empty when `folder` is there; otherwise the reason a test that needs it skips.
std::string MissingOutsideFolder(const QString& folder);

} // namespace rw::test

#define RW_SKIP_WITHOUT_FOLDER(folder)                                                             \
    if (const std::string rwMissing = rw::test::MissingOutsideFolder(folder); rwMissing.empty()) { \
    } else                                                                                         \
        GTEST_SKIP() << rwMissing

#define RW_NEEDS_TESTDATA() RW_SKIP_WITHOUT_FOLDER(rw::test::TestdataPath())
#define RW_NEEDS_TOOLS() RW_SKIP_WITHOUT_FOLDER(rw::test::ToolPath())
