// Which controls of the line editor's main window can be used: all of them off while a command
// runs, then each by the editor's state. A pure function, so the table is tested without a window;
// the window applies the answer to its controls by name.
#pragma once

#include <vector>

namespace rw::textedit {

enum class ControlState { Enabled, Disabled, Unchanged };

struct ControlInputs {
    int selStart = 0;
    int selEnd = 0;
    bool findText = false; // the find box holds text (blanks count)
    bool newText = false;  // the replace box holds text
    int findKind = 0;      // 2 after the date check, 7 after the name check
    int copyCount = 0;
    int historyPos = 0;
    int historyCount = 0;
    int editSeq = 0;
    int editSeqLimit = 0;
    int bookmarkPos = 0;
    int bookmarkCount = 0;
};

struct ControlSetting {
    const char* name; // the control's objectName
    ControlState state;
};

// The controls a running command turns off; Open goes off too, so that no file replaces the
// lines a command is still working on. Exit, Help, About, Cancel and the canvas stay usable.
std::vector<ControlSetting> ControlsOff();
// The state of each control once a command has ended.
std::vector<ControlSetting> ControlsOn(const ControlInputs& in);

} // namespace rw::textedit
