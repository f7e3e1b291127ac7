// The records' field lists against the structs they describe: every data member listed exactly
// once, for every record type; and the table letters they declare.
#include "core/RunContext.h"
#include "store/RecordStore.h"
#include "store/References.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace rw {
namespace {

// Converts to any member type, so that braces of these count a record's members.
struct AnyMember {
    template <class T> operator T() const;
};

// The number of data members of an aggregate: the most initialisers its braces take.
template <class R, class... A> constexpr size_t MemberCount()
{
    if constexpr (requires { R{A{}..., AnyMember{}}; })
        return MemberCount<R, A..., AnyMember>();
    else
        return sizeof...(A);
}

template <class R> class FieldListTest : public ::testing::Test {
};

using RecordTypes =
    ::testing::Types<IndiRecord, FamRecord, NameRecord, EventRecord, PlaceDetailRecord, AddrRecord,
                     AssoRecord, FamcLinkRecord, FamsLinkRecord, CiteRecord, CiteTextRecord,
                     ChanRecord, NoteRecord, SourceRecord, SourceDataRecord, SourceEventRecord,
                     RepoRecord, RepoCiteRecord, RepoCallRecord, MediaRecord, SpareRecord,
                     TagRecord, SubmRecord, HeadRecord, SubnRecord, MediaLibEntry, PlaceLibEntry,
                     IndLisRow>;
TYPED_TEST_SUITE(FieldListTest, RecordTypes);

// Where the fields of one struct lie: offset and size of each.
struct Places {
    std::vector<std::pair<size_t, size_t>> places;
    void add(const void* base, const void* member, size_t size)
    {
        places.emplace_back(
            size_t(static_cast<const char*>(member) - static_cast<const char*>(base)), size);
    }
    // Each place once and no gap between them, up to the struct's size.
    void expectTiles(size_t structSize, size_t alignment)
    {
        std::sort(places.begin(), places.end());
        size_t end = 0;
        for (const auto& [offset, size] : places) {
            EXPECT_EQ(offset, end) << "a member listed twice, or padding before offset " << offset;
            end = offset + size;
        }
        EXPECT_EQ((end + alignment - 1) / alignment * alignment, structSize);
    }
};

TYPED_TEST(FieldListTest, ListsEveryMemberExactlyOnce)
{
    using R = TypeParam;
    // As many fields as members, at as many places: each member once. Texts first, then the
    // numbers by size, leave no gap between members. The fields of a rare part tile the part, and
    // the part itself takes one member of the row.
    const R record{};
    Places row;
    Places part;
    size_t partSize = 0;
    size_t partAlignment = 1;
    size_t partMembers = 0;
    size_t rareFields = 0;
    std::apply(
        [&](const auto&... d) {
            (
                [&] {
                    EXPECT_NE(std::string(d.name), "") << "a field without a name";
                    if constexpr (IsRareField<std::remove_cvref_t<decltype(d)>>) {
                        const auto& held = *(record.*(d.part));
                        using P = std::remove_cvref_t<decltype(held)>;
                        if (rareFields++ == 0) {
                            row.add(&record, &(record.*(d.part)), sizeof(record.*(d.part)));
                            partSize = sizeof(P);
                            partAlignment = alignof(P);
                            partMembers = MemberCount<P>();
                        }
                        part.add(&held, &(held.*(d.member)), sizeof(held.*(d.member)));
                    } else {
                        row.add(&record, &(record.*(d.member)), sizeof(record.*(d.member)));
                    }
                }(),
                ...);
        },
        R::Fields());
    const size_t rowMembers = size_t(FieldCount<R>()) - rareFields + (rareFields ? 1 : 0);
    static_assert(MemberCount<R>() > 0);
    EXPECT_EQ(MemberCount<R>(), rowMembers) << "a member missing from Fields()";
    EXPECT_EQ(partMembers, rareFields) << "a member of the rare part missing from Fields()";
    row.expectTiles(sizeof(R), alignof(R));
    if (rareFields)
        part.expectTiles(partSize, partAlignment);
}

TEST(FieldList, LettersNameOneTableEach)
{
    RunContext ctx;
    RecordStore store(ctx);
    std::set<char16_t> letters;
    int tables = 0;
    QString inOrder;
    forEachLetteredTable(store.active(), [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        letters.insert(LetterOf<R>());
        inOrder += QChar(LetterOf<R>());
        ++tables;
        return true;
    });
    EXPECT_EQ(tables, int(letters.size()));
    EXPECT_EQ(inOrder, QStringLiteral("BCDEFGHIKNOPQRSTUVWXY"));
    EXPECT_EQ(sizeof(Text), sizeof(void*));
}

} // namespace
} // namespace rw
