// Who a report leaves out, reports as living and tells nothing about, over a table of option
// combinations; and the numbering-code label.
#include "FamilyBuilder.h"

#include "core/RunContext.h"
#include "report/options/ReportOptions.h"
#include "report/population/Membership.h"
#include "report/population/PopulationAnalysis.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::FamilyBuilder;

// Subject 1 with wife 2; their son 3 with wife 4 and grandson 5; the subject's father 6 with
// the mother 7 and a second wife 8, whose son 9 is the subject's half brother; the wife's
// father 10 (an in-law, a blood relative of the wife's own section, which the report leaves
// out with the indirect relations); an unmarried partner 11 of the subject; a foster son 12.
// The half brother is a blood relative and stays whatever the by-marriage options say.
struct Family : FamilyBuilder {
    // These initializers run top to bottom once the FamilyBuilder base exists, so the members take
    // rows 1 to 12 in the order written. The tests look the subject up as "I1", so subject has to
    // stay first.
    qint32 subject = person("M"), wife = person("F"), son = person("M"),
           daughterInLaw = person("F"), grandson = person("M"), father = person("M"),
           mother = person("F"), stepmother = person("F"), halfBrother = person("M"),
           wifesFather = person("M"), partner = person("F"), fosterSon = person("M");
    Family()
    {
        // Built first, so this is family row 1, which the tests below pass as a literal 1. A
        // couple added above it would shift that row.
        const qint32 home = couple(subject, wife, {son});
        child(home, fosterSon, 2);
        couple(son, daughterInLaw, {grandson});
        couple(father, mother, {subject});
        couple(father, stepmother, {halfBrother});
        // The wife's mother is created in the call itself and takes row 13. No member holds her,
        // so the loops over the members do not check her.
        couple(wifesFather, person("F"), {wife});
        family(subject, partner, -1);
    }
};

// The suppressed persons are pointers to members because each case builds its own Family; f.*who
// turns one into a row there. The setter is a plain function pointer, so its lambda cannot capture
// anything.
struct Case {
    const char* name;
    void (*set)(ReportOptions&);
    std::vector<qint32 Family::*> suppressed;
};

TEST(Membership, SuppressPersonOverOptionCombinations)
{
    // A case lists everyone of the twelve who is expected to be left out; anyone not listed must
    // stay in. The wife's father is listed nowhere, so SuppressPerson must answer false for him
    // throughout.
    const Case cases[] = {
        {"every option off", [](ReportOptions&) {}, {}},
        {"indirect relations written",
         [](ReportOptions& o) {
             // With indirect relations included, leaving out by marriage takes nobody away: the
             // daughter-in-law and stepmother, suppressed in the next case, stay in here.
             o.IncludeIndirect = 1;
             o.ExcludeByMarriage = 1;
         },
         {}},
        {"by marriage left out",
         [](ReportOptions& o) { o.ExcludeByMarriage = 1; },
         {&Family::daughterInLaw, &Family::stepmother}},
        {"unless married to a descendant",
         [](ReportOptions& o) {
             // The daughter-in-law comes back because her husband, the son, descends from the
             // subject. The stepmother's husband is an ancestor, so she stays out.
             o.ExcludeByMarriage = 1;
             o.KeepMarriedToDescendant = 1;
         },
         {&Family::stepmother}},
        {"and with children",
         [](ReportOptions& o) {
             // The expected list does not change: the stepmother stays out although she has a
             // child, the half brother.
             o.ExcludeByMarriage = 1;
             o.KeepMarriedToDescendant = 1;
             o.KeepWithChildren = 1;
         },
         {&Family::stepmother}},
        {"adoption and fostering",
         [](ReportOptions& o) { o.ExcludeAdoptionConnected = 1; },
         {&Family::fosterSon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family f;
        ReportOptions options;
        // Set before the case's own setter, so that a case could still choose another breadth.
        options.AnalysisBreadth = 2;
        c.set(options);
        RunContext context;
        Population pop;
        PopulationAnalysis(f.model, options, context, pop).Run(QStringLiteral("I1"));
        const Membership m(f.model, pop, options);
        // Written out by hand: a person added to Family is checked only when also named here.
        for (qint32 Family::*who :
             {&Family::subject, &Family::wife, &Family::son, &Family::daughterInLaw,
              &Family::grandson, &Family::father, &Family::mother, &Family::stepmother,
              &Family::halfBrother, &Family::wifesFather, &Family::partner, &Family::fosterSon}) {
            const bool expected =
                std::find(c.suppressed.begin(), c.suppressed.end(), who) != c.suppressed.end();
            EXPECT_EQ(m.SuppressPerson(f.*who), expected) << "person " << f.*who;
        }
        // Nobody unreached or withheld is ever in.
        EXPECT_TRUE(m.SuppressPerson(0));
    }
}

TEST(Membership, WithheldAndUnreachedAreAlwaysLeftOut)
{
    Family f;
    const qint32 stranger = f.person("M");
    // Marked before Run, so the analysis already meets the son as withheld. The stranger belongs
    // to no family, so nothing links him to the subject.
    f.model.ReportIndis[f.son].Withheld = -1;
    ReportOptions options;
    RunContext context;
    Population pop;
    options.AnalysisBreadth = 2;
    PopulationAnalysis(f.model, options, context, pop).Run(QStringLiteral("I1"));
    const Membership m(f.model, pop, options);
    EXPECT_TRUE(m.SuppressPerson(stranger));
    EXPECT_TRUE(m.SuppressPerson(f.son));
}

TEST(Membership, LivingAndExcludedDetailsOverFlagsAndOptions)
{
    // The first three numbers switch "report as living" for the private, confidential and living
    // flags, the next three switch "exclude details" for the same flags in the same order. The
    // last two fields are the answers expected for the wife.
    struct Row {
        qint16 RALP, RALC, RALI, NoPD, NoPI, NoLD;
        bool privateFlag, confidentialFlag, livingFlag;
        bool living, excluded;
    };
    // An option counts only together with its own flag. In the fifth row the confidential flag
    // meets both of its options, so both answers are true; in the fourth the private option is on
    // but only the other two flags are set, so both are false. The third row shows that details
    // can be excluded without the person being reported as living.
    const Row rows[] = {
        {0, 0, 0, 0, 0, 0, true, true, true, false, false},
        {0, 0, 1, 0, 0, 0, false, false, true, true, false},
        {0, 0, 0, 0, 0, 1, false, false, true, false, true},
        {1, 0, 0, 0, 0, 0, false, true, true, false, false},
        {0, 1, 0, 0, 1, 0, false, true, false, true, true},
        {1, 1, 1, 1, 1, 1, false, false, false, false, false},
        {1, 0, 0, 1, 0, 0, true, false, false, true, true},
        {0, 0, 0, 0, 1, 0, true, false, true, false, false},
    };
    for (const Row& r : rows) {
        Family f;
        ReportIndi& w = f.model.ReportIndis[f.wife];
        w.PrivateFlag = r.privateFlag ? -1 : 0;
        w.ConfidentialFlag = r.confidentialFlag ? -1 : 0;
        w.LivingFlag = r.livingFlag ? -1 : 0;
        f.model.ReportIndis[f.subject] = f.model.ReportIndis[f.subject];
        // The subject carries the wife's flags, so the checks below can show where the two differ:
        // both are reported as living alike, but only the wife can lose her details.
        f.model.ReportIndis[f.subject].PrivateFlag = w.PrivateFlag;
        f.model.ReportIndis[f.subject].ConfidentialFlag = w.ConfidentialFlag;
        f.model.ReportIndis[f.subject].LivingFlag = w.LivingFlag;
        ReportOptions o;
        o.PrivateAsLiving = r.RALP;
        o.ConfidentialAsLiving = r.RALC;
        o.LivingAsLiving = r.RALI;
        o.ExcludePrivateDetails = r.NoPD;
        o.ExcludeConfidentialDetails = r.NoPI;
        o.ExcludeLivingDetails = r.NoLD;
        RunContext context;
        Population pop;
        PopulationAnalysis(f.model, o, context, pop).Run(QStringLiteral("I1"));
        const Membership m(f.model, pop, o);
        // Names the failing row by its index, counted from 0.
        SCOPED_TRACE(&r - rows);
        EXPECT_EQ(m.ReportAsLivingPer(f.wife), r.living);
        EXPECT_EQ(m.ExcludeDetails(f.wife), r.excluded);
        // The subject's details are never excluded, whatever the flags.
        EXPECT_FALSE(m.ExcludeDetails(f.subject));
        EXPECT_EQ(m.ReportAsLivingPer(f.subject), r.living);
        // Without flags nobody is reported as living or loses details.
        EXPECT_FALSE(m.ReportAsLivingPer(f.son));
        EXPECT_FALSE(m.ExcludeDetails(f.son));
        // The subject's own family counts the other partner only.
        EXPECT_EQ(m.FamilyHasLivingPerson(1), r.living);
    }
}

TEST(Membership, PartnersChildrenAndLabels)
{
    Family f;
    ReportOptions options;
    options.AnalysisBreadth = 2;
    RunContext context;
    Population pop;
    PopulationAnalysis(f.model, options, context, pop).Run(QStringLiteral("I1"));
    // Set by hand after the analysis. It is why family 1 counts one child below, the son, and why
    // a family with the foster son as partner is not in the report.
    f.model.ReportIndis[f.fosterSon].Suppressed = -1;
    const Membership m(f.model, pop, options);
    EXPECT_EQ(m.SpouseOf(f.subject, 1), f.wife);
    // The second argument is a family row: the son has a wife, but in family 1 he is a child and
    // not a partner, so the answer is 0.
    EXPECT_EQ(m.SpouseOf(f.son, 1), 0);
    // The wife and the unmarried partner both count.
    EXPECT_EQ(m.SpousesInReport(f.subject), 2);
    EXPECT_EQ(m.ChildrenInReport(1), 1);
    // Two empty partner places do not keep a family out.
    EXPECT_TRUE(m.FamilyInReport(0, 0));
    EXPECT_FALSE(m.FamilyInReport(f.fosterSon, 0));
    EXPECT_TRUE(m.DirectDescendant(f.grandson));
    EXPECT_FALSE(m.DirectDescendant(f.subject));
    EXPECT_FALSE(m.DirectDescendant(0));
    const TextLookup english;
    EXPECT_EQ(m.GetAhnentafel(f.subject, english), QString());
    // Only the label options change from here on, so the population analysed above is used again.
    ReportOptions labelled = options;
    labelled.ShowAhnentafelCodes = 1;
    const Membership withCodes(f.model, pop, labelled);
    EXPECT_EQ(withCodes.GetAhnentafel(f.subject, english), QStringLiteral("Ahnentafel:1"));
    EXPECT_EQ(withCodes.GetAhnentafel(f.father, english), QStringLiteral("Ahnentafel:2"));
    // The son's code, 1.1, is a descendant's code and stays hidden until ShowAbovilleCodes is set
    // as well.
    EXPECT_EQ(withCodes.GetAhnentafel(f.son, english), QString());
    labelled.ShowAbovilleCodes = 1;
    const Membership withBoth(f.model, pop, labelled);
    EXPECT_EQ(withBoth.GetAhnentafel(f.son, english), QStringLiteral("Ahnentafel:1.1"));
}

} // namespace
} // namespace rw

namespace rw {
namespace {

TEST(Membership, DeadByDeathOrBirthLongAgo)
{
    testing::FamilyBuilder f;
    const qint32 old = f.person("M"), young = f.person("F"), died = f.person("M"),
                 unreadable = f.person("M");
    // Appends a birth event with the given date code and links it to the person.
    auto birth = [&](qint32 who, const char* code) {
        const qint32 e = f.model.ReportEvents.append();
        f.model.ReportEvents[e].EventCode = 1;
        f.model.ReportEvents[e].EventDateCode = Text(code);
        f.model.ReportIndis[who].BirthEvent = e;
    };
    birth(old, "A0000190000N0000000000");
    birth(young, "A0000191000N0000000000");
    birth(unreadable, "PARSEFAIL");
    // A blank event without a date: having a death event is enough to count as dead.
    f.model.ReportIndis[died].DeathEvent = f.model.ReportEvents.append();
    ReportOptions options;
    // Left empty, since IsDead is asked here without any analysis having run.
    Population pop;
    const Membership m(f.model, pop, options);
    EXPECT_TRUE(m.IsDead(old, 2011));    // born 111 years before
    // The limit itself still counts as alive: 2020 - 1910 = 110 is not enough, while 2011 - 1900 =
    // 111 is.
    EXPECT_FALSE(m.IsDead(young, 2020)); // exactly 110
    EXPECT_TRUE(m.IsDead(died, 2020));
    // A date that cannot be read gives no age. Taken as year 0 it would make him 2020 years old,
    // and dead.
    EXPECT_FALSE(m.IsDead(unreadable, 2020));
}

} // namespace
} // namespace rw
