// The fields that most rows leave empty, held in a record's rare part: reading and walking a
// record never make the part, a write does, copies are apart, and a record without the part
// equals one whose part holds nothing.
#include "store/Records.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(RarePart, ReadsAndWalksThatWriteNothingMakeNoPart)
{
    EventRecord event;
    event.Tag = u"BIRT";
    EXPECT_TRUE(event.Rare->Cause.isEmpty());
    EXPECT_FALSE(IsDeniedEvent(event) && event.Asserted);
    forEachField(event, [](const char*, auto&, unsigned) {});
    forEachReference(event, [](auto, auto&) {});
    event.Rare.set(&EventRare::Cause, Text());
    EXPECT_FALSE(event.Rare.held());

    // Absent and empty are one value to the comparisons of the field lists.
    EventRecord emptied = event;
    emptied.Rare.edit().Cause = Text();
    EXPECT_TRUE(emptied.Rare.held());
    EXPECT_TRUE(FieldsEqual(event, emptied, 0));
    emptied.Rare.edit().Age = u"34y";
    EXPECT_FALSE(FieldsEqual(event, emptied, 0));
}

TEST(RarePart, AWalkThatWritesEntersItsValueAndCopiesStandApart)
{
    EventRecord event;
    forEachField(event, [](const char* name, auto& value, unsigned) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Text>) {
            if (std::string_view(name) == "Cause")
                value = u"fever";
        }
    });
    ASSERT_TRUE(event.Rare.held());
    EXPECT_EQ(event.Rare->Cause, u"fever");

    EventRecord copy = event;
    copy.Rare.edit().Cause = u"drowned";
    EXPECT_EQ(event.Rare->Cause, u"fever");
    event = copy;
    EXPECT_EQ(event.Rare->Cause, u"drowned");
    event = EventRecord{};
    EXPECT_FALSE(event.Rare.held());
    EXPECT_EQ(copy.Rare->Cause, u"drowned");
}

} // namespace
} // namespace rw
