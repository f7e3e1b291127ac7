#include "report/model/LoaderOptions.h"

#include <array>
#include <utility>

namespace rw {

namespace {

// The report defaults of the keys the loader reads; every other key defaults to 0.
constexpr std::array<std::pair<const char16_t*, int>, 13> Defaults{{
    {u"UNKD", 1},
    {u"SULC", 1},
    {u"SUKN", 1},
    {u"NPFX", 1},
    {u"APOP", 1},
    {u"PLCH", 1},
    {u"LdSS", 1},
    {u"CVEV", 1},
    {u"NOEX", 1},
    {u"PIOP", 1},
    {u"PIOO", 1},
    {u"PIOC", 1},
    {u"PIOD", 1},
}};

} // namespace

int LoaderOptions::defaultValue(QStringView key)
{
    for (const auto& [name, value] : Defaults)
        if (key == QStringView(name))
            return value;
    return 0;
}

LoaderOptions::LoaderOptions() : lookup_([](QStringView key) { return defaultValue(key); }) {}

} // namespace rw
