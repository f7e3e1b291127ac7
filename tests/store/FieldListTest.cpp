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

TYPED_TEST(FieldListTest, ListsEveryMemberExactlyOnce)
{
    using R = TypeParam;
    static_assert(MemberCount<R>() == size_t(FieldCount<R>()), "a member missing from Fields()");

    // As many fields as members, at as many places: each member once. Texts first, then the
    // numbers by size, leave no gap between members.
    R record{};
    const char* base = reinterpret_cast<const char*>(&record);
    std::vector<std::pair<size_t, size_t>> places; // offset, size
    forEachField(record, [&](const char* name, const auto& value, unsigned) {
        places.emplace_back(size_t(reinterpret_cast<const char*>(&value) - base), sizeof(value));
        EXPECT_NE(std::string(name), "") << "a field without a name";
    });
    std::sort(places.begin(), places.end());
    size_t end = 0;
    for (const auto& [offset, size] : places) {
        EXPECT_EQ(offset, end) << "a member listed twice, or padding before offset " << offset;
        end = offset + size;
    }
    EXPECT_EQ((end + alignof(R) - 1) / alignof(R) * alignof(R), sizeof(R));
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
