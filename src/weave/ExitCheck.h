// The unsaved-changes question the editor asks before it closes (or before another project
// replaces the open one): save the changes, do not save them, or cancel. A close of the question
// itself (its close box, a key, the session's end) is read as Cancel, so that no change is ever
// thrown away without the user saying so.
#pragma once

#include <functional>

namespace rw {

enum class ExitAnswer { Save = 6, Discard = 7, Cancel = 2 };

// Whether the window may close: at once without unsaved changes; else by the answer, where Save
// closes only when the save succeeded.
bool MayClose(bool dataChanged, const std::function<ExitAnswer()>& ask,
              const std::function<bool()>& save);

} // namespace rw
