// The unsaved-changes question the editor asks before it closes (or before another project
// replaces the open one): save the changes, do not save them, or cancel. A close of the question
// itself (its close box, a key, the session's end) is read as Cancel, so that no change is ever
// thrown away without the user saying so.
#pragma once

namespace rw {

enum class ExitAnswer { Save = 6, Discard = 7, Cancel = 2 };

} // namespace rw
