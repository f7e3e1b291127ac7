// MoveUnits: the copy of UTF-16 units that texts are built with. Most texts of a genealogy file
// (tags, names, dates, places, list entries) are a few units long, and a call to memmove costs
// more than such a copy itself.
#pragma once

#include <QtGlobal>

#include <cstring>

namespace rw {

// Copies n units from src to to, which may overlap. Tags and most values are short: up to 16
// units are copied by two loads that may overlap each other and then two stores, without a call.
inline void MoveUnits(char16_t* to, const char16_t* src, qsizetype n)
{
    auto pair = [&](auto word, qsizetype size) {
        decltype(word) first, last;
        std::memcpy(&first, src, sizeof first);
        std::memcpy(&last, src + n - size, sizeof last);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + n - size, &last, sizeof last);
    };
    struct Units8 {
        quint64 half[2];
    };
    if (n > 16)
        std::memmove(to, src, size_t(n) * sizeof(char16_t));
    else if (n >= 8)
        pair(Units8{}, 8);
    else if (n >= 4)
        pair(quint64{}, 4);
    else if (n >= 2)
        pair(quint32{}, 2);
    else if (n == 1)
        *to = *src;
}

} // namespace rw
