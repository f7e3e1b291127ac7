/*
 * Checks that a ProgramError keeps its number and description, and also the source line where it
 * was built.
 */
#include "core/ProgramError.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(ProgramError, CarriesNumberDescriptionAndLine)
{
    // Holds only while the error is constructed on the very next line.
    const int line = __LINE__ + 1;
    const ProgramError error(DiskFullError, QStringLiteral("Disk full – Überlauf"));
    EXPECT_EQ(error.number(), 61);
    EXPECT_EQ(error.description(), QStringLiteral("Disk full – Überlauf"));
    EXPECT_EQ(error.line(), line);
    EXPECT_STREQ(error.what(), "Disk full – Überlauf");
}

} // namespace
} // namespace rw
