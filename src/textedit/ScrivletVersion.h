// Scrivlet's version and build, its own and not the suite's (the editor's and the report
// program's): the About box and the error report both name them from here.
#pragma once

namespace rw::textedit {

inline constexpr int ScrivletVersion = 2012;
inline constexpr int ScrivletBuild = 120810;

} // namespace rw::textedit
