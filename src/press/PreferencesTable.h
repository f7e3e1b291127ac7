// The report Preferences as data: one row per control that shows an option, naming its panel,
// frame, caption, kind, settings key, how the key's value and the control's value meet, the
// items of a list and the value the "Set Category Defaults" button gives. The form
// (PreferencesForm.h) fills, applies and resets every panel from these rows, and the dialog
// builds its pages from them, so that no control is written out twice.
#pragma once

#include <QString>
#include <QtGlobal>

#include <climits>
#include <span>
#include <string_view>

namespace rw {

enum class PrefKind {
    Check,  // a check box: 0 cleared, 1 ticked
    Radio,  // a group of buttons: the position of the one selected
    List,   // a drop-down list: the position of the item chosen
    Limit,  // a distance or generation limit: 0 no limit, else 1 to the row's maximum
    Text,   // a text as typed
    File,   // a chosen file: the full path, shown by its name
    Length, // a length, held in inches and shown in the dialog's unit
    Colour, // a colour value red + 256 green + 65536 blue
    Font,   // a font name from the list of the chosen PDF engine
};

// How a row's value and its key's option meet, beyond the plain move of a number.
enum class PrefBinding {
    Plain,           // the option holds the value (a box's state, a list's position)
    Values,          // position <-> the row's value list (radio groups storing numbers)
    Offset,          // the option is the position plus the row's offset
    HalfPoints,      // font sizes: the row's offset plus half the position
    PagesPerSection, // 1, 2, 4, 6
    ThumbnailWidth,  // the position; the items follow the unit
    Units,           // MARU: 0 inches, 1 centimetres
    PairFlags,       // two complementary flags (SOPR/SOAL, SOQI/SOQL): position 1 sets the key
    Scope,           // the three flags of SCOP
    Order,           // the flag of REPO, -1 ascending
    EventTypes,      // EXEL, normalised on apply
    HighlightBox,    // PDFM's box: 0 no highlight
    HighlightStyle,  // PDFM's buttons: "Frame" 1, "Inversion" 2
    PdfEngine,       // PDEN: PDFEngine and PDFMixedFonts
    HtmlFont,        // HTRF: "Arial" or "Times New Roman"
    DuplexSide,      // the side of the duplex offset
    DuplexOffset,    // TSLT/TSRB or TSRT/TSLB by the side
    ColourText,      // colH, colP, coHB: "#RRGGBB"
    FolderOverride,  // not an option: the folder override of the report folders
    Paper,           // PDFP: the printer's paper only with a printer
};

// A category default that the button leaves alone.
inline constexpr int PrefUnchanged = INT_MIN;
// A row's frame or row label that it does not have.
inline constexpr const char* PrefNone = "";

struct PrefField {
    const char* id;      // the control's name ("Opts_Check(38)", "cboUnits")
    int panel;           // 0 to 27
    const char* frame;   // the caption of its frame; empty on the panel itself
    const char* caption; // the control's caption, or its label's
    PrefKind kind;
    const char* key; // the settings key; empty for the folder override
    PrefBinding binding = PrefBinding::Plain;
    std::span<const char* const> items = {}; // list items or radio captions
    std::span<const int> values = {};        // Values: the number of each position
    int offset = 0;                          // Offset, HalfPoints; Limit: the maximum
    int categoryDefault = PrefUnchanged;     // position, state, value; Length: hundredths of inch
    const char* defaultText = nullptr;       // Text and Colour rows with a default text
    const char* rowLabel = PrefNone;         // boxes that stand in a labelled row
    bool indented = false;                   // stands under the control above it
};

inline constexpr int PrefPanelCount = 28;

// The category list: the panel names in their order, and the help topic of each.
const char* PrefPanelName(int panel);
int PrefPanelHelpTopic(int panel);

// Every row, panel by panel in the order of the panels, each panel's rows from the top.
std::span<const PrefField> PrefFields();
// The row of a control; -1 when no row has that name.
int PrefFieldIndex(std::string_view id);

} // namespace rw
