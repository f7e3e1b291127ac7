// ProjectLayout: the order of the project file, shared by its writer and its loader. The rows of
// each table hold the record's fields in their stored order (store/FieldList.h) without the
// fields that the program keeps only while it runs and without the one owner or back-reference
// field that the file gives in its appendix, after all tables; the appendix lists its fields in
// an order of its own.
#pragma once

#include "store/RecordStore.h"

#include <string_view>
#include <utility>

namespace rw {

// The current format version, written on the first line after "0 RTWV_VER ".
inline constexpr int ProjectFormatVersion = 23;
inline constexpr char ProjectVersionPrefix[] = "0 RTWV_VER ";

// The field of a record type that the file holds in its appendix instead of in the row.
template <class R> constexpr const char* AppendixOnlyField = nullptr;
template <> inline constexpr const char* AppendixOnlyField<NameRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<EventRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<PlaceDetailRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<AssoRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<FamcLinkRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<FamsLinkRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<CiteRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<CiteTextRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<ChanRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<SourceDataRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<SourceEventRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<RepoCiteRecord> = "Owner";
template <> inline constexpr const char* AppendixOnlyField<FamRecord> = "BackRefs";
template <> inline constexpr const char* AppendixOnlyField<NoteRecord> = "BackRefs";
template <> inline constexpr const char* AppendixOnlyField<SourceRecord> = "BackRefs";
template <> inline constexpr const char* AppendixOnlyField<RepoRecord> = "BackRefs";
// A media object's BackRefs is in its row and again in the appendix; its CiteRows only there.
template <> inline constexpr const char* AppendixOnlyField<MediaRecord> = "CiteRows";

template <class R, size_t I> constexpr bool InRow()
{
    constexpr auto d = std::get<I>(R::Fields());
    if (d.flags & NotStored)
        return false;
    constexpr const char* appendix = AppendixOnlyField<R>;
    if constexpr (appendix == nullptr)
        return true;
    else
        return std::string_view(d.name) != std::string_view(appendix);
}

template <class R, class F, size_t... I>
void forEachRowFieldImpl(R& record, F& f, std::index_sequence<I...>)
{
    constexpr auto fields = R::Fields();
    (
        [&] {
            if constexpr (InRow<R, I>())
                WithField(record, std::get<I>(fields),
                          [&](auto& value) { f(value, std::get<I>(fields).flags); });
        }(),
        ...);
}

// Calls f(field, flags) for every field of the record's row in the file, in file order.
template <class R, class F> void forEachRowField(R& record, F&& f)
{
    forEachRowFieldImpl(record, f, std::make_index_sequence<FieldCount<R>()>());
}

template <class R, size_t... I> constexpr int RowValueCountImpl(std::index_sequence<I...>)
{
    return (0 + ... + int(InRow<R, I>()));
}

// The number of values of one row.
template <class R> constexpr int RowValueCount()
{
    return RowValueCountImpl<R>(std::make_index_sequence<FieldCount<R>()>());
}

// The rows as the file lays them out; a wrong field list shows here at compile time.
static_assert(RowValueCount<SubmRecord>() == 11);
static_assert(RowValueCount<IndiRecord>() == 24);
static_assert(RowValueCount<NameRecord>() == 12);
static_assert(RowValueCount<AssoRecord>() == 6);
static_assert(RowValueCount<FamRecord>() == 18);
static_assert(RowValueCount<FamcLinkRecord>() == 4);
static_assert(RowValueCount<FamsLinkRecord>() == 3);
static_assert(RowValueCount<EventRecord>() == 25);
static_assert(RowValueCount<PlaceDetailRecord>() == 7);
static_assert(RowValueCount<AddrRecord>() == 13);
static_assert(RowValueCount<NoteRecord>() == 8);
static_assert(RowValueCount<CiteRecord>() == 12);
static_assert(RowValueCount<CiteTextRecord>() == 2);
static_assert(RowValueCount<SourceRecord>() == 14);
static_assert(RowValueCount<SourceDataRecord>() == 4);
static_assert(RowValueCount<SourceEventRecord>() == 6);
static_assert(RowValueCount<RepoRecord>() == 9);
static_assert(RowValueCount<RepoCiteRecord>() == 4);
static_assert(RowValueCount<RepoCallRecord>() == 2);
static_assert(RowValueCount<MediaRecord>() == 22);
static_assert(RowValueCount<ChanRecord>() == 4);
static_assert(RowValueCount<SpareRecord>() == 3);
static_assert(RowValueCount<MediaLibEntry>() == 6);
static_assert(RowValueCount<PlaceLibEntry>() == 6);
static_assert(RowValueCount<TagRecord>() == 6);
static_assert(RowValueCount<IndLisRow>() == 5);
static_assert(RowValueCount<HeadRecord>() == 23);
static_assert(RowValueCount<SubnRecord>() == 9);

// Calls f(table) for the 25 tables of a slot in the order of the file's counts and rows.
template <class F> void forEachFileTable(SlotTables& t, F&& f)
{
    f(t.SubmRecords), f(t.IndiRecords), f(t.NameRecords), f(t.AssoRecords), f(t.FamRecords);
    f(t.FamcLinkRecords), f(t.FamsLinkRecords), f(t.EventRecords), f(t.PlaceDetailRecords);
    f(t.AddrRecords), f(t.NoteRecords), f(t.CiteRecords), f(t.CiteTextRecords);
    f(t.SourceRecords), f(t.SourceDataRecords), f(t.SourceEventRecords), f(t.RepoRecords);
    f(t.RepoCiteRecords), f(t.RepoCallRecords), f(t.MediaRecords), f(t.ChanRecords);
    f(t.SpareRecords), f(t.MediaLibrary), f(t.PlaceLibrary), f(t.TagRecords);
}

// Calls f(table, member) for the reference appendix in file order: the back references of the
// shared records and the owners of the parts. The change records' owners come last (a part
// that files before version 9 lack).
template <class F> void forEachReferenceAppendix(SlotTables& t, F&& f)
{
    f(t.SourceRecords, &SourceRecord::BackRefs);
    f(t.NoteRecords, &NoteRecord::BackRefs);
    f(t.MediaRecords, &MediaRecord::BackRefs);
    f(t.CiteTextRecords, &CiteTextRecord::Owner);
    f(t.CiteRecords, &CiteRecord::Owner);
    f(t.FamRecords, &FamRecord::BackRefs);
    f(t.EventRecords, &EventRecord::Owner);
    f(t.PlaceDetailRecords, &PlaceDetailRecord::Owner);
    f(t.NameRecords, &NameRecord::Owner);
    f(t.FamcLinkRecords, &FamcLinkRecord::Owner);
    f(t.FamsLinkRecords, &FamsLinkRecord::Owner);
    f(t.AssoRecords, &AssoRecord::Owner);
    f(t.RepoRecords, &RepoRecord::BackRefs);
    f(t.SourceDataRecords, &SourceDataRecord::Owner);
    f(t.SourceEventRecords, &SourceEventRecord::Owner);
    f(t.RepoCiteRecords, &RepoCiteRecord::Owner);
    f(t.ChanRecords, &ChanRecord::Owner);
}

} // namespace rw
