// Every window disabled while the recovery save writes, and each given back its own state.
#include "ui/weave/base/Drawing.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Drawing, EveryWindowIsDisabledAndGivenBackAsItWas)
{
    QWidget a, b;
    b.setEnabled(false); // the editor under the embedded report window
    WindowsEnabler enabler;
    enabler.AllFormsEnable(false);
    EXPECT_FALSE(a.isEnabled() || b.isEnabled());
    enabler.AllFormsEnable(true);
    EXPECT_TRUE(a.isEnabled());
    EXPECT_FALSE(b.isEnabled());
}

} // namespace
} // namespace rw
