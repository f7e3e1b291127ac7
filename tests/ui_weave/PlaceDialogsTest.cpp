// The place dialog, the place library window and the address dialog offscreen: coordinates
// typed, pasted and dropped, checked before anything is stored; renames through the library
// window reaching every record and put back by a library-mode Cancel; addresses built from their
// elements without a hand-made text being thrown away.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "core/FieldSeparators.h"
#include "edit/EditScope.h"
#include "edit/StoreInvariants.h"
#include "store/Libraries.h"
#include "support/TestPaths.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/events/EventPlaceDialogs.h"
#include "ui/weave/notes/PlaceForm.h"
#include "ui/weave/notes/PlacesList.h"
#include "weave/ReferenceList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace rw::testing {
namespace {

// Opens the place and address dialogs over the editor's store, works them through their named
// controls and compares the values handed back with the stored records. Tests that need places
// call addPlaces(), which links places and events and then has the library built from them.
// details() flattens the stored places into one string, so that a rename or its undoing can be
// checked over all records at once. Dialogs that open on top of another are answered by a handler,
// which has to be armed before the press or call that opens them, because that call returns only
// when the inner dialog has closed.
class PlaceDialogsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
    }
    // In these dialogs Command2(0) accepts and Command2(1) cancels. A missing button ends this
    // helper before the null pointer is used, and the events are processed so that anything the
    // click queued has run before the caller checks.
    template <class D> static void press(D& d, const char* name)
    {
        auto* button = d.template findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
        QCoreApplication::processEvents();
    }
    // The place dialog has the name in box 0, latitude in 1 and longitude in 2. The address dialog
    // has the street in 0, the city in 2, the postal code in 4 and the telephone in 6.
    template <class D> static QLineEdit* box(D& d, int i)
    {
        return d.template findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    // Events in places paris, PARIS, Lyon, and Paris with coordinates.
    void addPlaces()
    {
        SlotTables& t = editor->store.active();
        // Four records make three library entries: the first two differ only in letter case and
        // share one, while the last keeps its own because of its coordinates. The library lists
        // them as Lyon, paris, Paris with coordinates, and the row numbers in the tests rest on
        // that order.
        const char* const places[][3] = {
            {"paris", "", ""}, {"PARIS", "", ""}, {"Lyon", "", ""}, {"Paris", "N48.85", "E2.35"}};
        for (const auto& [place, lat, lon] : places) {
            const Row detail = t.PlaceDetailRecords.append();
            t.PlaceDetailRecords[detail].Place = QString::fromUtf8(place);
            t.PlaceDetailRecords[detail].Latitude = QString::fromLatin1(lat);
            t.PlaceDetailRecords[detail].Longitude = QString::fromLatin1(lon);
            const Row event = t.EventRecords.append();
            // The link is stored in both directions, from the event to its place and from the
            // place back to the event. The library's count of users and the invariant check below
            // need the two to agree.
            t.EventRecords[event].PlaceRow = detail;
            EnterPlaceBackRef(detail, event);
        }
        editor->run.flags().processActive = true;
        RecreatePlaceLibrary(editor->store);
    }
    // Writes one reference, a separator followed by "D" and the event's row. It assigns and does
    // not append, so a place filled in this way has a single owner.
    void EnterPlaceBackRef(Row detail, Row event)
    {
        editor->store.active().PlaceDetailRecords[detail].Owner =
            ListSep + QStringLiteral("D%1").arg(event);
    }
    // Rows count from 1 up to and including count(). A place without coordinates reads "Lyon||".
    // Records are joined by a blank and some checks split there again, so place names used with
    // this helper must contain none.
    QString details()
    {
        QStringList out;
        const SlotTables& t = editor->store.active();
        for (Row r = 1; r <= t.PlaceDetailRecords.count(); ++r)
            out << t.PlaceDetailRecords[r].Place.toString() + u'|' +
                       t.PlaceDetailRecords[r].Latitude.toString() + u'|' +
                       t.PlaceDetailRecords[r].Longitude.toString();
        return out.join(u' ');
    }
};

TEST_F(PlaceDialogsTest, PlaceDialogReadsCoordinatesAndRefusesThemOutOfRange)
{
    PlaceForm form(*windows, window.get(), QString());
    form.showModeless();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.windowTitle().endsWith("New"));
    EXPECT_EQ(form.findChild<QWidget*>("Frame1")->property("title").toString(), "Add Place");
    box(form, 0)->setText("Paris");
    // Both values lie just past their limits of 90 and 180 degrees. One press has to report the
    // two together and leave the dialog open.
    box(form, 1)->setText("N91");
    box(form, 2)->setText("E180.5");
    press(form, "Command2(0)");
    auto* message = form.findChild<QLabel*>("Label1(3)");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "Invalid Latitude.  Invalid Longitude.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ShootWindow(&form, "PlaceForm").join("\n").toStdString(), "");

    // Degrees, minutes and seconds become decimals with six places: 48 + 51/60 + 24/3600 =
    // 48.856667 and 2 + 21/60 + 8/3600 = 2.352222.
    form.insertLatLon(QString::fromUtf8("48°51'24\"N 2°21'8\"E"));
    EXPECT_EQ(box(form, 1)->text(), "N48.856667");
    EXPECT_EQ(box(form, 2)->text(), "E2.352222");
    form.insertLatLon("48.5N 2.3"); // no letter on the longitude: nothing changes
    EXPECT_EQ(box(form, 2)->text(), "E2.352222");
    // A signed pair of decimal degrees.
    form.insertLatLon("33.5, -70.25");
    // Without letters the order and the sign decide: the first number is the latitude, and the
    // negative second one turns from -70.25 into W70.25.
    EXPECT_EQ(box(form, 1)->text(), "N33.5");
    EXPECT_EQ(box(form, 2)->text(), "W70.25");
    // The small letter is accepted and comes back as a capital in the value, which holds name,
    // latitude and longitude with separators between them.
    box(form, 1)->setText("n48.5");
    press(form, "Command2(0)");
    EXPECT_EQ(form.dialogValue(), QStringLiteral("Paris") + ListSep + "N48.5" + ListSep + "W70.25");

    // An opening value has the same three parts; the two separators with nothing after them mean
    // that Oslo has no coordinates. Cancel hands exactly this value back.
    PlaceForm edit(*windows, window.get(), QStringLiteral("Oslo") + ListSep + ListSep);
    edit.showModeless();
    EXPECT_EQ(edit.findChild<QWidget*>("Frame1")->property("title").toString(),
              "Change \"Oslo\" to...");
    press(edit, "Command2(1)");
    EXPECT_EQ(edit.dialogValue(), QStringLiteral("Oslo") + ListSep + ListSep);
}

// The layout file captions the frame "Add Place"; an edit from the library names the place being
// changed all the same.
TEST_F(PlaceDialogsTest, FrameNamesTheChangeOverTheLayoutCaption)
{
    LanguageSupport english;
    english.Start(rw::test::FixturePath("/../../data/Languages/Interface/English_us.gui"),
                  QString());
    forms.setLayoutTexts(&english);
    const struct {
        QString value;
        const char* frame;
    } openings[] = {
        {QString(), "Add Place"},
        {QStringLiteral("Oslo") + ListSep + "N59.9" + ListSep + "E10.7", "Change \"Oslo\" to..."}};
    // The second value carries coordinates too, but only its first part, the name, belongs in the
    // title.
    for (const auto& [value, frame] : openings) {
        PlaceForm form(*windows, window.get(), value);
        form.showModeless();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.findChild<QGroupBox*>("Frame1")->title(), frame);
        form.cancelDialog();
    }

    // The texts live in a local object, so the pointer to them is withdrawn before that object
    // goes.
    forms.setLayoutTexts(nullptr);
}

TEST_F(PlaceDialogsTest, LibraryRenamesReachEveryRecordAndCancelPutsThemBack)
{
    addPlaces();
    // Taken before the window opens, as the text that Cancel has to bring back.
    const QString before = details();
    // The last argument selects library mode, in which changes reach the records while the window
    // is still open.
    PlacesList list(*windows, window.get(), true);
    list.showModeless();
    QCoreApplication::processEvents();
    ASSERT_EQ(list.grid().model()->rowCount(), 3);
    EXPECT_EQ(list.grid().model()->columnCount(), 3);
    EXPECT_EQ(ShootWindow(&list, "PlacesList").join("\n").toStdString(), "");

    // Type-ahead finds Lyon; Edit renames it.
    QTest::keyClicks(&list.grid(), "ly");
    ASSERT_EQ(list.currentRow(), 1);
    // Armed before the press: Edit opens a modal dialog, and the handler is what fills and closes
    // it.
    whenModalShown<PlaceForm>(
        [](PlaceForm* form) {
            form->findChild<QLineEdit*>("Text1(0)")->setText("Lugdunum");
            form->acceptDialog();
        },
        &list);
    press(list, "Command2(3)");
    // Only the third record changes; the others keep their order and their letter case.
    EXPECT_EQ(details(), "paris|| PARIS|| Lugdunum|| Paris|N48.85|E2.35");
    // Renaming paris onto the entry with coordinates merges them: every record takes its texts.
    list.grid().setCurrentIndex(list.grid().model()->index(1, 1));
    // The model counts rows from 0 and currentRow() from 1, so the index 1 just chosen is row 2,
    // paris.
    whenModalShown<PlaceForm>(
        [](PlaceForm* form) {
            // Only the coordinates are typed. The name stays "paris", and its match with the
            // existing entry regardless of case is what causes the merge and brings in the
            // spelling "Paris".
            form->findChild<QLineEdit*>("Text1(1)")->setText("N48.85");
            form->findChild<QLineEdit*>("Text1(2)")->setText("E2.35");
            form->acceptDialog();
        },
        &list);
    press(list, "Command2(3)");
    EXPECT_EQ(details(), "Paris|N48.85|E2.35 Paris|N48.85|E2.35 Lugdunum|| Paris|N48.85|E2.35");
    // Three of the four records now share one entry, which leaves that and Lugdunum.
    EXPECT_EQ(list.grid().model()->rowCount(), 2);
    EXPECT_TRUE(editor->store.changes().flag(ChangeKind::Events));

    // A dropped coordinate text asks first; No changes nothing, Yes sets the coordinates.
    desktop.answers["Are you sure"] = MessageBoxAnswer::No;
    // Rows are counted from 1 here, so this is Lugdunum, the third record in details().
    list.dropCoordinates(1, "45.76N 4.84E");
    EXPECT_EQ(details().split(u' ')[2], "Lugdunum||");
    desktop.answers["Are you sure"] = MessageBoxAnswer::Yes;
    list.dropCoordinates(1, "45.76N 4.84E");
    EXPECT_EQ(details().split(u' ')[2], "Lugdunum|N45.76|E4.84");
    // The prepared answer is still Yes, so an unchanged record shows that the range stopped the
    // drop and not a declined question.
    list.dropCoordinates(1, "91N 4E"); // out of range: refused without a question
    EXPECT_EQ(details().split(u' ')[2], "Lugdunum|N45.76|E4.84");

    // One Cancel has to take back the rename, the merge and the dropped coordinates, and split the
    // library into its three entries again.
    press(list, "Command2(1)");
    EXPECT_EQ(details(), before);
    EXPECT_EQ(editor->store.active().PlaceLibrary.count(), 3);
    // Each finding becomes a failure of its own, so that one broken link does not hide the next.
    for (const StoreFinding& f : CheckStoreInvariants(editor->store))
        ADD_FAILURE() << f.text.toStdString();
}

// The library's columns: "Cited" as wide as its heading and six spaces, the place the rest of
// the grid, of which the coordinates take a quarter once an entry has them.
TEST_F(PlaceDialogsTest, LibraryColumnsShareTheGridsWidth)
{
    // The pass without coordinates must come first: both passes use the same store, and once
    // addPlaces() has run the third column is there.
    for (const bool coordinates : {false, true}) {
        SCOPED_TRACE(coordinates);
        if (coordinates) {
            addPlaces();
        } else {
            SlotTables& t = editor->store.active();
            const Row detail = t.PlaceDetailRecords.append();
            t.PlaceDetailRecords[detail].Place = QStringLiteral("Uppsala");
            const Row event = t.EventRecords.append();
            t.EventRecords[event].PlaceRow = detail;
            EnterPlaceBackRef(detail, event);
            editor->run.flags().processActive = true;
            RecreatePlaceLibrary(editor->store);
        }
        PlacesList list(*windows, window.get(), true);
        list.showModeless();
        QCoreApplication::processEvents();
        const QTableView& grid = list.grid();
        ASSERT_EQ(grid.model()->columnCount(), coordinates ? 3 : 2);
        const QHeaderView* header = grid.horizontalHeader();
        const double width = grid.viewport()->width();
        const int cited = header->sectionSize(0);
        EXPECT_GE(cited, header->fontMetrics().horizontalAdvance(QStringLiteral("Cited      ")));
        // The heading's width is one lower bound and 7 percent of the grid the other: a grid 800
        // wide asks for at least 56.
        EXPECT_GE(cited, int(width * 0.07));
        // With a grid 800 wide and "Cited" taking 100, the remaining 700 go to the place alone, or
        // are split into 525 and 175. The tolerances absorb rounding to whole pixels.
        EXPECT_NEAR(header->sectionSize(1), (width - cited) * (coordinates ? 0.75 : 1.0), 1);
        if (coordinates) {
            EXPECT_NEAR(header->sectionSize(2), (width - cited) * 0.25, 2);
        }
        // The grid opens, and stays with a place highlighted, at its left edge: the columns fit.
        EXPECT_LE(header->length(), grid.viewport()->width());
        // Selecting a cell can make a view scroll to it, so the left edge is checked after a click
        // as well.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(0, 1)).center());
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid.columnViewportPosition(0), 0);
        EXPECT_EQ(ShootWindow(&list, coordinates ? "PlacesList-coordinates" : "PlacesList-places")
                      .join("\n")
                      .toStdString(),
                  "");
        // Closed before the next pass adds to the store that the list shows.
        list.unload();
    }
}

// In the library a double click shows the records that use the place; a Go To there closes the
// library with its work kept.
// The References button, and a double click, show the records of a place.
TEST_F(PlaceDialogsTest, LibraryDoubleClickShowsThePlacesReferences)
{
    addPlaces();
    RecordDialogOpeners openers;
    QStringList asked;
    bool goTo = false;
    // Takes the place of the references dialog: it notes what was asked for and returns whether
    // the user chose Go To.
    openers.references = [&](StackedDialog&, EditScope*, qint16 kind, const QString& title,
                             const QString& id) {
        // The id is looked up in the library again. Every referrer has a separator in front, so
        // counting separators counts the users, and -1 marks an id without an entry.
        const Row entry = ChopPlaceLibFor(editor->store, id);
        asked
            << QStringLiteral("%1 %2 %3")
                   .arg(kind)
                   .arg(title)
                   .arg(entry > 0
                            ? editor->store.active().PlaceLibrary[entry].Referrers.toString().count(
                                  ListSep)
                            : -1);
        return goTo;
    };
    windows->dialogs = &openers;
    PlacesList list(*windows, window.get(), true);
    list.showModeless();
    QCoreApplication::processEvents();
    QTableView& grid = list.grid();
    // A user's double click starts with a plain click that selects the row, so both are sent.
    const auto doubleClick = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    };
    auto* references = list.findChild<QPushButton*>("Command2(2)");
    EXPECT_TRUE(references->isVisible());
    EXPECT_FALSE(references->isEnabled()); // no place chosen yet
    doubleClick(1);                        // paris and PARIS: one entry used twice
    EXPECT_EQ(asked, QStringList{QStringLiteral("%1 paris 2").arg(ReferenceTarget::Place)});
    EXPECT_TRUE(list.isVisible());
    ASSERT_TRUE(references->isEnabled());
    references->click();
    EXPECT_EQ(asked.size(), 2);
    // Drops the button's request, so that the next double click brings the count from 1 back to 2.
    asked.removeLast();
    // The callback reads this variable by reference, so from here on it answers that a Go To was
    // chosen.
    goTo = true;
    doubleClick(0);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(list.isVisible());
    // The openers are local to this test, so the pointer to them is cleared before they go.
    windows->dialogs = nullptr;
}

TEST_F(PlaceDialogsTest, SelectionModeHandsBackThePlaceWithItsCoordinates)
{
    addPlaces();
    // The text is matched regardless of case and with its coordinates: it finds row 3, not the
    // plain paris in row 2. The value handed back is spelled as in the library.
    PlacesList list(*windows, window.get(), false, QStringLiteral("paris (n48.85, e2.35)"));
    list.showModeless();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.findChild<QPushButton*>("Command2(4)")->isVisible());
    EXPECT_FALSE(list.findChild<QPushButton*>("Command2(2)")->isVisible());
    EXPECT_EQ(list.currentRow(), 3);
    press(list, "Command2(0)");
    EXPECT_EQ(list.dialogValue(), "Paris (N48.85, E2.35)");
    EXPECT_EQ(list.dialogValue2(), "Y");
}

// The event editor's place and address buttons reach these dialogs through its link dialogs.
TEST_F(PlaceDialogsTest, EventEditorsPlaceAndAddressButtonsOpenTheseDialogs)
{
    addPlaces();
    EventLinkDialogs links;
    AddPlaceDialogs(links, *windows, window.get());
    PlaceForm owner(*windows, window.get(), QString());
    owner.showModeless();
    // The address below is stored under this scope, which is why the rollback at the end leaves no
    // address row behind.
    EditScope scope(editor->store);
    whenModalShown<PlacesList>(
        [](PlacesList* list) {
            EXPECT_EQ(list->currentRow(), 2) << "the event's place preselected";
            list->acceptDialog();
        },
        &owner);
    EXPECT_EQ(links.places(owner, scope, "paris"), "paris");
    whenModalShown<AddressForm>(
        [](AddressForm* address) {
            address->findChild<QLineEdit*>("Text1(0)")->setText("1 Rue de Rivoli");
            address->acceptDialog();
        },
        &owner);
    // The result is optional, so it is checked before use. It holds the stored row, the line to
    // show and a place, which is empty when the event's place is to stay.
    const auto address = links.address(owner, scope, 0, QString(), "Paris, France");
    ASSERT_TRUE(address);
    EXPECT_GT(address->row, 0);
    EXPECT_EQ(address->shown, "1 Rue de Rivoli");
    EXPECT_EQ(address->place, "") << "the place's elements as they came: the place stays";
    scope.rollback();
    EXPECT_EQ(editor->store.active().AddrRecords.count(), 0);
}

TEST_F(PlaceDialogsTest, AddressTextsFollowTheElementsButNeverOverwriteAHandMadeText)
{
    // The second value is the address row, 0 for a new address; then come an address text and a
    // place. With no text given, the elements are filled from the place, which is split into city,
    // state, postal code and country.
    AddressForm form(*windows, window.get(),
                     {29, 0, QString(), QStringLiteral("Springfield, IL 62701, USA")});
    form.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(box(form, 2)->text(), "Springfield");
    EXPECT_EQ(box(form, 4)->text(), "62701");
    EXPECT_EQ(form.findChild<QComboBox*>("Combo1")->currentIndex(), 3);
    EXPECT_TRUE(form.findChild<QCheckBox*>("Check1(1)")->isChecked()) << "ticked at opening";
    EXPECT_EQ(ShootWindow(&form, "AddressForm").join("\n").toStdString(), "");
    auto* multi = form.findChild<QPlainTextEdit*>("multiline");
    box(form, 0)->setText("1 Main St");
    // The text is rebuilt as soon as an element changes, one line each for street, city, state
    // with postal code, and country.
    EXPECT_EQ(multi->toPlainText(), "1 Main St\nSpringfield\nIL 62701\nUSA");
    // A telephone number is no part of the text.
    box(form, 6)->setText("555 1234");
    EXPECT_EQ(multi->toPlainText(), "1 Main St\nSpringfield\nIL 62701\nUSA");
    // Enter in an element's box presses OK.
    QApplication::setActiveWindow(&form);
    // The form was made the active window first, since a box gets the keyboard focus only in an
    // active window.
    box(form, 6)->setFocus();
    QTest::keyClick(box(form, 6), Qt::Key_Return);
    EXPECT_FALSE(form.isLoaded());
    const Row row = form.editRecNo();
    ASSERT_GT(row, 0);
    const AddrRecord& a = editor->store.active().AddrRecords[row];
    // The box separates its lines with a line feed alone; the stored text has a carriage return
    // before each one.
    EXPECT_EQ(a.AddrText.toString(), "1 Main St\r\nSpringfield\r\nIL 62701\r\nUSA");
    EXPECT_EQ(a.Phone1.toString(), "555 1234");
    EXPECT_EQ(form.dialogValue(), "1 Main St");
    EXPECT_EQ(form.dialogValue2(), "") << "no place element changed: the opener's place stays";
    EXPECT_TRUE(editor->store.changes().flag(ChangeKind::Addresses));

    // A simple address given as text: the elements do not replace it.
    AddressForm simple(*windows, window.get(),
                       {29, 0, QStringLiteral("Old Mill, Dale"), QString()});
    simple.showModeless();
    auto* text = simple.findChild<QPlainTextEdit*>("multiline");
    // The given text was not built from the elements, so the box that ties the two together starts
    // unticked and the city typed below leaves the text alone.
    EXPECT_FALSE(simple.findChild<QCheckBox*>("Check1(0)")->isChecked());
    box(simple, 6)->setText("555");
    box(simple, 2)->setText("Dale");
    EXPECT_EQ(text->toPlainText(), "Old Mill, Dale");
    // Ticking AutoSync asks for the rebuild; a city typed goes to the opener.
    simple.findChild<QCheckBox*>("Check1(0)")->setChecked(true);
    // The rebuild uses the elements only: the city is the one filled in that counts, so "Old Mill"
    // goes and the telephone number stays out.
    EXPECT_EQ(text->toPlainText(), "Dale");
    press(simple, "Command2(0)");
    EXPECT_EQ(simple.dialogValue2(), "Dale");

    // Over a place of its own, a changed city replaces it while the box is ticked, never when
    // it is not.
    for (const bool ticked : {true, false}) {
        AddressForm moved(*windows, window.get(),
                          {29, 0, QString(), QStringLiteral("Springfield, IL 62701, USA")});
        moved.showModeless();
        // Set in both passes, as the box is already ticked when the form opens.
        moved.findChild<QCheckBox*>("Check1(1)")->setChecked(ticked);
        box(moved, 2)->setText("Chicago");
        press(moved, "Command2(0)");
        // Only the city is exchanged; state, postal code and country are kept from the opener's
        // place. An empty value means that the place stays.
        EXPECT_EQ(moved.dialogValue2(), ticked ? "Chicago, IL 62701, USA" : "") << ticked;
    }

    // Opens the address stored above by its row. After Cancel the row number handed back is 0, and
    // the record still has its old street.
    AddressForm cancelled(*windows, window.get(), {24, row, QString(), QStringLiteral("X, Y")});
    cancelled.showModeless();
    EXPECT_FALSE(cancelled.findChild<QCheckBox*>("Check1(1)")->isVisible());
    box(cancelled, 0)->setText("changed");
    press(cancelled, "Command2(1)");
    EXPECT_EQ(cancelled.editRecNo(), 0);
    EXPECT_EQ(editor->store.active().AddrRecords[row].Adr1.toString(), "1 Main St");
}

} // namespace
} // namespace rw::testing
