#include "platform/LargeMemory.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// The kernel writes every mode and brackets the chosen one; only "defer" and "never" leave a
// fault on an asked-for region free of compaction.
TEST(LargeMemory, HugePagesAreAskedForOnlyWhereNoFaultWaitsForThem)
{
    const struct {
        const char* setting;
        bool asked;
    } cases[] = {
        {"always defer defer+madvise [madvise] never\n", false},
        {"[always] defer defer+madvise madvise never\n", false},
        {"always defer [defer+madvise] madvise never\n", false},
        {"always [defer] defer+madvise madvise never\n", true},
        {"always defer defer+madvise madvise [never]\n", true},
        {"", false}, // no such file: a kernel without transparent huge pages
    };
    for (const auto& c : cases)
        EXPECT_EQ(HugePagesAskedWithoutStall(c.setting), c.asked) << c.setting;
}

} // namespace
} // namespace rw
