// EventLayout: what the event editor shows for a chosen type, as data. The dialog has one fixed
// set of controls; the type decides which of them are shown, what the changeable labels say,
// where the value and type rows stand, which lists are enabled and which colours mark the value.
// Positions are in twips on the dialog's design, the frame's controls relative to the frame.
// The layout keeps no state: the same inputs give the same dialog.
#pragma once

#include <QRectF>
#include <QString>

#include <array>

namespace rw {

class DisplayContext;

// The controls of the event editor, in the order of its design table.
enum class EvCtl {
    TypeListLabel, // Label1(0)
    TypeList,      // Combo1
    NewTypeButton, // Command1(14)
    TypeLabel,     // Label1(1)
    TypeBox,       // Text1(1)
    ValueLabel,    // Label1(9)
    ValueBox,      // Text1(0)
    AdoptionList,  // Combo3
    StatusList,    // Combo4
    FamilyButton,  // Command1(5)
    HappenedLabel, // Label1(11)
    HappenedList,  // Combo5
    DateLabel,     // Label1(2)
    DateBox,       // Text1(2)
    DateButton,    // DateButton
    AgeLabel,      // Label1(3)
    AgeBox,        // Text1(5)
    AgeFormat,     // AgeButt(0)
    AgeCalc,       // AgeButt(2)
    WifeAgeLabel,  // Label1(8)
    WifeAgeBox,    // Text1(6)
    WifeAgeFormat, // AgeButt(1)
    WifeAgeCalc,   // AgeButt(3)
    AddressLabel,  // Label1(4)
    AddressBox,    // Text1(3)
    AddressButton, // Command3
    PlaceLabel,    // Label1(5)
    PlaceBox,      // Text1(4)
    PlaceButton,   // Command4
    PlaceNotes,    // Command1(4)
    PlaceCites,    // Command1(3)
    TempleLabel,   // Label1(10)
    TempleList,    // Combo2
    CauseLabel,    // Label1(6)
    CauseBox,      // Text1(8)
    AgencyLabel,   // Label1(7)
    AgencyBox,     // Text1(7)
    Notes,         // Command1(0)
    Cites,         // Command1(1)
    Media,         // Command1(2)
    Restriction,   // Command1(6)
    Help,          // HelpCommand
    Ok,            // Command2(0)
    Cancel,        // Command2(1)
    Count
};
inline constexpr int EvCtlCount = int(EvCtl::Count);

// The control's name in the dialog ("Text1(4)"), by which windows and tests find it.
QString EvCtlName(EvCtl c);
// True for the controls inside the frame "Frame1" (placed relative to it).
bool InEventFrame(EvCtl c);

// The markers around the buttons of linked items: Shape1(0) notes, (1) citations, (2) media,
// (3) the place's notes, (4) the place's citations, (5) the restriction.
inline constexpr int MarkerCount = 6;

enum class EvColour { Normal, Accent, Warning };

struct ControlLayout {
    bool visible = true;
    QRectF place; // twips
    QString caption;
    EvColour colour = EvColour::Normal;
};

// What the layout reads.
struct EventLayoutInput {
    bool family = false;      // the owner is a family
    QString typeEntry;        // the chosen entry of the type list
    int adoptionIndex = 0;    // Combo3: 3 is "Was Not Adopted"
    int happenedIndex = 0;    // Combo5: 1 is "No"
    bool storedValue = false; // an existing event whose stored value is not empty
    bool notes = false, cites = false, media = false, placeNotes = false, placeCites = false;
    bool restricted = false;
};

struct EventLayout {
    QString spacedTag; // " BIRT "
    bool lds = false;
    bool detailsHidden = false; // "Was Not Adopted" or "No" under "Event Happened:"
    std::array<ControlLayout, EvCtlCount> controls;
    std::array<bool, MarkerCount> markers{};
    bool happenedEnabled = true; // Combo5
    bool typeBoxEnabled = true;
    // The type box's text for a custom event (its type name); empty for other types, whose
    // type box keeps what it holds.
    QString customTypeName;

    const ControlLayout& operator[](EvCtl c) const { return controls[size_t(c)]; }
    ControlLayout& operator[](EvCtl c) { return controls[size_t(c)]; }
    bool shows(EvCtl c) const { return (*this)[c].visible; }
};

EventLayout LayOutEvent(const DisplayContext& d, const EventLayoutInput& in);

} // namespace rw
