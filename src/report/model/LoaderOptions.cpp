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

const LoaderKey* Find(QStringView key)
{
    for (const LoaderKey& k : LoaderKeys)
        if (key == QStringView(k.key))
            return &k;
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
