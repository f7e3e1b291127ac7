// Rounding as the editor's window arithmetic does it: to the nearest whole number, a half to the
// even neighbour (2.5 gives 2, 3.5 gives 4).
#pragma once

#include <QtGlobal>

#include <cmath>

namespace rw {

inline qint32 RoundEven(double value)
{
    return qint32(std::nearbyint(value));
}

} // namespace rw
