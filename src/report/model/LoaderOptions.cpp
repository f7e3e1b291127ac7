#include "report/model/LoaderOptions.h"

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

// A four-character key as one number, so that a lookup compares numbers, not texts.
constexpr quint64 Packed(const char16_t* key)
{
    quint64 n = 0;
    for (int i = 0; i < 4 && key[i]; ++i)
        n = n << 16 | key[i];
    return n;
}

quint64 Packed(QStringView key)
{
    quint64 n = 0;
    for (qsizetype i = 0; i < 4 && i < key.size(); ++i)
        n = n << 16 | key[i].unicode();
    return key.size() <= 4 ? n : 0;
}

const LoaderKey* Find(QStringView key)
{
    static constexpr auto PackedKeys = [] {
        std::array<quint64, LoaderKeys.size()> packed{};
        for (size_t i = 0; i < LoaderKeys.size(); ++i)
            packed[i] = Packed(LoaderKeys[i].key);
        return packed;
    }();
    const quint64 wanted = Packed(key);
    for (size_t i = 0; i < PackedKeys.size(); ++i)
        if (PackedKeys[i] == wanted)
            return &LoaderKeys[i];
    return nullptr;
}

} // namespace

int LoaderOptions::value(QStringView key) const
{
    if (key == u"AJPD")
        return occupationInPlace_;
    const LoaderKey* found = Find(key);
    return found ? options_.*(found->member) : 0;
}

} // namespace rw
