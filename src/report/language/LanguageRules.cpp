#include "report/language/LanguageRules.h"

#include <QLatin1String>

#include <array>

namespace rw {

namespace {

struct NamedRules {
    const char* name;
    LanguageRules rules;
};

constexpr std::array<NamedRules, 18> Rows{{
    {"English (US)", {Grammar::English}},
    {"English (UK)", {Grammar::English}},
    {"German", {Grammar::German}},
    {"French", {Grammar::French}},
    {"French (Belgium)", {Grammar::French}},
    {"Catalan", {Grammar::Catalan}},
    {"Spanish", {Grammar::Spanish}},
    {"Italian", {Grammar::Italian}},
    {"Portuguese (Europe)", {Grammar::Portuguese}},
    {"Portuguese (Brazil)", {Grammar::Portuguese}},
    {"Dutch", {Grammar::Dutch}},
    {"Swedish", {Grammar::Swedish}},
    {"Finnish", {Grammar::Finnish}},
    {"Danish", {Grammar::Danish}},
    {"Norwegian", {Grammar::Norwegian}},
    {"Czech", {Grammar::Czech}},
    {"Slovak", {Grammar::Slovak}},
    {"Polish (Prototype)", {Grammar::Polish}},
}};

constexpr LanguageRules NoLanguage{Grammar::Other};

} // namespace

const LanguageRules& LanguageRulesFor(QStringView reportLanguage)
{
    for (const NamedRules& row : Rows) {
        if (reportLanguage == QLatin1String(row.name))
            return row.rules;
    }
    return NoLanguage;
}

} // namespace rw
