// The control states as one table of editor states.
#include "textedit/ControlStates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rw::textedit::test {
namespace {

// Keys the settings by control name so a test can look up a single control. A name listed twice
// would collapse into its last state, so size() on the result counts distinct names.
std::map<std::string, ControlState> ByName(const std::vector<ControlSetting>& settings)
{
    std::map<std::string, ControlState> states;
    for (const ControlSetting& s : settings)
        states[s.name] = s.state;
    return states;
}

TEST(ControlStates, OffTurnsEverythingButExitOffAndOnFollowsTheState)
{
    // ControlsOff takes no inputs, so its table is the same whatever the editor holds. ExitBut
    // must be missing from it altogether, not merely listed as Unchanged.
    const auto off = ByName(ControlsOff());
    EXPECT_EQ(off.size(), 61u);
    EXPECT_EQ(off.at("OpenBut"), ControlState::Disabled);
    EXPECT_EQ(off.count("ExitBut"), 0u);

    constexpr ControlState E = ControlState::Enabled, D = ControlState::Disabled,
                           U = ControlState::Unchanged;
    struct Case {
        const char* what;
        ControlInputs in;
        // Only the controls named here are compared. A name that ControlsOn does not return makes
        // at() throw, which fails the test.
        std::map<std::string, ControlState> expected;
    };
    // Inputs a case leaves out keep their defaults. The second and third cases share selStart 5
    // and copyCount 2; adding selEnd 9 turns the line into a group, and InsertBut and PasteBut go
    // from Enabled to Disabled. In the last case editSeq 2 of 3 leaves both UndoBut and RedoBut
    // open, while bookmark 2 of 2 gives BookForwardBut Unchanged, not Disabled.
    const Case cases[] = {
        {"nothing selected, boxes empty",
         {},
         {{"FindBut", D},
          {"RepCopyBut", U},
          {"ReplaceBut", D},
          {"CopyBut", D},
          {"InsertBut", D},
          {"PasteBut", D},
          {"UndoBut", D},
          {"RedoBut", D},
          {"BackBut", D},
          {"SaveBut", E},
          {"OpenBut", E},
          {"BookBackBut", U}}},
        {"one line, a find text, a buffer",
         {.selStart = 5, .findText = true, .copyCount = 2},
         {{"FindBut", E},
          {"RepCopyBut", E},
          {"ReplaceBut", E},
          {"ReplaceAllBut", D},
          {"InsertBut", E},
          {"PasteBut", E},
          {"CopyViewBut", E},
          {"FixBut", U}}},
        {"a group after the date check",
         {.selStart = 5, .selEnd = 9, .findKind = 2, .copyCount = 2},
         {{"InsertBut", D},
          {"PasteBut", D},
          {"CutBut", E},
          {"ReplaceBut", U},
          {"FixBut", E},
          {"BadNameFixBut", U}}},
        {"undone once of three, in the history",
         {.findText = true,
          .newText = true,
          .historyPos = 2,
          .historyCount = 3,
          .editSeq = 2,
          .editSeqLimit = 3,
          .bookmarkPos = 2,
          .bookmarkCount = 2},
         {{"UndoBut", E},
          {"ApplyBut", E},
          {"RedoBut", E},
          {"BackBut", E},
          {"ForwardBut", E},
          {"ReplaceAllBut", E},
          {"BookBackBut", E},
          {"BookForwardBut", U}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto on = ByName(ControlsOn(c.in));
        for (const auto& [name, state] : c.expected)
            EXPECT_EQ(on.at(name), state) << name;
    }
}

} // namespace
} // namespace rw::textedit::test
