/*
 * Builds two lists of settings from one table of control names: a list that disables each name,
 * and a list that works out each name's state from the selection, the texts and the counters
 * passed in. Both walk the same table in the same order, so a control that is switched off for a
 * command gets an answer again when the command ends. The two small helpers set the difference
 * between a firm answer and one that leaves the control as it is. Nothing is kept between calls,
 * and the names returned point at string literals, so they outlive the lists.
 */
#include "textedit/ControlStates.h"

#include <string_view>

namespace rw::textedit {
namespace {

// The controls that a running command turns off, in the order they are set.
constexpr const char* Switched[] = {"ChkCaseSens",
                                    "TopBut",
                                    "BotBut",
                                    "VScroll1",
                                    "HScroll1",
                                    "FindBut",
                                    "FindText",
                                    "FindPrevBut",
                                    "FindNextBut",
                                    "FindCopyBut",
                                    "RepCopyBut",
                                    "ReplaceBut",
                                    "FixBut",
                                    "NewText",
                                    "ReplaceAllBut",
                                    "InsertBut",
                                    "CopyBut",
                                    "CutBut",
                                    "PasteBut",
                                    "CopyViewBut",
                                    "DeleteBut",
                                    "DeleteAllBut",
                                    "OptionsBut",
                                    "BackBut",
                                    "ForwardBut",
                                    "UndoBut",
                                    "RedoBut",
                                    "ApplyBut",
                                    "SaveBut",
                                    "FindDatePrev",
                                    "FindDateFirst",
                                    "FindDateNext",
                                    "AutoDateBut",
                                    "FindMissPrevBut",
                                    "FindMissFirstBut",
                                    "FindMissNextBut",
                                    "AutoMissBut",
                                    "FindUnlinkPrevBut",
                                    "FindUnlinkFirstBut",
                                    "FindUnlinkNextBut",
                                    "AutoUnlinkBut",
                                    "FindDupFirstBut",
                                    "FindDupNextBut",
                                    "FindDupPrevBut",
                                    "FindParlessFirstBut",
                                    "FindParlessNextBut",
                                    "FindParlessPrevBut",
                                    "FindNameFirstBut",
                                    "FindNameNextBut",
                                    "FindNamePrevBut",
                                    "BadNameFixBut",
                                    "BadNameAutoFixBut",
                                    "FindMissFileFirstBut",
                                    "FindMissFileNextBut",
                                    "FindMissFilePrevBut",
                                    "MissFileChangeAllBut",
                                    "BookAddBut",
                                    "BookBackBut",
                                    "BookForwardBut",
                                    "Combo1",
                                    "OpenBut"};

// A firm answer both ways: a false condition turns the control off, whatever state it had before.
ControlState When(bool on)
{
    return on ? ControlState::Enabled : ControlState::Disabled;
}

// Never answers Disabled. A false condition leaves the control in its present state, which is off
// when the list of ControlsOff was applied just before.
ControlState EnabledOrUnchanged(bool on)
{
    return on ? ControlState::Enabled : ControlState::Unchanged;
}

} // namespace

std::vector<ControlSetting> ControlsOff()
{
    std::vector<ControlSetting> settings;
    for (const char* name : Switched)
        settings.push_back({name, ControlState::Disabled});
    return settings;
}

// Gives one entry for each name of the table, Unchanged ones included, so the caller must handle
// all three states.
std::vector<ControlSetting> ControlsOn(const ControlInputs& in)
{
    // Rows count from 1, so a selStart of 0 means that nothing is selected.
    const bool any = in.selStart >= 1;
    // One line is selected when the end is unset or equals the start: start 5 with end 0 or 5 is
    // single, start 5 with end 7 is not.
    const bool single = any && (in.selEnd == 0 || in.selEnd == in.selStart);
    const bool buffer = in.copyCount >= 1;
    const bool editing = in.editSeq >= 1;
    const ControlState on = ControlState::Enabled;
    // The name is wrapped in a string_view so that == compares characters; between two plain
    // pointers it would compare addresses.
    auto state = [&](const char* name) -> ControlState {
        const std::string_view n(name);
        if (n == "FindBut" || n == "FindPrevBut" || n == "FindNextBut")
            return When(in.findText);
        if (n == "RepCopyBut")
            return EnabledOrUnchanged(in.findText);
        if (n == "FindCopyBut" || n == "CopyBut" || n == "CutBut" || n == "DeleteBut" ||
            n == "DeleteAllBut")
            return When(any);
        // Three outcomes: without a selection the button goes off, with a selection and find text
        // it goes on, and with a selection but no find text it stays as it was.
        if (n == "ReplaceBut")
            return any ? EnabledOrUnchanged(in.findText) : ControlState::Disabled;
        if (n == "FixBut")
            return EnabledOrUnchanged(any && in.findKind == 2);
        if (n == "BadNameFixBut")
            return EnabledOrUnchanged(any && in.findKind == 7);
        // Works without a selection, but needs both boxes filled, so an empty replacement keeps it
        // off.
        if (n == "ReplaceAllBut")
            return When(in.findText && in.newText);
        if (n == "InsertBut")
            return When(single);
        // Needs a single selected line as well as a filled buffer; a range of lines turns it off.
        if (n == "PasteBut")
            return When(single && buffer);
        if (n == "CopyViewBut")
            return When(buffer);
        // Position 1 is the oldest entry. At 1 of 3 only Forward is on, at 2 of 3 both are, at 3
        // of 3 only Back.
        if (n == "BackBut")
            return When(in.historyPos >= 2);
        if (n == "ForwardBut")
            return When(in.historyPos < in.historyCount);
        if (n == "UndoBut" || n == "ApplyBut")
            return When(editing);
        // Edits can be redone while the current step lies below the limit: step 2 of 5 turns it
        // on, step 5 of 5 turns it off.
        if (n == "RedoBut")
            return When(in.editSeq < in.editSeqLimit);
        if (n == "BookBackBut")
            return EnabledOrUnchanged(in.bookmarkPos > 1);
        if (n == "BookForwardBut")
            return EnabledOrUnchanged(in.bookmarkPos < in.bookmarkCount);
        // Names without a test above, such as the scroll bars and OpenBut, come back on after each
        // command. A name added to the table without its own test lands here too.
        return on;
    };
    std::vector<ControlSetting> settings;
    for (const char* name : Switched)
        settings.push_back({name, state(name)});
    return settings;
}

} // namespace rw::textedit
