/*
 * Follows an event through the editor's round trip against a small family loaded from a GEDCOM
 * fixture: a stored or new event is opened as a draft, laid out by its type, saved back, and, if
 * new, attached to its owner in a separate step. The tests read the record tables directly after
 * each save, so they see what was written rather than what a draft displays. Place library entries
 * list the events that use them, and many tests end with a consistency check that such
 * cross-references still agree. One pending birth is shared by the opens and saves of a test, and
 * the event list tests reorder, add and remove whole events.
 */
#include "edit/EventEdits.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "support/StoreChecks.h"
#include "support/TestPaths.h"
#include "weave/EventList.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// The project of tests/fixtures/weave/events.ged: John (I1) with a birth in Paris with its
// coordinates, an occupation with an address, a custom event "Apprenticeship", a stated number of
// children, an LDS baptism and a death stated as happened; his wife Mary (I2); their children
// Ann (I3, sealed to them with an unknown temple, adopted by the wife) and Tom (I4); their
// marriage in London.
class EventEditingTest : public ::testing::Test {
protected:
    // Runs before each test on a newly built fixture, so no edit of one test reaches another. A
    // failed read here is fatal, and googletest then skips the test body instead of running it on
    // an empty store.
    void SetUp() override
    {
        // The load settings and the reader live only as long as this function; what the tests use
        // afterwards is what the reader put into the store.
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/weave/events.ged")));
    }

    // Asks the store for its active tables at each call and returns them by reference, so an
    // expectation after a save reads the records as they stand then.
    SlotTables& t() { return store.active(); }
    Row indi(const char* id) { return store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return store.GetFTableInd(QString::fromLatin1(id)); }
    // The owner's first event of the tag.
    Row eventOf(Row owner, const char* tag, bool family = false)
    {
        return rw::testing::FirstEventOf(store, owner, tag, family);
    }
    // Opens an event for editing. Event row 0 means a new event, with newTag naming its type; a
    // positive row loads the stored event. The shared pending birth is passed in, so an open can
    // take account of a birth saved earlier in the same test.
    EventDraft open(Row owner, Row event, bool family = false, const QString& newTag = {})
    {
        return LoadEventDraft(d, custom, EventOpening{family, owner, event, newTag, &pending});
    }
    // Picks a type by its full entry text, such as "Christening (CHR)". A missing entry gives
    // index -1 and fails here, but the fatal assertion leaves just this helper: the calling test
    // goes on with that index.
    void choose(EventDraft& draft, const QString& entry)
    {
        draft.typeIndex = int(draft.typeEntries.indexOf(entry));
        ASSERT_GE(draft.typeIndex, 0) << entry.toStdString();
    }
    // Lays the draft out as it stands now and saves it with that layout. A new event is written to
    // its own row but not yet listed with its owner; tests that need that call AddEventToOwner
    // with the returned row.
    SaveOutcome save(EventDraft& draft)
    {
        const EventLayout layout = LayOutDraft(d, draft);
        return SaveEventDraft(d, project, draft, layout, &pending);
    }
    ::testing::AssertionResult consistent() { return rw::testing::StoreConsistent(store); }
    // The referrers of the library entry of a place without coordinates.
    QString referrersOf(const QString& place, const QString& lat = {}, const QString& lon = {})
    {
        // Rows count from 1, so a result of 0 or below means that the library has no such entry.
        // "(none)" keeps that case apart from an entry that exists with an empty referrer list. A
        // place with coordinates is found only under a key that includes them.
        const Row row = ChopPlaceLibFor(store, PlaceKey(store, place, lat, lon));
        return row > 0 ? t().PlaceLibrary[row].Referrers.toString() : QStringLiteral("(none)");
    }

    // The order of these members matters: C++ constructs them as declared, the store takes the run
    // context and the display context takes the store. Moving either above what it refers to would
    // hand over an object not yet constructed.
    RunContext run;
    RecordStore store{run};
    DisplayContext d{store};
    ProjectState project;
    // Starts empty and is filled as drafts are opened: the GEDCOM reader is never given it, yet
    // after the custom event is opened it holds "Apprenticeship".
    CustomEventTypes custom;
    // Carries a saved birth from one draft to the next. It is written by a save and consulted by
    // later opens, so the order of saves and opens within a test matters.
    PendingBirth pending;
};

// A custom type is told apart by its name together with its event or attribute flag: adding
// "Blessing" once with each flag turns 39 entries into 41. A custom type may also share the name
// of a standard one, as "Census" does for families.
TEST_F(EventEditingTest, TypeListsHoldTheStandardAndCustomTypesSorted)
{
    EXPECT_EQ(IndiEventEntries(d, custom).size(), 39);
    EXPECT_EQ(FamEventEntries(d, custom).size(), 11);
    custom.AddIndiCustomEvent(QStringLiteral("Blessing"), false);
    custom.AddIndiCustomEvent(QStringLiteral("Blessing"), true);
    custom.AddFamCustomEvent(QStringLiteral("Census"));
    const QStringList indi = IndiEventEntries(d, custom);
    EXPECT_EQ(indi.size(), 41);
    EXPECT_TRUE(indi.contains(u"Blessing (EVEN)") && indi.contains(u"Blessing (ATTR)"));
    EXPECT_EQ(indi.first(), u"Adoption (ADOP)");
    EXPECT_LT(indi.indexOf(u"Physical Description (DSCR)"), indi.indexOf(u"Probate (PROB)"));
    // Shows that the order follows the displayed name and not the tag: PROP would come after PROB,
    // but "Possessions" comes before "Probate".
    EXPECT_LT(indi.indexOf(u"Possessions (PROP)"), indi.indexOf(u"Probate (PROB)"));
    const QStringList family = FamEventEntries(d, custom);
    EXPECT_TRUE(family.contains(u"Census (CENS)") && family.contains(u"Census (EVEN)"));
    // The name itself may hold brackets, so only the last pair is taken as the tag: "Visit (to
    // Rome) (EVEN)" splits into "Visit (to Rome)" and EVEN. The tag comes back with a space on
    // each side, the form in which GroupOf expects it.
    EXPECT_EQ(CustomTypeName(QStringLiteral("Visit (to Rome) (EVEN)")), u"Visit (to Rome)");
    EXPECT_EQ(SpacedTagOf(QStringLiteral("Visit (to Rome) (EVEN)")), u" EVEN ");
}

// The spaces around a tag make the match a whole one. Without them the fragment CH could be found
// inside CHR, and RR inside MARR; here both land in the attribute group instead of among the
// events that can have happened.
TEST_F(EventEditingTest, TagsFallIntoTheirGroupsWhole)
{
    const struct {
        const char16_t* tag;
        EventGroup group;
    } cases[] = {{u" CHR ", EventGroup::Happened},   {u" CHRA ", EventGroup::Happened},
                 {u" BAPL ", EventGroup::Lds},       {u" SLGC ", EventGroup::Lds},
                 {u" SLGS ", EventGroup::Lds},       {u" ADOP ", EventGroup::Adoption},
                 {u" EVEN ", EventGroup::Custom},    {u" MARR ", EventGroup::Happened},
                 {u" OCCU ", EventGroup::Attribute}, {u" ATTR ", EventGroup::Attribute},
                 {u" CH ", EventGroup::Attribute},   {u" RR ", EventGroup::Attribute}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupOf(QStringView(c.tag)), c.group) << QString::fromUtf16(c.tag).toStdString();
}

// A stored code that the list does not know must still be shown, or a save would lose it. It is
// put in as a bare entry at index 1, which raises the temple count from 136 to 137. Temples match
// by exact case, so "slake" counts as unknown, whereas the status "completed" finds COMPLETED.
TEST_F(EventEditingTest, TemplesAndStatusesFindTheirStoredCodes)
{
    const struct {
        const char* stored;
        int selected, count;
        const char* entry;
    } temples[] = {{"", -1, 136, ""},
                   {"SLAKE", 107, 136, "Salt Lake (SLAKE)"},
                   {"NAUVO", 81, 136, "Nauvoo (NAUVO)"},
                   {"NAUV2", 82, 136, "Nauvoo, Illinois (NAUV2)"},
                   {"TORNO", 1, 137, "TORNO"},
                   {"slake", 1, 137, "slake"}};
    for (const auto& c : temples) {
        const CodedList list = TempleList(d, QString::fromLatin1(c.stored));
        EXPECT_EQ(list.selected, c.selected) << c.stored;
        EXPECT_EQ(list.entries.size(), c.count) << c.stored;
        // With nothing stored the selection is -1, and value() returns an empty string for an
        // index outside the list, so the first row needs no special case.
        EXPECT_EQ(list.entries.value(list.selected), QString::fromLatin1(c.entry)) << c.stored;
    }
    const CodedList endl = StatusList(d, u" ENDL ", {});
    EXPECT_EQ(endl.selected, -1);
    QStringList codes;
    // Cuts the code out of each entry after the first: "Stillborn (STILLBORN)." becomes
    // "STILLBORN)." after the last opening bracket, then "STILLBORN" before the closing one.
    for (const QString& entry : endl.entries.mid(1))
        codes << entry.section(u'(', -1).section(u')', 0, 0);
    EXPECT_EQ(codes.join(u' '), u"CHILD CLEARED COMPLETED INFANT QUALIFIED PRE-1970 STILLBORN "
                                u"SUBMITTED UNCLEARED");
    // The same stored code can be known for one ordinance and foreign to another. BIC has its own
    // entry, "Born in the covenant (BIC).", for SLGC, but for BAPL it is added as the bare text
    // "BIC". Both stand at index 1, so the entry text is what tells them apart.
    const struct {
        const char16_t* tag;
        const char* stored;
        const char* entry;
        int selected;
    } statuses[] = {{u" BAPL ", "completed", "Completed but the date is not known (COMPLETED).", 3},
                    {u" BAPL ", "BIC", "BIC", 1},
                    {u" SLGS ", "DNS/CAN", "This record is not being submitted (DNS/CAN).", 5},
                    {u" SLGC ", "BIC", "Born in the covenant (BIC).", 1}};
    for (const auto& c : statuses) {
        const CodedList list = StatusList(d, QStringView(c.tag), QString::fromLatin1(c.stored));
        EXPECT_EQ(list.entries.value(list.selected), QString::fromLatin1(c.entry)) << c.stored;
        EXPECT_EQ(list.selected, c.selected) << c.stored;
    }
    // With no stored code nothing foreign is added, so this shows that the spouse sealing list
    // does not offer BIC by itself.
    EXPECT_FALSE(StatusList(d, u" SLGS ", {}).entries.join(u'|').contains(u"(BIC)"));
}

// One layout per row: which controls show, the value label's caption and where the value row
// and the sealing family stand.
TEST_F(EventEditingTest, EachTypeGroupGetsItsLayout)
{
    // The shown and hidden lists name just the controls that matter for a row; a control in
    // neither list is not checked. The adoption and happened numbers are the selected indexes of
    // those two lists, and storedValue says that the event already carries a value.
    struct Case {
        bool family;
        const char* entry;
        int adoption, happened;
        bool storedValue;
        std::vector<EvCtl> shown, hidden;
        const char* valueCaption;
        QPointF valueBox; // left, top
    };
    using C = EvCtl;
    // Rows with the same entry differ in one input, which isolates its effect. Death appears three
    // times: as it is, with happened index 1, which hides the date, age, address and place but
    // leaves cause and agency, and with a stored value, which brings up the otherwise hidden value
    // box. Adoption index 3 hides the value box and the family button in the same way. The entry
    // for the number of children has the caption "Number:" for an individual and "Description:"
    // for a family.
    const Case cases[] = {
        {false,
         "Baptism - LDS (BAPL)",
         0,
         0,
         false,
         {C::StatusList, C::DateBox, C::PlaceBox, C::PlaceButton, C::TempleList},
         {C::TypeBox, C::ValueBox, C::AgeBox, C::AddressBox, C::CauseBox, C::AgencyBox, C::Media,
          C::PlaceNotes, C::HappenedList, C::FamilyButton},
         "Status:",
         {540, 1095}},
        {false,
         "Child Sealing - LDS (SLGC)",
         0,
         0,
         false,
         {C::StatusList, C::AddressBox, C::FamilyButton, C::TempleList},
         {C::AddressButton, C::AgeBox, C::TypeBox},
         "Status:",
         {540, 1095}},
        {false,
         "Birth (BIRT)",
         0,
         0,
         false,
         {C::HappenedList, C::DateBox, C::AddressBox, C::PlaceBox, C::PlaceNotes, C::CauseBox},
         {C::AgeBox, C::ValueBox, C::StatusList, C::TempleList},
         "Description:",
         {540, 1650}},
        {false,
         "Death (DEAT)",
         0,
         0,
         false,
         {C::AgeBox, C::HappenedList},
         {C::ValueBox},
         "Description:",
         {540, 1650}},
        {false,
         "Death (DEAT)",
         0,
         1,
         false,
         {C::CauseBox, C::AgencyBox, C::HappenedList},
         {C::DateBox, C::AgeBox, C::AddressBox, C::PlaceBox, C::PlaceNotes, C::PlaceCites},
         "Description:",
         {540, 1650}},
        {false,
         "Death (DEAT)",
         0,
         0,
         true,
         {C::ValueBox, C::ValueLabel},
         {},
         "Description:",
         {2583, 1747}},
        {false,
         "Adoption (ADOP)",
         0,
         0,
         false,
         {C::AdoptionList, C::ValueBox, C::FamilyButton, C::DateBox},
         {C::HappenedList},
         "Adoptive Family:",
         {2280, 1650}},
        {false,
         "Adoption (ADOP)",
         3,
         0,
         false,
         {C::AdoptionList, C::ValueLabel},
         {C::ValueBox, C::FamilyButton, C::DateBox, C::PlaceBox},
         "Adoptive Family:",
         {2280, 1650}},
        {false,
         "Apprenticeship (EVEN)",
         0,
         0,
         false,
         {C::TypeBox, C::ValueBox, C::AgeBox},
         {C::HappenedList},
         "Description:",
         {540, 1747}},
        {false,
         "Occupation (OCCU)",
         0,
         0,
         false,
         {C::TypeBox, C::ValueBox, C::AgeBox},
         {C::HappenedList},
         "Description:",
         {540, 1095}},
        {false,
         "Number of Children (NCHI)",
         0,
         0,
         false,
         {C::ValueBox},
         {},
         "Number:",
         {540, 1095}},
        {true,
         "Marriage (MARR)",
         0,
         0,
         false,
         {C::AgeBox, C::WifeAgeBox, C::AddressBox, C::Media, C::CauseBox},
         {C::FamilyButton},
         "Description:",
         {540, 1650}},
        {true,
         "Spouse Sealing - LDS (SLGS)",
         0,
         0,
         false,
         {C::StatusList, C::TempleList},
         {C::AgeBox, C::WifeAgeBox, C::AddressBox, C::Media},
         "Status:",
         {540, 1095}},
        {true,
         "Number of Children (NCHI)",
         0,
         0,
         false,
         {C::ValueBox},
         {},
         "Description:",
         {540, 1095}},
    };
    for (const Case& c : cases) {
        // A fresh input for each row keeps a flag such as storedValue from carrying over into the
        // next one.
        EventLayoutInput in;
        in.family = c.family;
        in.typeEntry = QString::fromLatin1(c.entry);
        in.adoptionIndex = c.adoption;
        in.happenedIndex = c.happened;
        in.storedValue = c.storedValue;
        const EventLayout l = LayOutEvent(d, in);
        const std::string what = std::string(c.entry) + (c.family ? " (family)" : "");
        for (C s : c.shown)
            EXPECT_TRUE(l.shows(s)) << what << ": " << EvCtlName(s).toStdString();
        for (C h : c.hidden)
            EXPECT_FALSE(l.shows(h)) << what << ": " << EvCtlName(h).toStdString();
        EXPECT_EQ(l[C::ValueLabel].caption, QString::fromLatin1(c.valueCaption)) << what;
        // The position counts only while the value box shows. In the first birth row the box is
        // hidden, so its {540, 1650} is never compared.
        if (l.shows(C::ValueBox)) {
            EXPECT_EQ(l[C::ValueBox].place.topLeft(), c.valueBox) << what;
        }
    }
}

// Reuses one input and changes a field at a time, so what was set earlier stays in force until the
// input is reset.
TEST_F(EventEditingTest, LayoutPlacesRowsAndColoursAsDesigned)
{
    EventLayoutInput in;
    in.typeEntry = QStringLiteral("Child Sealing - LDS (SLGC)");
    EventLayout l = LayOutEvent(d, in);
    // 3067.5 has an exact binary form and can be compared for equality; the width further down is
    // compared within 0.01 instead.
    EXPECT_EQ(l[EvCtl::AddressLabel].place.top(), 3067.5);
    EXPECT_EQ(l[EvCtl::AddressBox].place.top(), 3300);
    EXPECT_EQ(l[EvCtl::FamilyButton].place.topLeft(), QPointF(8760, 3285));
    EXPECT_EQ(l[EvCtl::AddressLabel].caption, u"Sealing Family:");
    EXPECT_EQ(l[EvCtl::StatusList].place.top(), 1095);

    in.typeEntry = QStringLiteral("Death (DEAT)");
    // A death normally has no value box. A stored value brings it up in the warning colour beside
    // the happened list, and that list is then disabled.
    in.storedValue = true;
    l = LayOutEvent(d, in);
    EXPECT_EQ(l[EvCtl::ValueLabel].place.topLeft(), QPointF(2283, 1515));
    EXPECT_NEAR(l[EvCtl::ValueBox].place.width(), 6672, 0.01);
    EXPECT_EQ(l[EvCtl::ValueBox].colour, EvColour::Warning);
    EXPECT_FALSE(l.happenedEnabled);
    EXPECT_EQ(l[EvCtl::AddressBox].place.top(), 3660);

    in = {};
    // The reset just before this drops storedValue; the media flag set next stays on for the
    // remaining layouts of this test.
    in.typeEntry = QStringLiteral("Apprenticeship (EVEN)");
    in.media = true;
    l = LayOutEvent(d, in);
    EXPECT_EQ(l[EvCtl::ValueBox].colour, EvColour::Accent);
    EXPECT_FALSE(l.typeBoxEnabled);
    // For a custom event the type box takes its name from the chosen entry, "Apprenticeship" out
    // of "Apprenticeship (EVEN)", and is locked. For a standard attribute such as Occupation it is
    // open for input and no name is supplied.
    EXPECT_EQ(l.customTypeName, u"Apprenticeship");
    EXPECT_TRUE(l.markers[2]);

    in.typeEntry = QStringLiteral("Occupation (OCCU)");
    l = LayOutEvent(d, in);
    // For an attribute the value row stands above the type row, 1095 against 1650, while the
    // custom event has its value box lower down, at 1747.
    EXPECT_EQ(l[EvCtl::TypeBox].place.top(), 1650);
    EXPECT_EQ(l[EvCtl::ValueBox].place.top(), 1095);
    EXPECT_TRUE(l.typeBoxEnabled);
    EXPECT_TRUE(l.customTypeName.isEmpty());
    in.typeEntry = QStringLiteral("Baptism - LDS (BAPL)");
    EXPECT_FALSE(LayOutEvent(d, in).markers[2]); // no media button, no marker
}

// Checks what a draft holds right after opening, one kind of event after another, including the
// texts that are composed from several stored fields.
TEST_F(EventEditingTest, LoadingShowsEveryStoredField)
{
    const Row john = indi("I1");
    EventDraft birth = open(john, eventOf(john, "BIRT"));
    EXPECT_EQ(birth.typeEntry(), u"Birth (BIRT)");
    EXPECT_EQ(birth.date, u"5 JAN 1900");
    // The place box joins the stored name and its two coordinates into one text, with the
    // coordinates in brackets, and placeHasCoords records that it did so.
    EXPECT_EQ(birth.place, u"Paris, France (N48.85, E2.35)");
    EXPECT_TRUE(birth.placeHasCoords);
    EXPECT_EQ(birth.happenedIndex, 0);
    EXPECT_EQ(birth.frameCaption, u"Edit Event/Attribute for John Smith");
    // The owner's birth date is given as year/month/day without leading zeros: 5 JAN 1900 becomes
    // 1900/1/5.
    EXPECT_EQ(birth.ownerBirthDate, u"1900/1/5");

    const EventDraft occupation = open(john, eventOf(john, "OCCU"));
    EXPECT_EQ(occupation.value, u"Carpenter");
    EXPECT_EQ(occupation.address, u"12 Rue Royale");
    EXPECT_GT(occupation.addrRow, 0);

    // This local draft hides the fixture member of the same name, which is why the member is
    // reached through this-> below.
    const EventDraft custom = open(john, eventOf(john, "EVEN"));
    EXPECT_EQ(custom.typeEntry(), u"Apprenticeship (EVEN)");
    ASSERT_EQ(this->custom.IndiCustomEvents.size(), 1u);
    EXPECT_FALSE(this->custom.IndiCustomEvents[0].attribute);

    EventDraft baptism = open(john, eventOf(john, "BAPL"));
    // The returned layout is dropped; the call is made for what it does to the draft, whose list
    // selections are read next.
    LayOutDraft(d, baptism);
    EXPECT_EQ(baptism.temples.entries.value(baptism.temples.selected), u"Salt Lake (SLAKE)");
    EXPECT_EQ(baptism.statuses.entries.value(baptism.statuses.selected),
              u"Completed but the date is not known (COMPLETED).");

    const EventDraft death = open(john, eventOf(john, "DEAT"));
    EXPECT_EQ(death.happenedIndex, 0);

    const Row ann = indi("I3");
    const EventDraft sealing = open(ann, eventOf(ann, "SLGC"));
    // The sealing family is shown in the address field as a label that ends in the family's ID in
    // square brackets. The adoption does the same in its value field.
    EXPECT_TRUE(sealing.address.endsWith(u"[F1]")) << sealing.address.toStdString();
    EXPECT_EQ(sealing.temples.entries.value(sealing.temples.selected), u"TORNO");
    const EventDraft adoption = open(ann, eventOf(ann, "ADOP"));
    // Index 2 stands for adoption by the wife, as the fixture states it. Index 1 is the husband,
    // and index 3 means that the adoption did not happen.
    EXPECT_EQ(adoption.adoptionIndex, 2);
    EXPECT_TRUE(adoption.value.endsWith(u"[F1]"));

    // The last argument marks the owner row as a family. Individuals and families have separate
    // tables, so the same row number could otherwise mean a person.
    const EventDraft marriage = open(fam("F1"), eventOf(fam("F1"), "MARR", true), true);
    // The first 14 characters are exactly "Edit Event for", which tells this caption from an
    // individual's "Edit Event/Attribute for".
    EXPECT_EQ(marriage.frameCaption.left(14), u"Edit Event for");
    EXPECT_EQ(marriage.ownerBirthDate, u"1900/1/5");
    EXPECT_EQ(marriage.wifeBirthDate, u"1902/3/3");

    const EventDraft fresh = open(john, 0, false, QStringLiteral("BIRT"));
    EXPECT_EQ(fresh.typeEntry(), u"Birth (BIRT)");
    // A new draft announces the row it will get, one past the present count; opening it does not
    // append that row.
    EXPECT_EQ(fresh.eventRowNo, t().EventRecords.count() + 1);
    EXPECT_EQ(fresh.frameCaption, u"New Event/Attribute for John Smith");
    // Without an event and without a tag the draft starts on the first entry of the sorted type
    // list.
    EXPECT_EQ(open(john, 0).typeEntry(), u"Adoption (ADOP)");
}

// Opens and saves each event without touching it. A field that is reformatted on loading, such as
// a place joined with its coordinates, has to be split back into the same stored parts, or the
// save would report a change.
TEST_F(EventEditingTest, SavingUnchangedEventsChangesNothing)
{
    const Row john = indi("I1");
    for (const char* tag : {"BIRT", "OCCU", "EVEN", "NCHI", "DEAT"}) {
        const Row e = eventOf(john, tag);
        EventDraft draft = open(john, e);
        const QString libraryBefore = referrersOf(QStringLiteral("PARIS, FRANCE"));
        const SaveOutcome saved = save(draft);
        EXPECT_EQ(saved.event, e) << tag;
        EXPECT_FALSE(saved.created) << tag;
        EXPECT_FALSE(saved.changed) << tag << " came back different";
        EXPECT_EQ(referrersOf(QStringLiteral("PARIS, FRANCE")), libraryBefore) << tag;
    }
    EXPECT_TRUE(consistent());
}

// The fields most events leave empty take memory only where one holds a value: a save that
// writes none of them makes no room for them.
TEST_F(EventEditingTest, ASaveMakesRoomForTheRareFieldsOnlyForAValue)
{
    const Row john = indi("I1");
    const Row mary = indi("I2");
    const Row birth = eventOf(mary, "BIRT");
    // The rest of the test means something only if the birth starts without the rare fields, hence
    // a fatal check.
    ASSERT_FALSE(t().EventRecords[birth].Rare.held());
    EventDraft unchanged = open(mary, birth);
    save(unchanged);
    EXPECT_FALSE(t().EventRecords[birth].Rare.held());

    EventDraft dated = open(john, 0, false, QStringLiteral("RESI"));
    dated.date = QStringLiteral("1940");
    const SaveOutcome residence = save(dated);
    ASSERT_TRUE(residence.created);
    // The save leaves the new event unattached, so it is added to its owner here; the consistency
    // check at the end looks at the finished store.
    AddEventToOwner(store, false, john, residence.event);
    EXPECT_FALSE(t().EventRecords[residence.event].Rare.held());

    EventDraft valued = open(john, 0, false, QStringLiteral("RESI"));
    valued.value = QStringLiteral("Farm");
    const SaveOutcome farm = save(valued);
    ASSERT_TRUE(farm.created);
    AddEventToOwner(store, false, john, farm.event);
    EXPECT_EQ(t().EventRecords[farm.event].Rare->Descriptor, u"Farm");

    // A value emptied again reads as empty.
    EventDraft cleared = open(john, farm.event);
    // The check after this save asks just that the value reads as empty. It does not demand that
    // the memory for the rare fields is given back.
    cleared.value.clear();
    EXPECT_TRUE(save(cleared).changed);
    EXPECT_TRUE(t().EventRecords[farm.event].Rare->Descriptor.isEmpty());
    EXPECT_TRUE(consistent());
}

// The new event reuses the very slot that was filled and given up before, so leftovers in any of
// the three planted fields would show in the saved record.
TEST_F(EventEditingTest, ANewEventGetsAClearedRowOfItsOwner)
{
    const Row john = indi("I1");
    const Row count = t().EventRecords.count();
    // A row left over from an abandoned edit beyond the count must not leak into the new event.
    t().EventRecords.append();
    // Row count + 1 is the slot that the next new event will take. It is marked while it exists,
    // then the table is cut back to its former length.
    t().EventRecords[count + 1].Restriction = QStringLiteral("locked");
    t().EventRecords[count + 1].Rare.edit().FamcId = QStringLiteral("F1");
    t().EventRecords.resize(count);
    t().EventRecords.append();
    // The second round marks the same slot in another field and cuts the table back once more, so
    // the count is unchanged when the draft opens.
    t().EventRecords[count + 1].TagRows = QStringLiteral("\a7");
    t().EventRecords.resize(count);

    EventDraft draft = open(john, 0, false, QStringLiteral("RESI"));
    draft.value = QStringLiteral("Farm");
    draft.date = QStringLiteral("1940");
    draft.place = QStringLiteral("Lyon");
    const SaveOutcome saved = save(draft);
    ASSERT_TRUE(saved.created && saved.changed);
    EXPECT_EQ(saved.event, count + 1);
    AddEventToOwner(store, false, john, saved.event);
    const EventRecord& e = t().EventRecords[saved.event];
    EXPECT_EQ(e.Tag, u"RESI");
    EXPECT_EQ(e.OwnerId, u"I1");
    EXPECT_EQ(e.IsFamilyEvent, 0);
    EXPECT_EQ(e.Owner, ListSep + QStringLiteral("I") + QString::number(john));
    EXPECT_TRUE(e.Restriction.isEmpty() && e.Rare->FamcId.isEmpty() && e.TagRows.isEmpty());
    ASSERT_GT(e.PlaceRow, 0);
    EXPECT_EQ(t().PlaceDetailRecords[e.PlaceRow].Place, u"Lyon");
    // The library lists the event row as the user of a place, marked with D, and not the row of
    // the place details.
    EXPECT_EQ(referrersOf(QStringLiteral("LYON")), EntryText(u'D', saved.event).view());
    EXPECT_TRUE(consistent());
}

// What a user sees chosen is what is saved, whether it was chosen by mouse or keyboard, and
// whether or not the dialog was laid out for it.
TEST_F(EventEditingTest, TheChosenTypeIsSavedEvenWithoutANewLayout)
{
    const Row john = indi("I1");
    EventDraft draft = open(john, eventOf(john, "EVEN"));
    // This layout is made while the event is still "Apprenticeship" and is then used to save a
    // christening. The saved tag has to come from the chosen entry; the old custom name stays in
    // EventType.
    const EventLayout stale = LayOutDraft(d, draft);
    choose(draft, QStringLiteral("Christening (CHR)"));
    const SaveOutcome saved = SaveEventDraft(d, project, draft, stale, &pending);
    EXPECT_EQ(t().EventRecords[saved.event].Tag, u"CHR");
    EXPECT_EQ(t().EventRecords[saved.event].Rare->EventType, u"Apprenticeship");

    EventDraft attribute = open(john, 0);
    // The type is registered after the draft was opened, so the draft's own entries do not contain
    // it yet. They are built anew before choosing, since the chosen index counts within that list.
    custom.AddIndiCustomEvent(QStringLiteral("Height"), true);
    attribute.typeEntries = IndiEventEntries(d, custom);
    choose(attribute, QStringLiteral("Height (ATTR)"));
    attribute.value = QStringLiteral("180 cm");
    const SaveOutcome height = save(attribute);
    EXPECT_EQ(t().EventRecords[height.event].Tag, u"ATTR");
    EXPECT_EQ(t().EventRecords[height.event].Rare->EventType, u"Height");
    EXPECT_EQ(t().EventRecords[height.event].Rare->Descriptor, u"180 cm");
}

// Index 1 of the happened list means "No". Saving it clears the date, the ages and the place row,
// and takes the event out of the place library; Paris had no other user, so its entry is gone.
TEST_F(EventEditingTest, NotHappenedClearsTheDetailsAndTheLibraryUse)
{
    const Row john = indi("I1");
    const Row birth = eventOf(john, "BIRT");
    EventDraft draft = open(john, birth);
    draft.happenedIndex = 1;
    const SaveOutcome saved = save(draft);
    EXPECT_TRUE(saved.changed);
    const EventRecord& e = t().EventRecords[birth];
    EXPECT_EQ(e.Asserted, 0);
    EXPECT_TRUE(e.Date.isEmpty() && e.Rare->Age.isEmpty() && e.Rare->WifeAge.isEmpty());
    EXPECT_EQ(e.PlaceRow, 0);
    EXPECT_EQ(referrersOf(QStringLiteral("PARIS, FRANCE"), QStringLiteral("N48.85"),
                          QStringLiteral("E2.35")),
              u"(none)");
    EXPECT_EQ(pending.indi, 0); // no birth date was saved
    EXPECT_TRUE(consistent());

    // Not happened and nothing else shows "No" when opened again.
    EXPECT_EQ(open(john, birth).happenedIndex, 1);
}

// Changing a place rewrites the event's existing detail row and moves the event from one library
// entry to another. Both sides are checked: Rome must gain the event, and Paris, left without a
// user, must disappear.
TEST_F(EventEditingTest, PlacesMoveTheirLibraryUse)
{
    const Row john = indi("I1");
    const Row birth = eventOf(john, "BIRT");
    const Row placeRow = t().EventRecords[birth].PlaceRow;
    EventDraft draft = open(john, birth);
    // The typed text is split on saving: "Rome, Italy" goes to the name, N41.9 to the latitude and
    // E12.5 to the longitude.
    draft.place = QStringLiteral("Rome, Italy (N41.9, E12.5)");
    save(draft);
    EXPECT_EQ(t().EventRecords[birth].PlaceRow, placeRow);
    // This reference is kept across the later saves in the test, so it shows what each of them
    // writes. That works as long as the saves reuse this row and the table does not move it.
    const PlaceDetailRecord& p = t().PlaceDetailRecords[placeRow];
    EXPECT_EQ(p.Place, u"Rome, Italy");
    EXPECT_EQ(p.Latitude, u"N41.9");
    EXPECT_EQ(p.Longitude, u"E12.5");
    EXPECT_EQ(referrersOf(QStringLiteral("ROME, ITALY"), QStringLiteral("N41.9"),
                          QStringLiteral("E12.5")),
              EntryText(u'D', birth).view());
    EXPECT_EQ(referrersOf(QStringLiteral("PARIS, FRANCE"), QStringLiteral("N48.85"),
                          QStringLiteral("E2.35")),
              u"(none)");

    // A bracket that holds no coordinates is part of the name, whatever the box's tag said.
    draft = open(john, birth);
    draft.place = QStringLiteral("St. Mary (Old Church)");
    draft.placeHasCoords = true;
    save(draft);
    EXPECT_EQ(p.Place, u"St. Mary (Old Church)");
    EXPECT_TRUE(p.Latitude.isEmpty() && p.Longitude.isEmpty());

    draft = open(john, birth);
    // An emptied box clears the name but keeps the detail row, unlike an event marked as not
    // happened, whose PlaceRow becomes 0.
    draft.place.clear();
    save(draft);
    EXPECT_EQ(t().EventRecords[birth].PlaceRow, placeRow);
    EXPECT_TRUE(p.Place.isEmpty());
    EXPECT_EQ(referrersOf(QStringLiteral("ST. MARY (OLD CHURCH)")), u"(none)");
    EXPECT_TRUE(consistent());
}

TEST_F(EventEditingTest, AddressesAreWrittenOnlyFromAnEditableAddressBox)
{
    const Row john = indi("I1");
    const Row occupation = eventOf(john, "OCCU");
    const Row address = t().EventRecords[occupation].AddrRow;
    EventDraft draft = open(john, occupation);
    // addressEditable is still off after loading, so the typed text must not reach the record. The
    // same edit with the flag on is written to the existing address row.
    draft.address = QStringLiteral("typed while locked");
    save(draft);
    EXPECT_EQ(t().AddrRecords[address].AddrText, u"12 Rue Royale");

    draft = open(john, occupation);
    draft.address = QStringLiteral("14 Rue Royale");
    draft.addressEditable = true;
    save(draft);
    EXPECT_EQ(t().AddrRecords[address].AddrText, u"14 Rue Royale");
    EXPECT_EQ(t().EventRecords[occupation].AddrRow, address);

    // A new simple address gets its own row.
    const Row addresses = t().AddrRecords.count();
    // The birth has no address yet, so the save appends a row and links the event to it.
    draft = open(john, eventOf(john, "BIRT"));
    draft.address = QStringLiteral("Rue de Rivoli");
    draft.addressEditable = true;
    const SaveOutcome saved = save(draft);
    EXPECT_EQ(t().AddrRecords.count(), addresses + 1);
    EXPECT_EQ(t().EventRecords[saved.event].AddrRow, addresses + 1);

    // A sealing family's label never becomes an address, even when the box was unlocked.
    const Row ann = indi("I3");
    draft = open(ann, 0, false, QStringLiteral("RESI"));
    draft.address = QStringLiteral("Mill Lane");
    draft.addressEditable = true;
    // The draft is unlocked as a residence first and then turned into a sealing, whose address
    // field holds a family label instead. On saving, the ID in its brackets, F1, goes to FamcId
    // and the text itself is not stored as an address.
    choose(draft, QStringLiteral("Child Sealing - LDS (SLGC)"));
    draft.address = QStringLiteral("John Smith + Mary Jones  [F1]");
    const SaveOutcome sealed = save(draft);
    AddEventToOwner(store, false, ann, sealed.event);
    // Still one more than at the start: the row made for the birth is counted, and the sealing
    // added none.
    EXPECT_EQ(t().AddrRecords.count(), addresses + 1);
    EXPECT_EQ(t().EventRecords[sealed.event].AddrRow, 0);
    EXPECT_EQ(t().EventRecords[sealed.event].Rare->FamcId, u"F1");
    EXPECT_TRUE(consistent());
}

// An address made of elements alone (ADR1 and CITY under an empty ADDR, a telephone number with
// no address at all) is shown and kept: saving the event, changed or not, never drops it.
TEST_F(EventEditingTest, AnAddressOfElementsAloneIsShownAndKept)
{
    const Row john = indi("I1");
    const Row occupation = eventOf(john, "OCCU");
    const Row address = t().EventRecords[occupation].AddrRow;
    struct Case {
        AddrRecord stored;
        const char* shown;
    };
    // The first record shows its street line alone, although it also has a city and a postcode.
    // The second has no street, so its telephone number and e-mail address are joined with a
    // comma.
    AddrRecord street;
    street.Adr1 = "7 Hill Road";
    street.City = "Leeds";
    street.Post = "LS1";
    AddrRecord phone;
    phone.Phone1 = "0113 555";
    phone.Email = "anna@example.org";
    for (const Case& c : {Case{street, "7 Hill Road"}, Case{phone, "0113 555, anna@example.org"}}) {
        // Overwrites the row that the occupation already points to, so both cases run through the
        // same event and the same link.
        t().AddrRecords[address] = c.stored;
        EventDraft draft = open(john, occupation);
        EXPECT_EQ(draft.address, QString::fromUtf8(c.shown));
        EXPECT_TRUE(draft.addressComplex);
        save(draft);
        EXPECT_EQ(t().EventRecords[occupation].AddrRow, address);
        // Opens the event again and changes its date, so that a save with a real change is covered
        // as well as the unchanged one. The address must come through both with its fields intact.
        draft = open(john, occupation);
        draft.date = QStringLiteral("1850");
        save(draft);
        EXPECT_EQ(t().EventRecords[occupation].AddrRow, address);
        EXPECT_TRUE(FieldsEqual(t().AddrRecords[address], c.stored, 0));
    }
}

TEST_F(EventEditingTest, OrdinancesStoreTheirCodes)
{
    const Row john = indi("I1");
    const Row baptism = eventOf(john, "BAPL");
    EventDraft draft = open(john, baptism);
    EXPECT_FALSE(save(draft).changed); // the status chosen again keeps its stored spelling
    EXPECT_EQ(t().EventRecords[baptism].Rare->OrdStatus, u"completed");
    draft = open(john, baptism);
    // The entries are selected after the draft is laid out, and the save takes this same layout;
    // the save() helper would lay the draft out once more in between.
    const EventLayout layout = LayOutDraft(d, draft);
    draft.statuses.selected =
        int(draft.statuses.entries.indexOf(QStringLiteral("Stillborn (STILLBORN).")));
    draft.temples.selected = int(draft.temples.entries.indexOf(QStringLiteral("Nauvoo (NAUVO)")));
    SaveEventDraft(d, project, draft, layout, &pending);
    // What is stored is the code between the brackets, STILLBORN, and not the sentence the user
    // sees.
    EXPECT_EQ(t().EventRecords[baptism].Rare->OrdStatus, u"STILLBORN");
    EXPECT_EQ(t().EventRecords[baptism].Rare->Temple, u"NAUVO");

    const Row ann = indi("I3");
    const Row sealing = eventOf(ann, "SLGC");
    draft = open(ann, sealing);
    EXPECT_FALSE(save(draft).changed); // the unknown temple goes back unchanged
    EXPECT_EQ(t().EventRecords[sealing].Rare->Temple, u"TORNO");
    EXPECT_EQ(t().EventRecords[sealing].Rare->FamcId, u"F1");
    EXPECT_TRUE(consistent());
}

// The family link must survive a change of who adopted, and also index 3, where the layout hides
// the family button. Who adopted is stored as a word, HUSB for index 1.
TEST_F(EventEditingTest, AdoptionsKeepTheirFamilyAndWho)
{
    const Row ann = indi("I3");
    const Row adoption = eventOf(ann, "ADOP");
    EventDraft draft = open(ann, adoption);
    draft.adoptionIndex = 1;
    save(draft);
    EXPECT_EQ(t().EventRecords[adoption].Rare->AdoptedBy, u"HUSB");
    EXPECT_EQ(t().EventRecords[adoption].Rare->FamcId, u"F1");
    draft = open(ann, adoption);
    draft.adoptionIndex = 3;
    save(draft);
    EXPECT_EQ(t().EventRecords[adoption].Asserted, 0);
    EXPECT_EQ(t().EventRecords[adoption].Rare->FamcId, u"F1");
    EXPECT_EQ(open(ann, adoption).adoptionIndex, 3);
    EXPECT_TRUE(consistent());
}

// John has two recorded children. A stated 2 or 5 passes, since more children may have lived than
// are recorded; a smaller number leads to a question, and text or a negative number is refused
// outright.
TEST_F(EventEditingTest, StatedCountsAreCheckedAgainstTheRecords)
{
    const Row john = indi("I1");
    EventDraft draft = open(john, eventOf(john, "NCHI"));
    // One layout serves all cases, because just the value changes and the type, which decides the
    // layout, stays the same.
    const EventLayout layout = LayOutDraft(d, draft);
    const struct {
        const char* value;
        bool refused, asked;
    } cases[] = {{"2", false, false}, {"5", false, false},  {"1", false, true},
                 {"", false, true},   {"two", true, false}, {"-1", true, false}};
    for (const auto& c : cases) {
        draft.value = QString::fromLatin1(c.value);
        const CountCheck check = CheckStatedCount(d, draft, layout);
        EXPECT_EQ(!check.refusal.isEmpty(), c.refused) << c.value;
        EXPECT_EQ(!check.question.isEmpty(), c.asked) << c.value;
    }
    draft.value.clear();
    // An empty value is taken as 0, which is below the two recorded children, so the question
    // quotes "0".
    EXPECT_EQ(CheckStatedCount(d, draft, layout).question,
              u"There are a total of 2 children recorded for this individual.\r\n\r\nIs \"0\" the "
              u"correct number of children?");
    EXPECT_EQ(CheckStatedCount(d, draft, layout).title, u"Data Integity Check");
}

// An age may be empty, a number with units, a comparison such as "< 12y", or the word CHILD. A
// sign with no age behind it, a negative age, 999 years and a spelled-out number are refused.
TEST_F(EventEditingTest, AgesNoReaderWouldTakeAreRefused)
{
    const Row john = indi("I1");
    EventDraft draft = open(john, eventOf(john, "OCCU"));
    const EventLayout layout = LayOutDraft(d, draft);
    const struct {
        const char* age;
        bool refused;
    } cases[] = {{"", false},    {"34y 2m", false}, {"< 12y", false}, {"CHILD", false},
                 {"999y", true}, {"-1y", true},     {"<", true},      {"twelve", true}};
    for (const auto& c : cases) {
        draft.age = QString::fromLatin1(c.age);
        const auto problem = CheckEventAges(d, draft, layout);
        EXPECT_EQ(problem.has_value(), c.refused) << c.age;
        // The message may be read only when there is a problem; dereferencing an empty optional
        // would be undefined.
        if (problem) {
            EXPECT_FALSE(problem->message.isEmpty()) << c.age;
        }
    }
    // A hidden age box is not looked at: a birth has none.
    EventDraft birth = open(john, eventOf(john, "BIRT"));
    // The lone "<" was refused above in a visible box, so its passing here is due to the birth's
    // layout, which has no age box.
    birth.age = QStringLiteral("<");
    EXPECT_FALSE(CheckEventAges(d, birth, LayOutDraft(d, birth)));
}

// The pending birth belongs to one person's row. Saving "ABT 1900" leaves the marker BLANK, which
// opens as an empty birth date for John; Tom's drafts must not pick up anything from it.
TEST_F(EventEditingTest, ABirthDateReachesOnlyItsOwnIndividual)
{
    const Row john = indi("I1"), tom = indi("I4");
    EventDraft birth = open(john, eventOf(john, "BIRT"));
    birth.date = QStringLiteral("ABT 1900");
    save(birth);
    EXPECT_EQ(pending.indi, john);
    EXPECT_EQ(pending.date, u"BLANK");
    EXPECT_TRUE(open(john, eventOf(john, "OCCU")).ownerBirthDate.isEmpty());
    EXPECT_TRUE(open(tom, 0).ownerBirthDate.isEmpty());
    // Setting a full date by hand shows that the pending value goes before the record: John's
    // stored birth is "ABT 1900" by now, yet his next draft gives 1900/1/5.
    pending.date = QStringLiteral("1900/1/5");
    EXPECT_TRUE(open(tom, 0).ownerBirthDate.isEmpty());
    EXPECT_EQ(open(john, 0).ownerBirthDate, u"1900/1/5");
}

TEST_F(EventEditingTest, EventUpdatedComparesEveryFieldButTheHeldRowAndTheDisplayCaches)
{
    const Row john = indi("I1");
    const EventRecord before = t().EventRecords[eventOf(john, "BIRT")];
    EventRecord after = before;
    // The changes pile up on one copy: the held row, then the two display fields, still count as
    // no edit, so the following change of Date alone turns the result to true.
    after.HoldRow = 7;
    EXPECT_FALSE(EventUpdated(before, after));
    // What a window fills as it shows the event is no edit of it.
    after.DateKey = QStringLiteral("1900");
    after.DisplayDate = QStringLiteral("5 January 1900");
    EXPECT_FALSE(EventUpdated(before, after));
    after.Date = QStringLiteral("5 JAN 1901");
    EXPECT_TRUE(EventUpdated(before, after));
    // Starts again from the stored record, so that the owner is the sole difference.
    after = before;
    after.Owner = QStringLiteral("x");
    EXPECT_TRUE(EventUpdated(before, after));
}

// Completion replaces the typed letters with the library's spelling and selects the part that was
// added, so further typing overwrites it. "par" gives a text of 29 characters, selected from 3 for
// the remaining 26; "LON" gives 15, from 3 for 12. Without a match the text stays as typed and the
// selection start is -1. Coordinates typed by hand are recognised even then.
TEST_F(EventEditingTest, PlaceCompletionOffersTheLibraryPlace)
{
    const struct {
        const char* typed;
        const char* text;
        bool coords;
        int selStart, selLength;
    } cases[] = {
        {"par", "Paris, France (N48.85, E2.35)", true, 3, 26},
        {"LON", "London, England", false, 3, 12},
        {"Lx", "Lx", false, -1, 0},
        {"Zzz", "Zzz", false, -1, 0},
        {"Rome (N41.9, E12.5)", "Rome (N41.9, E12.5)", true, -1, 0},
        {"", "", false, -1, 0},
    };
    for (const auto& c : cases) {
        const PlaceBoxState s = CompletePlace(d, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.text, QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(s.hasCoords, c.coords) << c.typed;
        EXPECT_EQ(s.selectionStart, c.selStart) << c.typed;
        EXPECT_EQ(s.selectionLength, c.selLength) << c.typed;
    }
}

// Works on John's six events. apply() returns whether anything changed, and a removed event has
// its own record emptied and its place use released along with it.
TEST_F(EventEditingTest, TheEventListStoresItsOrderAndFreesWhatItDropped)
{
    const Row john = indi("I1");
    EventList list(d, false, john);
    ASSERT_EQ(list.rows().size(), 6u);
    EXPECT_FALSE(list.addAllEnabled()); // the birth is listed
    EXPECT_EQ(list.grid()[0].date, u"5 January 1900");
    EXPECT_FALSE(list.apply()); // shown and stored unchanged
    EXPECT_TRUE(consistent());

    const Row birth = eventOf(john, "BIRT");
    const QString paris = referrersOf(QStringLiteral("PARIS, FRANCE"), QStringLiteral("N48.85"),
                                      QStringLiteral("E2.35"));
    EXPECT_EQ(paris, EntryText(u'D', birth).view());
    // A second list is built from the store for the edits. Moving the first row up is refused;
    // moving it down puts the birth at index 1, which is why the next removal uses that index.
    EventList edited(d, false, john);
    EXPECT_FALSE(edited.move(0, -1));
    EXPECT_TRUE(edited.move(0, 1));
    EXPECT_TRUE(edited.remove(1));        // the birth, moved to the second place
    EXPECT_FALSE(edited.addAllEnabled()); // the death is still listed
    EXPECT_TRUE(edited.apply());
    // An empty tag marks the freed event row. The row itself stays in the table, so the row
    // numbers of other events remain valid.
    EXPECT_TRUE(t().EventRecords[birth].Tag.isEmpty());
    EXPECT_EQ(referrersOf(QStringLiteral("PARIS, FRANCE"), QStringLiteral("N48.85"),
                          QStringLiteral("E2.35")),
              u"(none)");
    EXPECT_EQ(EventList(d, false, john).rows().size(), 5u);
    EXPECT_TRUE(consistent());
}

// The status has to follow the marriage whichever way it changes: by saving the event itself, by
// applying an edited list, or by adding an event to the family. A status of 1 stands for a
// marriage that happened and -1 for one that did not.
TEST_F(EventEditingTest, AFamilysMarriedStatusFollowsItsFirstMarriageEventOnEveryRoad)
{
    const Row family = fam("F1");
    const Row marriage = eventOf(family, "MARR", true);
    const auto married = [&] { return t().FamRecords[family].Married; };
    // Creates and saves a marriage without attaching it, so the family's status must not react
    // until the event is added to the family or applied through a list.
    const auto newMarriage = [&](bool happened) {
        EventDraft draft = open(family, 0, true, QStringLiteral("MARR"));
        draft.happenedIndex = happened ? 0 : 1;
        return save(draft).event;
    };
    // The marriage edited on its own: not happened, then happened again.
    EventDraft draft = open(family, marriage, true);
    draft.happenedIndex = 1;
    ASSERT_TRUE(save(draft).changed);
    EXPECT_EQ(married(), -1);
    draft = open(family, marriage, true);
    draft.happenedIndex = 0;
    ASSERT_TRUE(save(draft).changed);
    EXPECT_EQ(married(), 1);
    // The event list puts a marriage that did not happen in the old one's place.
    const Row notHappened = newMarriage(false);
    EXPECT_EQ(married(), 1) << "not one of the family's events yet";
    EventList list(d, true, family);
    list.add(notHappened);
    // Looks for the row by its event, since its place in the list is not fixed. The bound is read
    // again on each pass because remove() shortens the list.
    for (int i = 0; i < int(list.rows().size()); ++i)
        if (list.rows()[size_t(i)] == marriage) {
            ASSERT_TRUE(list.remove(i));
        }
    list.apply();
    EXPECT_EQ(married(), -1);
    // Without a marriage the status stays; a marriage added to the family's events counts.
    EventList none(d, true, family);
    for (int i = 0; i < int(none.rows().size()); ++i)
        if (none.rows()[size_t(i)] == notHappened) {
            ASSERT_TRUE(none.remove(i));
        }
    none.apply();
    EXPECT_EQ(married(), -1);
    // Nothing was left to set the status from, so it stayed at -1; attaching a marriage that
    // happened is what brings it back to 1.
    AddEventToOwner(store, true, family, newMarriage(true));
    EXPECT_EQ(married(), 1);
    EXPECT_TRUE(consistent());
}

// The dates are chosen so that sorting them as text would go wrong: "1910" would come before "500
// B.C.", and "ABT 1899" would be last. By day, the years B.C. come first and ABT 1899 is placed by
// its year.
TEST_F(EventEditingTest, TheEventListSortsDatesByTheDay)
{
    const Row tom = indi("I4");
    EventList list(d, false, tom);
    for (const char* date : {"1910", "9 JAN 1905", "ABT 1899", "1750/51", "500 B.C."}) {
        EventDraft draft = open(tom, 0, false, QStringLiteral("RESI"));
        draft.date = QString::fromLatin1(date);
        list.add(save(draft).event);
    }
    list.sortBy(EventSort::Date);
    QStringList dates;
    // The grid gives the event row of each line, and the stored date is read from the record, so
    // the comparison does not depend on how the grid formats dates.
    for (const EventGridRow& row : list.grid())
        dates << t().EventRecords[row.event].Date.toString();
    EXPECT_EQ(dates.join(u'|'), u"500 B.C.|1750/51|ABT 1899|9 JAN 1905|1910");
    list.sortBy(EventSort::Description);
    EXPECT_TRUE(list.apply());
    EXPECT_TRUE(consistent());

    // An event made and dropped again before OK goes with the rest.
    EventList again(d, false, tom);
    EventDraft draft = open(tom, 0, false, QStringLiteral("CENS"));
    const Row census = save(draft).event;
    again.add(census);
    // The new event was added at the end, so the last index removes it. apply() must then free its
    // record, although it never belonged to the stored list.
    again.remove(int(again.rows().size()) - 1);
    again.apply();
    EXPECT_TRUE(t().EventRecords[census].Tag.isEmpty());
    EXPECT_TRUE(consistent());
}

// An event taken out of the list goes with the lines another program kept under it and under
// its citations: nothing of it is left in the store to be written out again.
TEST(EventListRemoval, ARemovedEventTakesItsKeptLinesAlong)
{
    // Builds its own store instead of using the fixture, because the option has to be set before
    // the reading starts and another file is needed.
    RunContext run;
    RecordStore store{run};
    GedcomLoad load;
    load.options.PUNT = 1;
    GedcomReader reader(store, load, nullptr, nullptr);
    ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/kept-lines.ged")));
    DisplayContext d{store};
    const Row john = store.GetITableInd(u"I1");
    // Joins the kept lines of every tag record into one text, counting rows from 1 through the
    // count. It reads the store afresh on each call, so it can be compared before and after the
    // removal.
    const auto keptText = [&store] {
        QString all;
        for (Row r = 1; r <= store.active().TagRecords.count(); ++r)
            all += store.active().TagRecords[r].Lines.toString();
        return all;
    };
    // Proves that the line is there to begin with; without this, its absence after the removal
    // would show nothing.
    ASSERT_TRUE(keptText().contains(u"born kept"));
    EventList list(d, false, john);
    ASSERT_EQ(list.rows().size(), 1u);
    ASSERT_TRUE(list.remove(0));
    EXPECT_TRUE(list.apply());
    EXPECT_FALSE(keptText().contains(u"born kept"));
    EXPECT_FALSE(keptText().contains(u"cited birth"));
    EXPECT_TRUE(keptText().contains(u"1111AAAA")); // the individual's own line stays
    EXPECT_TRUE(rw::testing::StoreConsistent(store));
}

// Each frame is a date, a place and a cause. A frame with none of them makes no event, and the
// returned rows hold just the events made, in frame order: here the first, third and fourth frames
// give made[0] to made[2].
TEST_F(EventEditingTest, QuickEntryMakesOneEventPerFilledFrame)
{
    const Row tom = indi("I4");
    const Row events = t().EventRecords.count();
    const std::vector<Row> none = SaveQuickEvents(d, project, false, tom, {{}, {}, {}, {}});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(t().EventRecords.count(), events);

    const std::vector<Row> made = SaveQuickEvents(
        d, project, false, tom,
        {{QStringLiteral("1 MAY 1930"), QStringLiteral("Rome, Italy (N41.9, E12.5)"), {}},
         {},
         {{}, {}, QStringLiteral("Fever")},
         {{}, QStringLiteral("Lyon"), {}}});
    ASSERT_EQ(made.size(), 3u);
    // The rows are appended one after another behind the existing events, so the first one is the
    // old count plus one.
    EXPECT_EQ(made[0], events + 1);
    const EventRecord& birth = t().EventRecords[made[0]];
    EXPECT_EQ(birth.Tag, u"BIRT");
    EXPECT_EQ(birth.Asserted, FlagTrue);
    EXPECT_EQ(birth.Owner, ListSep + QStringLiteral("I") + QString::number(tom));
    EXPECT_EQ(birth.OwnerId, u"I4");
    const PlaceDetailRecord& rome = t().PlaceDetailRecords[birth.PlaceRow];
    EXPECT_EQ(rome.Place, u"Rome, Italy"); // the coordinates in their own fields
    EXPECT_EQ(rome.Latitude, u"N41.9");
    EXPECT_EQ(t().EventRecords[made[1]].Tag, u"DEAT");
    EXPECT_EQ(t().EventRecords[made[1]].Rare->Cause, u"Fever");
    EXPECT_EQ(t().EventRecords[made[1]].PlaceRow, 0);
    EXPECT_EQ(t().EventRecords[made[2]].Tag, u"BURI");
    EXPECT_TRUE(t().EventRecords[made[2]].Date.isEmpty());
    EXPECT_EQ(referrersOf(QStringLiteral("LYON")), EntryText(u'D', made[2]).view());
    // As with a single save, the new events do not yet belong to their owner, so they are attached
    // before the store is checked.
    for (Row e : made)
        AddEventToOwner(store, false, tom, e);
    EXPECT_TRUE(consistent());

    // For a family the third frame is a divorce, not a death. The cause given with it is dropped,
    // while the date is enough for the event to be made.
    const std::vector<Row> family = SaveQuickEvents(
        d, project, true, fam("F1"), {{}, {}, {QStringLiteral("1950"), {}, QStringLiteral("x")}});
    ASSERT_EQ(family.size(), 1u);
    EXPECT_EQ(t().EventRecords[family[0]].Tag, u"DIV");
    EXPECT_TRUE(t().EventRecords[family[0]].Rare->Cause.isEmpty()); // a divorce has no cause
}

} // namespace
} // namespace rw
