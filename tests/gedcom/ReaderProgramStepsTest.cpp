// The line steps that a writing program asks for (FTM's death cause, GENEATIQUE's image lines,
// the unknown lines that Legacy files keep) follow the header that names the program: from its
// SOUR line on, and anew when a second header names another one.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

struct ProgramCase {
    const char* what;
    std::vector<const char*> lines; // owned: an initializer_list member would dangle
    const char* deathCause;         // of the DEAT event
    const char* birthDate;          // of the BIRT event
    Row groups;                     // preserved-tag groups kept
};

const EventRecord* EventTagged(SlotTables& s, QStringView tag)
{
    for (Row r = 1; r <= s.EventRecords.count(); ++r) {
        if (s.EventRecords[r].Tag == tag)
            return &s.EventRecords[r];
    }
    return nullptr;
}

TEST(ReaderProgramSteps, FollowTheHeaderThatNamesTheProgram)
{
    const ProgramCase cases[] = {
        {"FTM's _DCAUSE after a death is the death's cause",
         {"0 HEAD", "1 SOUR FTM", "0 @I1@ INDI", "1 DEAT", "1 _DCAUSE Fever", "1 BIRT", "2 _IMG",
          "3 DATE 1900"},
         "Fever",
         "",
         0},
        {"another program's _DCAUSE and _IMG stay unknown lines",
         {"0 HEAD", "1 SOUR TEST", "0 @I1@ INDI", "1 DEAT", "1 _DCAUSE Fever", "1 BIRT", "2 _IMG",
          "3 DATE 1900"},
         "",
         "",
         0},
        {"GENEATIQUE's _IMG is left out and the lines below it move up a level",
         {"0 HEAD", "1 SOUR GENEATIQUE", "0 @I1@ INDI", "1 DEAT", "1 _DCAUSE Fever", "1 BIRT",
          "2 _IMG", "3 DATE 1900"},
         "",
         "1900",
         0},
        {"a second header naming GENEATIQUE ends FTM's steps",
         {"0 HEAD", "1 SOUR FTM", "0 HEAD", "1 SOUR GENEATIQUE", "0 @I1@ INDI", "1 DEAT",
          "1 _DCAUSE Fever", "1 BIRT", "2 _IMG", "3 DATE 1900"},
         "",
         "1900",
         0},
        {"Legacy's unknown lines are kept without the option",
         {"0 HEAD", "1 SOUR Legacy", "0 @I1@ INDI", "1 _XYZ kept", "1 DEAT"},
         "",
         "",
         1},
        {"a second header naming FTM stops keeping them",
         {"0 HEAD", "1 SOUR Legacy", "0 HEAD", "1 SOUR FTM", "0 @I1@ INDI", "1 _XYZ left out",
          "1 DEAT"},
         "",
         "",
         0},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.load.options.PUNT = 0; // the programs' own keeping of their lines
        ASSERT_TRUE(run.readText(Ged(c.lines) + Ged({"0 TRLR"})));
        SlotTables& s = run.slot();
        const EventRecord* death = EventTagged(s, u"DEAT");
        ASSERT_NE(death, nullptr);
        EXPECT_EQ(death->Rare->Cause.toString(), QString::fromLatin1(c.deathCause));
        if (const EventRecord* birth = EventTagged(s, u"BIRT")) {
            EXPECT_EQ(birth->Date.toString(), QString::fromLatin1(c.birthDate));
        }
        EXPECT_EQ(s.TagRecords.count(), c.groups);
    }
}

} // namespace
} // namespace rw::test
