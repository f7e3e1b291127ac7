// The age dialog's engine: ages read into a kind and numbers, built back, refused when they are
// no GEDCOM age, and every built age read back unchanged through the GEDCOM reader.
#include "edit/AgeEntry.h"

#include "gedcom/ReaderTestSupport.h"
#include "gedcom/dates/GedcomAge.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using K = AgeKind;

// Numbers stay text, so an empty string means "not given" and differs from "0": more than "0" days
// builds "> 0d", while a sign with three empty numbers is refused.
AgeFields Age(K kind, const char* y = "", const char* m = "", const char* d = "")
{
    return AgeFields{kind, QString::fromUtf8(y), QString::fromUtf8(m), QString::fromUtf8(d)};
}

TEST(AgeEntry, AgesReadIntoKindAndNumbersAndBuildBack)
{
    // The built column is the normal form: words in capitals, one space after the sign, and years
    // before months before days, so "3m 12y" gives "12y 3m". When a unit is repeated the later
    // number stands: "1y 2y" gives "2y".
    const struct {
        const char* text;
        AgeFields fields;
        const char* built;
    } cases[] = {
        {"", Age(K::Exact), ""},
        {"   ", Age(K::Exact), ""},
        {"child", Age(K::Child), "CHILD"},
        {"  Infant ", Age(K::Infant), "INFANT"},
        {"STILLBORN", Age(K::Stillborn), "STILLBORN"},
        {"< 12 Y 3 M", Age(K::LessThan, "12", "3"), "< 12y 3m"},
        {"<12y3m", Age(K::LessThan, "12", "3"), "< 12y 3m"},
        {"3m 12y", Age(K::Exact, "12", "3"), "12y 3m"},
        {">0d", Age(K::MoreThan, "", "", "0"), "> 0d"},
        {"1y 2y", Age(K::Exact, "2"), "2y"},
        {"82y 11m 30d", Age(K::Exact, "82", "11", "30"), "82y 11m 30d"},
    };
    for (const auto& c : cases) {
        const auto fields = ReadAgeFields(c.text);
        // Blank text counts as readable and gives an exact age without numbers. The ASSERT ends
        // the test before an empty result could be dereferenced.
        ASSERT_TRUE(fields) << c.text;
        EXPECT_EQ(*fields, c.fields) << c.text;
        EXPECT_EQ(BuildAge(*fields), c.built) << c.text;
    }
}

TEST(AgeEntry, TextsOfOtherFormsAreUnreadable)
{
    // These fail for a number without a unit ("12", "12y3"), a unit without a number ("y"), a sign
    // before a word ("<INFANT"), a fraction, or extra words.
    for (const char* text : {"12", "12 years", "12y3", "<INFANT", "y", "about 12y", "1.5y"})
        EXPECT_FALSE(ReadAgeFields(text)) << text;
    EXPECT_EQ(UnreadableAgeMessage("  12 years ", "is not a valid Age format"),
              "\"12 years\" is not a valid Age format");
}

TEST(AgeEntry, ChecksRefuseWhatIsNoAge)
{
    const struct {
        AgeFields fields;
        bool refused;
    } cases[] = {
        {Age(K::Exact), false},
        {Age(K::Exact, "150", "999", "999"), false},
        {Age(K::Exact, "999"), true},
        {Age(K::Exact, "-1"), true},
        {Age(K::Exact, "", "1000"), true},
        {Age(K::Exact, "", "", "-3"), true},
        {Age(K::Exact, "1 2"), true},
        {Age(K::LessThan), true}, // a bare "<" is no age
        {Age(K::MoreThan), true},
        {Age(K::LessThan, "", "", "0"), false},
        {Age(K::Child, "999"), false}, // hidden numbers are not written
    };
    // An empty problem text means accepted, so just the verdict is compared, not the wording.
    for (const auto& c : cases)
        EXPECT_EQ(!AgeFieldsProblem(c.fields).isEmpty(), c.refused)
            << qPrintable(BuildAge(c.fields));
    // "-1y" and "999y" read as numbers the checks then refuse.
    EXPECT_FALSE(AgeFieldsProblem(*ReadAgeFields("-1y")).isEmpty());
    EXPECT_FALSE(AgeFieldsProblem(*ReadAgeFields("999y")).isEmpty());
}

TEST(AgeEntry, BuiltAgesReadBackUnchangedThroughTheReader)
{
    const AgeFields ages[] = {
        Age(K::Exact, "12", "3", "4"),
        Age(K::LessThan, "1"),
        Age(K::MoreThan, "", "", "0"),
        Age(K::Exact, "", "6"),
        Age(K::Child),
        Age(K::Infant),
        Age(K::Stillborn),
        Age(K::LessThan, "150", "999", "999"),
    };
    // One person carries the ages, one event per age, so events come back in the order of the
    // array.
    QString ged = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n";
    for (const AgeFields& a : ages) {
        ASSERT_EQ(AgeFieldsProblem(a), "") << qPrintable(BuildAge(a));
        EXPECT_NE(AgeCodeOf(BuildAge(a)), 0) << qPrintable(BuildAge(a));
        ged += "1 EVEN\r\n2 AGE " + BuildAge(a) + "\r\n";
    }
    ged += "0 TRLR\r\n";
    test::ReaderRun run;
    ASSERT_TRUE(run.readText(ged)) << qPrintable(run.refusal);
    // The count must match before the loop, because each row is used as an index into the array.
    ASSERT_EQ(run.slot().EventRecords.count(), Row(std::size(ages)));
    for (Row r = 1; r <= run.slot().EventRecords.count(); ++r) {
        // Table rows count from 1 and the array from 0: row 1 belongs to ages[0], "12y 3m 4d".
        const AgeFields& a = ages[r - 1];
        EXPECT_EQ(run.event(r).Rare->Age, BuildAge(a));
        EXPECT_EQ(ReadAgeFields(run.event(r).Rare->Age), a);
    }
}

} // namespace
} // namespace rw
