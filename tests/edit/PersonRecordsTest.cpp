// Names, aliases and associations of the small family: each save writes what the dialogs
// confirmed, marks what changed, keeps the store consistent, and survives a project save and
// load and a GEDCOM export read back.
#include "FamilyProjectTest.h"

#include "edit/AliasEdits.h"
#include "edit/AssociationEdits.h"
#include "edit/NameEdits.h"
#include "edit/SubmitterEdits.h"
#include "gedcom/writer/WriteRecordText.h"
#include "store/RefLists.h"

#include <set>

using namespace rw;
using namespace rw::testing;

namespace {

// The first row a list names.
Row FirstListedRow(QStringView list, Row count)
{
    // Zero means nothing found yet, which works because rows count from 1. For a list naming 7 and
    // then 3 the result is 7, and for an empty list it is 0.
    Row first = 0;
    ForEachListedRow(list, count, [&](Row r) { first = first ? first : r; });
    return first;
}

// Adds to the small family a record of which individuals were marked changed. The tests confirm an
// edit through the save functions, then check the returned value, the marks and the consistency of
// the store, and some of them also export and reread the project. A typical test calls
// clearMarks() after its preparations, so that what is marked later comes from the call under
// test.
class PersonRecords : public FamilyProjectTest {
protected:
    void SetUp() override
    {
        // The base builds the project first and the hook is attached to it afterwards. A test may
        // call SetUp() again to start over from a fresh family.
        FamilyProjectTest::SetUp();
        edit.hooks.indiMarked = [this](Row indi) { markedRows.insert(indi); };
    }
    Row indi(const char* id) { return store.GetITableInd(QString::fromLatin1(id)); }
    IndiRecord& person(const char* id) { return t().IndiRecords[indi(id)]; }
    FamRecord& family(const char* id)
    {
        return t().FamRecords[store.GetFTableInd(QString::fromLatin1(id))];
    }
    // Whether the individual's change was marked since the marks were cleared.
    bool marked(const char* id) { return markedRows.contains(indi(id)); }
    void clearMarks()
    {
        // Marks are kept in three places: the rows this fixture collects, the store's change
        // tracking and the project's flag. Leaving one uncleared would let an earlier step satisfy
        // or spoil a later check.
        markedRows.clear();
        store.changes() = ChangeTracking{};
        state.DataChanged = false;
    }
    QString recordText(Row row)
    {
        // Renders the individual as GEDCOM text into the first individual buffer and returns that.
        // The alias tests edit this text in the way the combine window's user would.
        RenderContext render(store, display.reporter());
        HoldINDIRec(render, TargetRootweave, row, 0);
        return render.buffers.element(HoldKind::Individual, 0);
    }

    std::set<Row> markedRows;
};

NameFields Parts(const char* given, const char* surname, const char* prefix = "",
                 const char* spfx = "", const char* suffix = "", const char* nick = "")
{
    NameFields f;
    // The fields are stored in another order than the parameters. Parts("Anna", "Berg", "Dr", "",
    // "", "Annie") fills prefix Dr, given Anna, nickname Annie, no surname prefix, surname Berg
    // and no suffix.
    f.parts = {QString::fromUtf8(prefix), QString::fromUtf8(given),   QString::fromUtf8(nick),
               QString::fromUtf8(spfx),   QString::fromUtf8(surname), QString::fromUtf8(suffix)};
    return f;
}

TEST_F(PersonRecords, TheNameEditorBuildsTheNameValueAndRefusesADelimiter)
{
    // The value is prefix and given name, then the surname prefix and surname between slashes,
    // then the suffix with no space before it. The nickname is left out, and empty fields still
    // give the two slashes.
    struct Case {
        NameFields fields;
        const char* value; // nullptr: refused
    } const cases[] = {
        {Parts("Anna Maria", "Berg"), "Anna Maria /Berg/"},
        {Parts("Anna Maria", "Berg", "", "", "Jr."), "Anna Maria /Berg/Jr."},
        {Parts("Anna Maria", "Berg", "", "van"), "Anna Maria /van Berg/"},
        {Parts("Anna", "Berg", "Dr", "", "", "Annie"), "Dr Anna /Berg/"},
        {Parts("", ""), "//"},
        {Parts("A/B", "Berg"), nullptr},
        {Parts("Anna", "Berg", "", "", "", "x/y"), nullptr},
    };
    const QString owner = QStringLiteral("I5");
    for (const Case& c : cases) {
        // The count is read anew for each case, since an accepted name adds a row and a refused
        // one does not.
        const Row count = t().NameRecords.count();
        const NameSave saved = SaveName(edit, 0, owner, c.fields);
        // A slash delimits the surname in the value, so a part containing one is refused. This
        // holds for the nickname too, although it is not written into the value.
        if (!c.value) {
            EXPECT_EQ(saved.row, 0);
            EXPECT_EQ(t().NameRecords.count(), count) << "a refused name writes no row";
            continue;
        }
        ASSERT_EQ(saved.row, count + 1);
        EXPECT_TRUE(saved.changed);
        EXPECT_EQ(t().NameRecords[saved.row].Rare->NameValue.toString(),
                  QString::fromUtf8(c.value));
    }
}

TEST_F(PersonRecords, AnUnchangedNameMarksNothingAndANewIndividualGetsItsSex)
{
    const Row name = FirstListedRow(person("I5").NameRows.view(), t().NameRecords.count());
    clearMarks();
    // The fields are read from the record and given back as they are, so the save finds no
    // difference and marks neither the person nor the project.
    const NameSave same = SaveName(edit, name, u"I5", NameFieldsOf(t().NameRecords[name]));
    EXPECT_FALSE(same.changed);
    EXPECT_FALSE(marked("I5"));
    EXPECT_FALSE(state.DataChanged);

    NameFields nick = NameFieldsOf(t().NameRecords[name]);
    nick.parts.nickname = QStringLiteral("Charlie");
    EXPECT_TRUE(SaveName(edit, name, u"I5", nick).changed);
    EXPECT_TRUE(marked("I5"));
    EXPECT_TRUE(store.changes().flag(ChangeKind::PersonalNames));

    const NewIndiSex female{QStringLiteral("F")};
    // The name is the same as in the save before; the sex passed along is what makes this one
    // count as a change.
    EXPECT_TRUE(SaveName(edit, name, u"I5", nick, &female).changed);
    EXPECT_EQ(person("I5").Sex, "F");
    EXPECT_TRUE(consistent());
}

TEST_F(PersonRecords, TheNamesListLinksNewNamesUnlinksRemovedOnesAndFollowsTheFirstName)
{
    const Row i5 = indi("I5");
    const HeldNames held = HoldNames(store, i5);
    ASSERT_EQ(held.rows.size(), 1);
    const Row first = held.rows.front();
    // The person list is filled by hand with one entry for I5, so that there is an entry to follow
    // the main name. Its index is the size minus one, because these rows count from 0.
    store.IndLisRows.push_back(IndiListRowOf(t().NameRecords[first], u"I5"));
    store.AddToIndLisTable(u"I5", Row(store.IndLisRows.size()) - 1);
    // Row 0 asks for a new record. It joins the person's names when StoreNameList is given the new
    // list.
    const Row added = SaveName(edit, 0, u"I5", Parts("Karl", "Bergmann")).row;
    clearMarks();

    // The new name first: it becomes the main name of the person list.
    EXPECT_TRUE(StoreNameList(edit, held, {added, first}));
    EXPECT_EQ(person("I5").NameRows.toString(), ListEntry(added) + ListEntry(first));
    EXPECT_EQ(t().NameRecords[added].Owner.toString(), EntryText(u'I', i5).view().toString());
    EXPECT_EQ(store.IndLisRows[size_t(store.GetIndLisTableInd(u"I5"))].SurnameText, "Bergmann");
    EXPECT_TRUE(marked("I5"));
    EXPECT_TRUE(consistent());

    // Removing the old name unlinks it; its record stays.
    const HeldNames now = HoldNames(store, i5);
    EXPECT_TRUE(StoreNameList(edit, now, {added}));
    // The record keeps its surname and loses its owner, so other row numbers are not disturbed by
    // the removal.
    EXPECT_TRUE(t().NameRecords[first].Owner.isEmpty());
    EXPECT_EQ(t().NameRecords[first].Surname, "Berg");
    EXPECT_TRUE(consistent());

    // The list as it was marks nothing.
    clearMarks();
    // The list already consists of this one name, so there is nothing to store.
    EXPECT_FALSE(StoreNameList(edit, HoldNames(store, i5), {added}));
    EXPECT_FALSE(marked("I5"));
}

TEST_F(PersonRecords, AliasesStandOnBothSides)
{
    const Row i1 = indi("I1");
    AliasHooks hooks;
    QString status;
    // Passed through to the edit context, so a person marked by the alias code also ends up in
    // markedRows.
    hooks.SetIndiChange = [&](Row r) { edit.SetIndiChange(r); };
    hooks.StatusConfirm = [&](const QString& s) { status = s; };

    // The text argument is the alias list as it was before, empty here. Both I6 and I5 get I1 in
    // return, and the status text gives the number 2.
    EXPECT_TRUE(StoreAliases(edit, display, i1, {QStringLiteral("I6"), QStringLiteral("I5")},
                             QString(), hooks));
    EXPECT_EQ(person("I1").Rare->AliasIds, Ids({"I6", "I5"}));
    EXPECT_EQ(person("I6").Rare->AliasIds, Ids({"I1"}));
    EXPECT_EQ(person("I5").Rare->AliasIds, Ids({"I1"}));
    EXPECT_TRUE(status.contains(QStringLiteral("2")));
    EXPECT_TRUE(store.changes().flag(ChangeKind::Aliases));
    EXPECT_TRUE(consistent());

    clearMarks();
    // The same two aliases in the same order as the old list are no change, and no one is marked.
    EXPECT_FALSE(StoreAliases(edit, display, i1, {QStringLiteral("I6"), QStringLiteral("I5")},
                              Ids({"I6", "I5"}), hooks));
    EXPECT_FALSE(marked("I1"));

    EXPECT_TRUE(StoreAliases(edit, display, i1, {QStringLiteral("I5"), QStringLiteral("I6")},
                             Ids({"I6", "I5"}), hooks))
        << "reordering changes the ALIA lines";
    // I6 falls off the list, so its own entry for I1 is taken away as well, while I5 keeps its
    // side.
    EXPECT_TRUE(StoreAliases(edit, display, i1, {QStringLiteral("I5")}, Ids({"I5", "I6"}), hooks));
    EXPECT_EQ(person("I6").Rare->AliasIds, "");
    EXPECT_TRUE(consistent());
}

TEST(AliasCombine, TheFamilyCountWarningNamesTheCountsThatChange)
{
    RunContext ctx;
    RecordStore store{ctx};
    DisplayContext d{store};
    const QString crlf = QStringLiteral("\r\n");
    const QString before = QStringLiteral("0 @I1@ INDI\r\n1 FAMS @F1@\r\n1 FAMC @F3@\r\n");
    // Equal texts give an empty warning, so a caller can test for emptiness to see whether there
    // is anything to ask.
    EXPECT_EQ(FamCountChange(d, QStringLiteral("John"), before, before), QString());
    // One more FAMS line takes the count from 1 to 2. FAMC stays at 1 and is therefore not
    // mentioned.
    const QString after = before + QStringLiteral("1 FAMS @F2@\r\n");
    EXPECT_EQ(FamCountChange(d, QStringLiteral("John"), before, after),
              QStringLiteral("John...") + crlf +
                  QStringLiteral("     Number of spousal families changing from 1 to 2.") + crlf +
                  crlf);
    // Both counts change here, FAMS from 1 to 2 and FAMC from 1 to 0, and both lines stand under
    // the one name.
    const QString both = QStringLiteral("0 @I1@ INDI\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n");
    const QString warning = FamCountChange(d, QStringLiteral("John"), before, both);
    EXPECT_TRUE(
        warning.contains(QStringLiteral("spousal families changing from 1 to 2.\r\n     "
                                        "Number of parental families changing from 1 to 0.")));
}

TEST_F(PersonRecords, CombiningAnAliasMovesItsFamiliesAndDeletesIt)
{
    // Paul Brown (I6, husband of F2) is John Smith (I1, husband of F1) recorded twice.
    const Row i1 = indi("I1"), i6 = indi("I6");
    AliasHooks hooks;
    hooks.SetIndiChange = [&](Row r) { edit.SetIndiChange(r); };
    // The alias is stored first, so that the current record has an ALIA line and I6 points back at
    // I1. The combine has to clear both.
    StoreAliases(edit, display, i1, {QStringLiteral("I6")}, QString(), hooks);
    const QString current = recordText(i1);
    ASSERT_TRUE(current.contains(QStringLiteral("1 FAMS @F1@")));
    // This is the record as confirmed in the window: John's own lines, Paul's family F2, and an
    // ALIA line that must not survive.
    const QString combined = current + QStringLiteral("1 FAMS @F2@\r\n1 ALIA @I6@\r\n");

    // CombineAlias compares the two texts and returns the new text with the link changes. The
    // family checks come after ApplyAliasCombine has carried them out.
    const CombinedAlias combine = CombineAlias(store, i1, combined, current, i6);
    QStringList codes;
    for (const LinkChange& c : combine.linkChanges)
        codes << c.code;
    // The comparison includes the order of the codes, not just which ones occur.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("ZH"), QStringLiteral("YH")}));
    EXPECT_FALSE(combine.text.contains(QStringLiteral("ALIA @I6@")));

    ASSERT_TRUE(ApplyAliasCombine(edit, i1, i6, combine));
    // The alias is flagged as deleted and its row stays in the table, so it can still be read by
    // its number.
    EXPECT_TRUE(t().IndiRecords[i6].Deleted);
    EXPECT_EQ(family("F2").HusbandId, "I1");
    EXPECT_EQ(family("F1").HusbandId, "I1");
    // Each listed family has a leading separator, so two separators stand for F1 and F2.
    EXPECT_EQ(person("I1").FamsRows.view().count(ListSep), 2);
    EXPECT_FALSE(person("I1").Rare->AliasIds.view().contains(u"I6"));
    // The main name is still the individual's own, not the alias's.
    EXPECT_EQ(t().NameRecords[FirstListedRow(person("I1").NameRows.view(), t().NameRecords.count())]
                  .Surname,
              "Smith");
    EXPECT_TRUE(consistent());

    RecordStore reread(ctx);
    // Reading an export back shows that the family link also reaches the GEDCOM text and not just
    // the tables.
    exportInto(reread);
    const Row f2 = reread.GetFTableInd(u"F2");
    EXPECT_EQ(reread.active().FamRecords[f2].HusbandId, "I1");
    EXPECT_TRUE(CheckStoreInvariants(reread).empty()) << Findings(CheckStoreInvariants(reread));
}

TEST_F(PersonRecords, AFamilyLineLeftOutOfTheCombinedRecordDetachesTheIndividual)
{
    const Row i3 = indi("I3"), i4 = indi("I4");
    const QString current = recordText(i3); // child of F1, wife in F2
    QStringList kept;
    // Dropping the FAMS line from the text is how a user detaches a person from a family. The
    // original text stays as the one to compare with, so the difference is that line.
    for (const QString& line : current.split(QStringLiteral("\r\n")))
        if (!line.startsWith(QStringLiteral("1 FAMS")))
            kept << line;
    const CombinedAlias combine =
        CombineAlias(store, i3, kept.join(QStringLiteral("\r\n")), current, i4);
    ASSERT_TRUE(ApplyAliasCombine(edit, i3, i4, combine));
    // F2 loses its wife because the line is gone; F1 keeps the child because the FAMC line was
    // left in the text.
    EXPECT_EQ(family("F2").WifeId, "");
    EXPECT_EQ(family("F1").ChildIds, Ids({"I3"}));
    EXPECT_TRUE(person("I3").FamsRows.isEmpty());
    EXPECT_TRUE(consistent());
}

// One row of the table: what is typed into the association editor, and what the two possible
// associates and the touched list must hold afterwards.
struct InverseCase {
    const char* name;
    const char* associate; // the associate chosen in the editor
    const char* inverse;   // the inverse text typed
    const char* carlHolds; // the relations I5's list holds afterwards, joined by "|"
    const char* paulHolds; // the same for I6
    int touched;           // individuals besides the owner marked
};

TEST_F(PersonRecords, TheInverseAssociationFollowsItsAssociate)
{
    // Carl (I5) is John's (I1) godfather in the file; John's association with Carl as "Godson"
    // is made first, so that Carl's association is its inverse.
    const Row i1 = indi("I1");
    // Keeping Carl as associate changes his relation in place, so one person is touched. Choosing
    // Paul takes the inverse from Carl and gives it to Paul, so two are. For an unknown associate
    // or John himself Carl's relation stays and nobody is touched.
    const InverseCase cases[] = {
        {"the inverse text changes in place", "I5", "Sponsor", "Sponsor", "", 1},
        {"the same text changes nothing", "I5", "Godfather", "Godfather", "", 0},
        {"an emptied text leaves the inverse", "I5", "", "Godfather", "", 0},
        {"another associate takes the inverse along", "I6", "Godfather", "", "Godfather", 2},
        {"another associate with a new text", "I6", "Mentor", "", "Mentor", 2},
        {"an unknown associate gets no inverse", "I99", "Mentor", "Godfather", "", 0},
        {"the owner itself gets no inverse", "I1", "Mentor", "Godfather", "", 0},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh family, since the one before it changed both sides of the
        // association.
        SetUp();
        AssocFields first{QStringLiteral("I5"),
                          QStringLiteral("INDI"),
                          QStringLiteral("Godson"),
                          QString(),
                          {},
                          {}};
        // Carl already lists John as "Godfather" (the fixture's association).
        const AssocSave made = SaveAssociation(edit, i1, 0, first);
        HeldAssocs held = HoldAssocs(store, i1);
        StoreAssociations(edit, held, {made.row}, made.touched);
        ASSERT_TRUE(consistent());
        // Making the first association marks people as well, so the marks are cleared before the
        // edit that the case is about.
        clearMarks();

        AssocFields edit2 = first;
        edit2.assocId = QString::fromLatin1(c.associate);
        edit2.inverse = QString::fromLatin1(c.inverse);
        const AssocSave saved = SaveAssociation(edit, i1, made.row, edit2);
        StoreAssociations(edit, HoldAssocs(store, i1), {saved.row}, saved.touched);
        // Collects the relations in a person's list that point back to John, joined by a bar, so
        // associations with others do not enter the comparison.
        const auto relations = [&](const char* id) {
            QStringList out;
            ForEachListedRow(person(id).Rare->AssoRows.view(), t().AssoRecords.count(), [&](Row a) {
                if (t().AssoRecords[a].AssocId == u"I1")
                    out << t().AssoRecords[a].Relation.toString();
            });
            return out.join(u'|');
        };
        EXPECT_EQ(relations("I5"), QString::fromLatin1(c.carlHolds));
        EXPECT_EQ(relations("I6"), QString::fromLatin1(c.paulHolds));
        EXPECT_EQ(saved.touched.size(), c.touched);
        // The touched rows must also be marked as changed; returning them is not enough.
        for (Row r : saved.touched)
            EXPECT_TRUE(markedRows.contains(r));
        EXPECT_TRUE(consistent());
    }
}

TEST_F(PersonRecords, ANewAssociationMakesItsInverseAndRemoveTakesItAway)
{
    const Row i2 = indi("I2"), i6 = indi("I6");
    const Row count = t().AssoRecords.count();
    AssocFields f{QStringLiteral("I6"),
                  QStringLiteral("INDI"),
                  QStringLiteral("Neighbour"),
                  QStringLiteral("Neighbour"),
                  {},
                  {}};
    const AssocSave saved = SaveAssociation(edit, i2, 0, f);
    // With count rows before, the association becomes count + 1 and its inverse count + 2.
    EXPECT_EQ(saved.row, count + 1);
    EXPECT_EQ(t().AssoRecords.count(), count + 2) << "the association and after it its inverse";
    EXPECT_EQ(saved.touched, QList<Row>{i6});
    EXPECT_TRUE(StoreAssociations(edit, HoldAssocs(store, i2), {saved.row}, saved.touched));
    EXPECT_TRUE(marked("I6"));
    EXPECT_TRUE(consistent());

    // Saved, loaded and exported, both sides stand.
    EXPECT_TRUE(reloadsTheSame());
    RecordStore reread(ctx);
    exportInto(reread);
    // Takes the store as a parameter, so it can read the exported copy, and writes an association
    // as identifier, colon and relation.
    const auto lists = [](RecordStore& s, const char* id) {
        SlotTables& tt = s.active();
        QStringList out;
        const Row r = s.GetITableInd(QString::fromLatin1(id));
        ForEachListedRow(tt.IndiRecords[r].Rare->AssoRows.view(), tt.AssoRecords.count(),
                         [&](Row a) {
                             out << tt.AssoRecords[a].AssocId.toString() + u':' +
                                        tt.AssoRecords[a].Relation.toString();
                         });
        return out;
    };
    EXPECT_EQ(lists(reread, "I2"), QStringList{QStringLiteral("I6:Neighbour")});
    EXPECT_EQ(lists(reread, "I6"), QStringList{QStringLiteral("I2:Neighbour")});

    clearMarks();
    // Removing returns the person who held the inverse. That row is passed on as touched along
    // with the now empty list, so I6 is marked too.
    EXPECT_EQ(RemoveAssociation(edit, i2, saved.row), i6);
    StoreAssociations(edit, HoldAssocs(store, i2), {}, {i6});
    EXPECT_EQ(person("I6").Rare->AssoRows, "");
    EXPECT_TRUE(marked("I6"));
    EXPECT_TRUE(consistent());
}

// Aliases, associations and researchers are fields most individuals leave empty, held in a part
// made only for a value: saving their empty lists makes none.
TEST_F(PersonRecords, EmptyListsSavedMakeNoRoomForThem)
{
    const Row john = indi("I1");
    // The rest of the test means something only if John starts without the optional part, so this
    // is a precondition and not a result.
    ASSERT_FALSE(person("I1").Rare.held());
    AliasHooks hooks;
    hooks.SetIndiChange = [&](Row r) { edit.SetIndiChange(r); };
    EXPECT_FALSE(StoreAliases(edit, display, john, {}, QString(), hooks));
    EXPECT_FALSE(StoreAssociations(edit, HoldAssocs(store, john), {}, {}));
    // The lists are saved back just as they were read, all of them empty, which is neither a
    // change nor a reason to create the part.
    EXPECT_FALSE(SaveResearchers(edit, false, john, ReadResearchers(store, false, john)));
    EXPECT_FALSE(person("I1").Rare.held());

    ResearcherLists lists;
    // The list at index 1 is the one stored in AnciIds. A single value in it is enough to make the
    // part.
    lists.lists[1] = {QStringLiteral("U1")};
    EXPECT_TRUE(SaveResearchers(edit, false, john, lists));
    EXPECT_EQ(person("I1").Rare->AnciIds, Ids({"U1"}));
}

} // namespace
