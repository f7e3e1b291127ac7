// Where a test binary finds the checkout's files, the outside test data and the programs it
// runs. The folders are set once for the build in a generated source, so that no test's compile
// line carries a path of one checkout (their objects are then shared between checkouts).
#pragma once

#include <QString>

namespace rw::test {

// Each returns its folder or file with `tail` appended ("/gedcom/x.ged"), or itself if empty.
QString FixturePath(const char* tail = "");    // tests/fixtures
QString TestdataPath(const char* tail = "");   // the outside test data
QString ToolPath(const char* tail = "");       // the outside checkers
QString SourceDataPath(const char* tail = ""); // the checkout's data folder
QString SourceTreePath(const char* tail = ""); // the checkout
QString ScriptPath(const char* tail = "");     // the checkout's scripts
QString CliProgramPath();                      // the built rwcli
QString ScrivletProgramPath();                 // the built scrivlet

} // namespace rw::test
