// Every window these tests shoot is checked for texts left in English and column heads cut
// short as well, in every interface language (ui/base/WindowChecks.h), as `make screenshots`
// checks every window: set before the tests' main reads the environment.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool TextsChecked = setenv("RW_CHECK_TEXTS", "1", 0) == 0;

} // namespace
