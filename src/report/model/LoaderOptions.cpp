#include "report/model/LoaderOptions.h"

#include <array>

namespace rw {

namespace {

struct LoaderKey {
    const char16_t* key;
    qint16 ReportOptions::*member;
};

// The loading options the load reads, by settings key.
constexpr std::array<LoaderKey, 38> LoaderKeys{{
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
    {u"SCRD", &ReportOptions::IgnoreParentheticDates},
    {u"NSPD", &ReportOptions::KeepWhollyParentheticDates},
    {u"DATI", &ReportOptions::DateInterpretation},
    {u"BARS", &ReportOptions::AdjustBarMitzvahBySex},
    {u"BATM", &ReportOptions::BasmAsBatMitzvah},
}};

// The keys in a table of 256 slots, each at the slot its packed number picks when multiplied
// by Multiplier (one without two keys in a slot, found as the table is compiled), so that a
// lookup is one multiplication and one comparison.
constexpr int SlotBits = 8;

constexpr size_t SlotOf(quint64 packed, quint64 multiplier)
{
    return size_t((packed * multiplier) >> (64 - SlotBits));
}

constexpr quint64 Multiplier = [] {
    for (quint64 m = 0x9E3779B97F4A7C15ull;; m += 2) {
        std::array<bool, size_t(1) << SlotBits> taken{};
        bool clash = false;
        for (const LoaderKey& key : LoaderKeys) {
            bool& slot = taken[SlotOf(LoaderOptions::Packed(key.key), m)];
            clash = clash || slot;
            slot = true;
        }
        if (!clash)
            return m;
    }
}();

struct Slot {
    quint64 packed = 0; // 0: no key
    qint16 ReportOptions::*member = nullptr;
};

constexpr auto Slots = [] {
    std::array<Slot, size_t(1) << SlotBits> slots{};
    for (const LoaderKey& key : LoaderKeys) {
        const quint64 packed = LoaderOptions::Packed(key.key);
        slots[SlotOf(packed, Multiplier)] = {packed, key.member};
    }
    return slots;
}();

} // namespace

QString LoaderOptions::signature() const
{
    QString text;
    for (const LoaderKey& key : LoaderKeys)
        text += QString::fromUtf16(key.key) + u'=' + QString::number(options_.*(key.member)) + u';';
    text += QStringLiteral("AJPD=%1;EXEL=").arg(occupationInPlace_) + excludedEvents();
    // The subject let through counts where a restriction could have kept it out: a model built
    // for one such subject is not another's.
    if (!admittedSubject_.isEmpty() && (on(u"PRIV") || on(u"CONF")))
        text += QStringLiteral(";SUBJ=") + admittedSubject_;
    // The import options as the report program's file writes them, unless they are the defaults
    // (so that a cache written before they counted still serves).
    const QString imported = ImportOptionsText(importOptions_, ImportOptionsOwner::ReportProgram);
    if (imported != ImportOptionsText(ImportOptions(), ImportOptionsOwner::ReportProgram))
        text += u';' + QString(imported).replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    return text;
}

int LoaderOptions::valueOf(quint64 packedKey) const
{
    static constexpr quint64 OccupationInPlace = Packed(u"AJPD");
    if (packedKey == OccupationInPlace)
        return occupationInPlace_;
    const Slot& slot = Slots[SlotOf(packedKey, Multiplier)];
    return slot.packed == packedKey && packedKey != 0 ? options_.*(slot.member) : 0;
}

} // namespace rw
