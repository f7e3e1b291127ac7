#include "report/model/LoaderOptions.h"

#include <algorithm>
#include <array>

namespace rw {

namespace {

struct LoaderKey {
    const char16_t* key;
    qint16 ReportOptions::*member;
};

// The loading options the load reads, by settings key.
constexpr std::array<LoaderKey, 35> LoaderKeys{{
    {u"PRIV", &ReportOptions::IgnorePrivateData},
    {u"CONF", &ReportOptions::IgnoreConfidentialData},
    {u"UNKD", &ReportOptions::IgnoreUnknownData},
    {u"SULC", &ReportOptions::StandardizeNameCase},
    {u"SUKN", &ReportOptions::StandardizeUnknownNames},
    {u"NPFX", &ReportOptions::StandardizeSurnamePrefixes},
    {u"UCLN", &ReportOptions::SurnamesUpperCase},
    {u"APOP", &ReportOptions::IgnoreRepeatedAddrPlac},
    {u"MNOP", &ReportOptions::IgnoreExtraNames},
    {u"MEOP", &ReportOptions::IgnoreAlternativeEvents},
    {u"IGAR", &ReportOptions::IgnoreAssoRela},
    {u"NOUP", &ReportOptions::IgnoreUnknownPedigreeChildren},
    {u"IGME", &ReportOptions::IgnoreAllMedia},
    {u"ASDO", &ReportOptions::NotedMediaAsDocuments},
    {u"ASNP", &ReportOptions::NotedMediaAsPhotos},
    {u"ASPP", &ReportOptions::FirstPictureAsPhoto},
    {u"ASPC", &ReportOptions::PhotoOnlyIfCutout},
    {u"LdSC", &ReportOptions::SortChildrenByBirth},
    {u"LdSS", &ReportOptions::SortSpousesByMarriage},
    {u"ASMR", &ReportOptions::AssumeMarriage},
    {u"PLCH", &ReportOptions::MissingMediaIgnored},
    {u"EVPT", &ReportOptions::EvenDataAsType},
    {u"REvT", &ReportOptions::StandardEventTypes},
    {u"SDSC", &ReportOptions::InterpretFormattedDescriptions},
    {u"AJDF", &ReportOptions::AdjustAlternateCalendarDates},
    {u"CVEV", &ReportOptions::ProcessCustomEvents},
    {u"EXEV", &ReportOptions::CustomEventTypeFilter},
    {u"SAVR", &ReportOptions::SaveAndResume},
    {u"PIOP", &ReportOptions::PreparePlaceEntries},
    {u"PIOO", &ReportOptions::PrepareOccupationEntries},
    {u"PIOC", &ReportOptions::PrepareDeathCauseEntries},
    {u"PIOD", &ReportOptions::PrepareDateEntries},
    {u"CVQD", &ReportOptions::ConvertQuarterDates},
    {u"BARS", &ReportOptions::AdjustBarMitzvahBySex},
    {u"BATM", &ReportOptions::BasmAsBatMitzvah},
}};

// The keys packed and sorted, each with its place in LoaderKeys.
struct PackedKey {
    quint64 packed;
    size_t index;
    constexpr bool operator<(const PackedKey& other) const { return packed < other.packed; }
};

constexpr auto SortedKeys = [] {
    std::array<PackedKey, LoaderKeys.size()> keys{};
    for (size_t i = 0; i < LoaderKeys.size(); ++i)
        keys[i] = {LoaderOptions::Packed(LoaderKeys[i].key), i};
    std::sort(keys.begin(), keys.end());
    return keys;
}();

} // namespace

int LoaderOptions::valueOf(quint64 packedKey) const
{
    static constexpr quint64 OccupationInPlace = Packed(u"AJPD");
    if (packedKey == OccupationInPlace)
        return occupationInPlace_;
    const auto found =
        std::lower_bound(SortedKeys.begin(), SortedKeys.end(), PackedKey{packedKey, 0});
    if (found == SortedKeys.end() || found->packed != packedKey || packedKey == 0)
        return 0;
    return options_.*(LoaderKeys[found->index].member);
}

} // namespace rw
