/*
 * Builds the arrangement of the event editor's controls as plain data: place, caption, visibility
 * and colour of each control, plus a few flags. A fixed design table is the starting point, and
 * LayOutEvent copies it into a fresh layout and then adjusts that copy for the chosen type. The
 * tag taken from the type entry gives the group, and the group decides which rows show, where the
 * value and type rows stand and which captions they carry. The steps share the one layout being
 * built and run in a fixed order, because later ones read or override what earlier ones set.
 * Positions are computed from the design table, so no result depends on the layout of a previously
 * chosen type.
 */
#include "edit/EventLayout.h"

#include "display/DisplayContext.h"
#include "edit/EventTypes.h"

namespace rw {

namespace {

struct Design {
    const char* name;
    const char* caption; // English, before translation; labels get ":" appended
    qreal left, top, width, height;
    bool inFrame;
    // Only the starting state: ShowRows and LayOutEvent override it for the controls whose
    // visibility depends on the type.
    bool hidden;
};

// The dialog's design, in twips (frame controls relative to the frame "Frame1").
constexpr Design Designs[EvCtlCount] = {
    {"Label1(0)", "Fact (Tag)", 240, 300, 7635, 255, true, false},
    {"Combo1", "", 540, 540, 8150, 285, true, false},
    {"Command1(14)", "New Event Type", 8760, 525, 495, 315, true, false},
    {"Label1(1)", "Type", 240, 870, 5415, 255, true, false},
    {"Text1(1)", "", 540, 1095, 8715, 285, true, false},
    {"Label1(9)", "Description", 240, 1425, 6015, 255, true, false},
    {"Text1(0)", "", 2280, 1650, 6435, 285, true, false},
    {"Combo3", "", 540, 1650, 1695, 285, true, true},
    {"Combo4", "", 540, 1650, 8715, 285, true, true},
    {"Command1(5)", "Family", 8760, 1635, 495, 315, true, false},
    {"Label1(11)", "Event Happened", 240, 1515, 3915, 255, true, true},
    {"Combo5", "", 540, 1747, 1395, 285, true, true},
    {"Label1(2)", "Date", 240, 2175, 4875, 255, true, false},
    {"Text1(2)", "", 540, 2400, 8175, 285, true, false},
    {"DateButton", "Format Date", 8760, 2385, 495, 315, true, false},
    {"Label1(3)", "Age", 240, 2730, 2055, 255, true, false},
    {"Text1(5)", "", 540, 2955, 1815, 285, true, false},
    {"AgeButt(0)", "Format Age", 2400, 2940, 495, 315, true, false},
    {"AgeButt(2)", "Calculate Age", 2940, 2940, 495, 315, true, false},
    {"Label1(8)", "Her Age", 6060, 2730, 2115, 255, true, true},
    {"Text1(6)", "", 6360, 2955, 1815, 285, true, true},
    {"AgeButt(1)", "Format Age", 8220, 2940, 495, 315, true, true},
    {"AgeButt(3)", "Calculate Age", 8760, 2940, 495, 315, true, true},
    {"Label1(4)", "Address", 240, 3435, 6495, 255, true, false},
    {"Text1(3)", "", 540, 3660, 8175, 285, true, false},
    {"Command3", "Format Address", 8760, 3660, 495, 315, true, false},
    {"Label1(5)", "Place", 240, 3960, 7155, 255, true, false},
    {"Text1(4)", "", 540, 4200, 8175, 285, true, false},
    {"Command4", "Format Place", 8760, 4185, 495, 315, true, false},
    {"Command1(4)", "Notes for Place", 6270, 4560, 1155, 375, true, false},
    {"Command1(3)", "Source Citations for Place", 7530, 4560, 1155, 375, true, false},
    {"Label1(10)", "Temple Code", 720, 4755, 2475, 255, true, true},
    {"Combo2", "", 3240, 4740, 3675, 285, true, true},
    {"Label1(6)", "Cause", 240, 4860, 4155, 255, true, false},
    {"Text1(8)", "", 540, 5100, 8715, 285, true, false},
    {"Label1(7)", "Agency", 240, 5460, 5115, 255, true, false},
    {"Text1(7)", "", 540, 5700, 8715, 285, true, false},
    {"Command1(0)", "Notes", 9720, 180, 1155, 375, false, false},
    {"Command1(1)", "Source Citations", 9720, 720, 1155, 375, false, false},
    {"Command1(2)", "Media", 9720, 1260, 1155, 375, false, false},
    {"Command1(6)", "Restriction", 9720, 3600, 1155, 375, false, false},
    {"HelpCommand", "Help", 120, 6420, 1155, 375, false, false},
    {"Command2(0)", "OK", 8400, 6420, 1155, 375, false, false},
    {"Command2(1)", "Cancel", 9720, 6420, 1155, 375, false, false}};

// The enumerator's value is the index into Designs, so the rows of the table must stand in the
// order of EvCtl. A control added to one has to be added at the same position in the other.
const Design& DesignOf(EvCtl c)
{
    return Designs[int(c)];
}

QRectF DesignPlace(EvCtl c)
{
    const Design& d = DesignOf(c);
    return {d.left, d.top, d.width, d.height};
}

// Goes by the name prefix in the table, which decides whether DesignLayout appends a colon. A
// label named otherwise would lose its colon.
bool IsLabel(EvCtl c)
{
    return QString::fromLatin1(DesignOf(c).name).startsWith(u"Label1");
}

// The design layout: every control at its design place with its design caption.
EventLayout DesignLayout(const DisplayContext& d)
{
    EventLayout layout;
    for (int i = 0; i < EvCtlCount; ++i) {
        const auto c = EvCtl(i);
        ControlLayout& control = layout[c];
        control.place = DesignPlace(c);
        control.visible = !DesignOf(c).hidden;
        const QString english = QString::fromLatin1(DesignOf(c).caption);
        // Boxes and lists have an empty design caption and keep the layout's default one, so an
        // empty string is never sent for translation.
        if (!english.isEmpty())
            control.caption = d.GuiStr(english) + (IsLabel(c) ? QStringLiteral(":") : QString());
    }
    return layout;
}

// Sets the state outright in both directions, so for a control named in several calls the last
// call wins. ShowRows and LayOutEvent rely on this for the value box.
void Show(EventLayout& layout, std::initializer_list<EvCtl> controls, bool visible)
{
    for (EvCtl c : controls)
        layout[c].visible = visible;
}

constexpr std::initializer_list<EvCtl> DateRow = {EvCtl::DateLabel, EvCtl::DateBox,
                                                  EvCtl::DateButton};
constexpr std::initializer_list<EvCtl> AgeRow = {EvCtl::AgeLabel, EvCtl::AgeBox, EvCtl::AgeFormat,
                                                 EvCtl::AgeCalc};
constexpr std::initializer_list<EvCtl> WifeAgeRow = {EvCtl::WifeAgeLabel, EvCtl::WifeAgeBox,
                                                     EvCtl::WifeAgeFormat, EvCtl::WifeAgeCalc};
constexpr std::initializer_list<EvCtl> PlaceRow = {EvCtl::PlaceLabel, EvCtl::PlaceBox,
                                                   EvCtl::PlaceButton};
constexpr std::initializer_list<EvCtl> PlaceLinks = {EvCtl::PlaceNotes, EvCtl::PlaceCites};
constexpr std::initializer_list<EvCtl> TempleRow = {EvCtl::TempleLabel, EvCtl::TempleList};
constexpr std::initializer_list<EvCtl> CauseAgency = {EvCtl::CauseLabel, EvCtl::CauseBox,
                                                      EvCtl::AgencyLabel, EvCtl::AgencyBox};
constexpr std::initializer_list<EvCtl> TypeRow = {EvCtl::TypeLabel, EvCtl::TypeBox};
constexpr std::initializer_list<EvCtl> HappenedRow = {EvCtl::HappenedLabel, EvCtl::HappenedList};

// The rows of the table of the owner's kind and the type's group. `shown` are rows shown unless
// the details are hidden.
void ShowRows(EventLayout& l, const EventLayoutInput& in, EventGroup group, bool slgc, bool birth)
{
    // Reads detailsHidden, so the caller must have set it before this runs.
    const bool shown = !l.detailsHidden;
    const bool lds = group == EventGroup::Lds;
    Show(l, TypeRow, !lds);
    Show(l, {EvCtl::AdoptionList}, group == EventGroup::Adoption && !in.family);
    Show(l, {EvCtl::StatusList}, lds);
    Show(l, HappenedRow, group == EventGroup::Happened);
    // The temple row and the cause, agency and place link controls overlap in the design (the
    // temple list starts at 4740, the cause label at 4860), so they are shown in opposite cases.
    Show(l, TempleRow, lds);
    Show(l, CauseAgency, !lds);
    Show(l, {EvCtl::Media}, !lds);
    Show(l, {EvCtl::ValueLabel}, true);
    Show(l, {EvCtl::ValueBox}, !lds);

    // Rows hidden with the details of an adoption or an event that did not happen.
    const bool details = group == EventGroup::Adoption || group == EventGroup::Happened;
    // Groups without a yes/no or adoption choice always show these rows; for the other two it
    // follows the choice made.
    const bool detailRow = !details || shown;
    Show(l, DateRow, detailRow);
    Show(l, PlaceRow, detailRow);
    // A birth has no age to state, so its age row stays hidden even when the event happened.
    Show(l, AgeRow, !lds && detailRow && !(group == EventGroup::Happened && birth));
    Show(l, WifeAgeRow, in.family && !lds && detailRow);
    // A child sealing borrows the address label and box for its sealing family. The address button
    // below stays hidden for it, as there is no address to format.
    Show(l, {EvCtl::AddressLabel, EvCtl::AddressBox}, (!lds || slgc) && detailRow);
    Show(l, {EvCtl::AddressButton}, !lds && detailRow);
    Show(l, PlaceLinks, !lds && detailRow);
    Show(l, {EvCtl::FamilyButton},
         !in.family && (slgc || (group == EventGroup::Adoption && shown)));
    // Must come after the general rule above, which has just shown the value box for every group
    // but the ordinances.
    if (group == EventGroup::Adoption && !shown)
        Show(l, {EvCtl::ValueBox}, false);
}

// The tag is compared with its surrounding spaces, the form SpacedTagOf gives; a bare "NCHI" would
// not match here.
QString ValueCaption(const DisplayContext& d, const EventLayoutInput& in, EventGroup group,
                     QStringView tag)
{
    const char* english = "Description";
    if (group == EventGroup::Lds)
        english = "Status";
    else if (group == EventGroup::Adoption && !in.family)
        english = "Adoptive Family";
    else if (group == EventGroup::Attribute && !in.family && (tag == u" NCHI " || tag == u" NMR "))
        english = "Number";
    return d.GuiStr(QString::fromLatin1(english)) + u':';
}

// The four arrangements of the value and type rows.
void PlaceValueRow(EventLayout& l, EventGroup group, bool valueBeside)
{
    // All measures come from the design, not from the layout being changed. This lets the branch
    // below swap two rows without saving either one first.
    const QRectF typeLabel = DesignPlace(EvCtl::TypeLabel), typeBox = DesignPlace(EvCtl::TypeBox);
    const QRectF valueLabel = DesignPlace(EvCtl::ValueLabel);
    const QRectF valueBox = DesignPlace(EvCtl::ValueBox);
    const QRectF yesNoLabel = DesignPlace(EvCtl::HappenedLabel);
    const QRectF yesNo = DesignPlace(EvCtl::HappenedList);
    QRectF& label = l[EvCtl::ValueLabel].place;
    QRectF& box = l[EvCtl::ValueBox].place;
    // Note the argument order: top comes before left. The height always stays that of the design.
    auto boxAt = [&](qreal top, qreal left, qreal width) {
        box = QRectF(left, top, width, valueBox.height());
    };
    label = valueLabel;
    label.moveLeft(typeLabel.left());
    if (group == EventGroup::Adoption) {
        // The box stays at 2280, to the right of the adoption list, which ends at 540 + 1695 =
        // 2235.
        boxAt(valueBox.top(), valueBox.left(), valueBox.width());
    } else if (group == EventGroup::Happened && !valueBeside) {
        boxAt(valueBox.top(), typeBox.left(), typeBox.width());
    } else if (group == EventGroup::Lds || group == EventGroup::Attribute) {
        // The two rows trade places: the value moves up to 870 (label) and 1095 (box), the type
        // down to 1425 and 1650.
        label.moveTop(typeLabel.top());
        boxAt(typeBox.top(), typeBox.left(), typeBox.width());
        l[EvCtl::TypeLabel].place.moveTop(valueLabel.top());
        l[EvCtl::TypeBox].place.moveTop(valueBox.top());
    } else if (group == EventGroup::Custom) {
        // Uses the height of the "Event Happened" row, which is free because that row shows only
        // for the Happened group.
        label.moveTop(yesNoLabel.top());
        boxAt(yesNo.top(), typeBox.left(), typeBox.width());
    } else { // beside the "Event Happened:" list
        // With the design numbers left is 540 * 2.2 + 1395 = 2583, clear of the list's right edge
        // at 1935. The label goes to 2583 - 300 = 2283, keeping the indent between label and box,
        // and the width of 6672 ends the box at 9255, level with the type box.
        const float left = float(yesNo.left()) * 2.2f + float(yesNo.width());
        label.moveTop(yesNoLabel.top());
        label.moveLeft(left - (typeBox.left() - typeLabel.left()));
        boxAt(yesNo.top(), left, typeBox.left() + typeBox.width() - left);
    }
    // The status list stands in for the hidden value box, so it follows the value label up to the
    // first row.
    if (group == EventGroup::Lds)
        l[EvCtl::StatusList].place.moveTop(typeBox.top());
}

// A child sealing's family stands between the date and place rows, with the Family button
// beside it at the offset it has to the value box at design.
void PlaceSealingFamily(EventLayout& l)
{
    const QRectF dateLabel = DesignPlace(EvCtl::DateLabel), dateBox = DesignPlace(EvCtl::DateBox);
    const QRectF placeLabel = DesignPlace(EvCtl::PlaceLabel);
    const QRectF placeBox = DesignPlace(EvCtl::PlaceBox);
    // Halfway between the rows: the label lands at 2175 + 1785 / 2 = 3067.5 and the box at 2400 +
    // 1800 / 2 = 3300. That space belongs to the age rows, which an ordinance hides.
    l[EvCtl::AddressLabel].place.moveTop(dateLabel.top() +
                                         (placeLabel.top() - dateLabel.top()) / 2);
    l[EvCtl::AddressBox].place.moveTop(dateBox.top() + (placeBox.top() - dateBox.top()) / 2);
    QRectF& family = l[EvCtl::FamilyButton].place;
    family.moveLeft(DesignPlace(EvCtl::AddressButton).left());
    // Reads the address box's new top, so the box has to be moved first: 3300 + 1635 - 1650 =
    // 3285.
    family.moveTop(l[EvCtl::AddressBox].place.top() + DesignPlace(EvCtl::FamilyButton).top() -
                   DesignPlace(EvCtl::ValueBox).top());
}

} // namespace

QString EvCtlName(EvCtl c)
{
    return QString::fromLatin1(DesignOf(c).name);
}

bool InEventFrame(EvCtl c)
{
    return DesignOf(c).inFrame;
}

// Leaves its input untouched and returns a complete layout, so it can be called again after any
// change of type or choice.
EventLayout LayOutEvent(const DisplayContext& d, const EventLayoutInput& in)
{
    EventLayout l = DesignLayout(d);
    l.spacedTag = SpacedTagOf(in.typeEntry);
    l.lds = IsLdsTag(l.spacedTag);
    const EventGroup group = GroupOf(l.spacedTag);
    const bool slgc = l.spacedTag == u" SLGC ";
    // Index 3 is "Was Not Adopted" and index 1 below is "No"; reordering either list would break
    // these tests.
    if (group == EventGroup::Adoption)
        l.detailsHidden = in.adoptionIndex == 3;
    else if (group == EventGroup::Happened)
        l.detailsHidden = in.happenedIndex == 1;

    ShowRows(l, in, group, slgc, l.spacedTag == u" BIRT ");
    // An event of this group that already has a stored value keeps it visible beside the list, in
    // the warning colour and with the list disabled. Without a stored value, label and box are
    // hidden.
    const bool valueBeside = group == EventGroup::Happened && in.storedValue;
    // Has to follow ShowRows, which turns the value label and box on for this group.
    if (group == EventGroup::Happened)
        Show(l, {EvCtl::ValueLabel, EvCtl::ValueBox}, valueBeside);
    l.happenedEnabled = !valueBeside;
    PlaceValueRow(l, group, valueBeside);

    l[EvCtl::ValueLabel].caption = ValueCaption(d, in, group, l.spacedTag);
    if (in.family) {
        l[EvCtl::AgeLabel].caption = d.GuiStr(QStringLiteral("His Age")) + u':';
        l[EvCtl::TypeListLabel].caption = d.GuiStr(QStringLiteral("Event (Tag)")) + u':';
    } else {
        l[EvCtl::TypeListLabel].caption = d.GuiStr(QStringLiteral("Event/Attribute (Tag)")) + u':';
        if (slgc) {
            // This text carries its own colon, so none is appended as for the other captions.
            l[EvCtl::AddressLabel].caption = d.GuiStr(QStringLiteral("Sealing Family:"));
            PlaceSealingFamily(l);
        }
    }
    const EvColour valueColour = group == EventGroup::Custom ? EvColour::Accent
                                 : valueBeside               ? EvColour::Warning
                                                             : EvColour::Normal;
    l[EvCtl::ValueLabel].colour = l[EvCtl::ValueBox].colour = valueColour;

    if (group == EventGroup::Custom) {
        l.typeBoxEnabled = false;
        // An entry such as "Graduation (EVEN)" gives "Graduation".
        l.customTypeName = QString(in.typeEntry).remove(QStringLiteral("(EVEN)")).trimmed();
    }
    // Markers are taken last, when visibility is final, so that a hidden media or place button
    // gets none. The notes button stands for both place links, which are always shown or hidden
    // together.
    const bool links = l.shows(EvCtl::PlaceNotes);
    l.markers = {in.notes,
                 in.cites,
                 l.shows(EvCtl::Media) && in.media,
                 links && in.placeNotes,
                 links && in.placeCites,
                 in.restricted};
    return l;
}

} // namespace rw
