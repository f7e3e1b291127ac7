// The suite's version and build, shown by the error report and compared by the update check.
#pragma once

namespace rw {

inline constexpr int ProgramVersion = 2012;
inline constexpr int ProgramBuild = 120929;

} // namespace rw
