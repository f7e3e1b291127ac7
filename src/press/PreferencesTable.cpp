/*
 * Holds the whole Preferences dialog as constant data: the panels, the captions of lists and radio
 * groups, and one row per control with its id, panel, option key, binding and default. The small
 * row makers turn short argument lists into PrefField values, which fill the Fields array. A row's
 * place in that array is the field number that PreferencesForm uses to index its values and texts,
 * and PrefFieldIndex turns a control id into that number. Nothing here reads or writes an option;
 * a row only says, by kind, key, binding, values and offset, how other code is to do so. The one
 * thing built at run time is the id lookup, made on its first use.
 */
#include "press/PreferencesTable.h"

#include <QHash>

#include <stdexcept>
#include <string>

namespace rw {

namespace {

using K = PrefKind;
using B = PrefBinding;

// One entry of the panel table. A panel has no number of its own here: its place in Panels is the
// number that the rows carry and that the two panel functions take.
struct Panel {
    const char* name;
    // No entry uses 0, so the 0 that PrefPanelHelpTopic returns for a number out of range cannot
    // be mistaken for a real topic.
    int helpTopic;
};

// The order is binding. Rows name their panel by position, and three row makers fix it in code:
// limit uses 5 (Analysis), length 21 (Margins) and colour 25 (Colors). Inserting a panel in the
// middle therefore means renumbering the later rows and those makers. More entries than
// PrefPanelCount do not compile, but fewer do, and would leave a null name and topic 0 at the end.
constexpr Panel Panels[PrefPanelCount] = {
    {"General", 12700},
    {"Loading (Filters)", 11000},
    {"Loading (Adjust)", 12800},
    {"Loading (Media)", 18500},
    {"Loading (Events)", 18600},
    {"Analysis", 15400},
    {"Cover Options", 19900},
    {"Page Options", 20800},
    {"Book Formats", 15600},
    {"Report Detail", 11200},
    {"Report Format", 11300},
    {"Report Scope & Order", 15500},
    {"Report Families", 11400},
    {"Report Events", 19400},
    {"Report Dates", 11500},
    {"Source Reporting", 11600},
    {"Sources Layout", 11700},
    {"Notes", 11800},
    {"Family Trees", 11100},
    {"Media Reporting", 11900},
    {"Media Layout", 21200},
    {"Margins", 12400},
    {"PDF/DOC Reports", 12500},
    {"PDF Reports", 20900},
    {"HTML Reports", 12900},
    {"Colors", 13400},
    {"Fonts", 15700},
    {"Languages", 16800},
};

// The items of the lists and radio groups, and the numbers the groups store.
constexpr const char* Contrast[] = {"0% (Default)", "10%", "20%", "30%", "40%",
                                    "50%",          "60%", "70%", "80%", "90%"};
// The positions agree with the form's shownUnit: 0 is inches, 1 is centimetres. Swapping the
// captions would put the wrong name on the lengths shown.
constexpr const char* Units[] = {"Inches", "Metric"};
// Although the first caption says "(Default)", the row that uses this list carries the marker
// PrefUnchanged as its category default and not position 0. The caption alone does not make an
// item the default.
constexpr const char* DateInterpretation[] = {"Freely (Default)", "Leniently", "Strictly"};
// Used with OneZero, so the stored number runs against the position: the first item (ignore the
// tag) stands for 1 and the second (placeholder image) for 0.
constexpr const char* MissingMedia[] = {"Ignore OBJE tag (report as exception)",
                                        "Use placeholder image (do not report as exception)"};
// For two-item groups whose first item means 1. It serves both MissingMedia and YesNo, so a change
// here alters the meaning of two options, PLCH and CVEV.
constexpr int OneZero[] = {1, 0};
// With OneZero, "Yes" at position 0 stores 1 and "No" at position 1 stores 0. The default of the
// CVEV row is 1, which is the position and so means "No", not the stored number 1.
constexpr const char* YesNo[] = {"Yes", "No"};
// From the narrowest to the widest choice, with the default at position 3, the widest. The row has
// no values array, so the position itself carries the meaning and the order must stay. The double
// blank in the last caption belongs to the text as it is handed on.
constexpr const char* Breadth[] = {"Direct ancestor and descendant lines only", "All relations",
                                   "All connected individuals (including by marriage/adoption)",
                                   "All  individuals (including unconnected groups)"};
constexpr const char* TabFormats[] = {"None", "Standard Input Tab Format",
                                      "Wider Input Tab Format"};
// Eleven items, so the position times ten is the percentage: position 3 is "30%" and position 10
// is "100%". "None" takes the place of 0%.
constexpr const char* Compression[] = {"None", "10%", "20%", "30%", "40%", "50%",
                                       "60%",  "70%", "80%", "90%", "100%"};
// The group has the binding Scope and no values array, so the code behind that binding works from
// the position. Reordering the captions needs a matching change there.
constexpr const char* Scope[] = {"All Generations", "Earlier Generations", "Later Generations"};
// Like Scope, this group has a binding of its own, Order, and no values array; the position alone
// tells the two directions apart.
constexpr const char* Order[] = {"Ascending (latest first)", "Descending (earliest first)"};
// The order on screen differs from the order of the stored numbers, which DateFormatValues
// supplies item by item. The two arrays must keep the same length and order.
constexpr const char* DateFormats[] = {"1888 (year only)", "1 May 1888", "May 1, 1888"};
// Position 0 (year only) stores 2, position 1 ("1 May 1888") stores 0 and position 2 ("May 1,
// 1888") stores 1. The row's default is position 1, hence the stored number 0.
constexpr int DateFormatValues[] = {2, 0, 1};
// All four captions describe the same quarter, July to September 1866, of which August is the
// middle month, so the user compares styles and not dates. The default is position 1, "3rd Quarter
// of 1866".
constexpr const char* Quarters[] = {"Quarter ending September 1866", "3rd Quarter of 1866",
                                    "Q3 1866", "About August 1866"};
// In the text of a Qt button a doubled ampersand shows as one, while a single ampersand would mark
// the next character as the shortcut. The captions of this group are therefore written with two.
constexpr const char* Eras[] = {"B.C. &&  A.D.", "B.C.E. && C.E."};
// This group and Quality share the binding PairFlags, made for groups of two. A third item would
// need more than a new caption here.
constexpr const char* SourcesIncluded[] = {"All sources", "Principal sources only"};
constexpr const char* Quality[] = {"Narrative interpretation ", "Report as recorded"};
// Shared by eight groups, four for sources and four for notes. Position 0 is always the narrative
// and position 1 the section; only the flag arrays below differ between the groups, so the
// captions must not be reordered for one of them alone.
constexpr const char* Layout[] = {"In Narrative", "As Section"};
// The rows with this array default to position 0, which gives 0.
constexpr int InDataFlags[] = {0, -1};    // recorded in data: -1 when reported as a section
// The mirror of InDataFlags. The rows with this array default to position 1 (As Section), which
// again gives 0, so every source and note layout has 0 as the number of its default. Using the
// wrong array would turn that default into -1: position 1 of InDataFlags.
constexpr int AsSectionFlags[] = {-1, 0}; // recorded as section: -1 when in the narrative
// The steps are uneven, so a position is not a number of lines: position 3 means 5 lines and
// position 6 means 25. Code that needs the line count has to map the position.
constexpr const char* LongLines[] = {"1 Line",   "2 Lines",  "3 Lines", "5 Lines",
                                     "10 Lines", "15 Lines", "25 Lines"};
// Here the position equals the number of points taken off: 0 for none, 3 for "By 3 Points". Both
// the source list and the note list use it.
constexpr const char* Reduction[] = {"No Reduction", "By 1 Point", "By 2 Points", "By 3 Points"};
constexpr const char* TreeNames[] = {"First, then initials", "All first names", "All initials"};
constexpr const char* Resolution[] = {"Reduce to Page Size", "Reduce to 2 Megapixels",
                                      "Reduce to 5 Megapixels", "Reduce to 8 Megapixels"};
// The position is not the count: positions 0 to 3 stand for 1, 2, 4 and 6. The document list
// defaults to 0, one per page, and the picture list to 3, six per page.
constexpr const char* PerPage[] = {"1", "2", "4", "6"};
// Serves two unrelated groups: the side of the thumbnails, stored plainly under IMLL, and the
// duplex offset, whose side shares the key TSLT with a length.
constexpr const char* Sides[] = {"Left Side", "Right Side"};
// Each step adds a quarter inch, so the width is (position + 1) x 0.25: the default position 2
// gives 0.75 inches. These are the captions for inches only; the form shows the widths in the
// chosen unit, so the position, and not the text, identifies a width.
constexpr const char* ThumbInches[] = {"0.25 inches", "0.5 inches", "0.75 inches", "1 inch",
                                       "1.25 inches", "1.5 inches", "1.75 inches", "2 inches"};
constexpr const char* MediaOrder[] = {"As referenced", "Alphabetical (by title)"};
// The first item depends on a printer: the form offers it only when one is available and otherwise
// shows Letter in its place. Both facts hang on the positions, so a new paper size belongs at the
// end. The trailing blank after the A4 caption is part of the text.
constexpr const char* Paper[] = {"Reference the selected printer", "Letter (8.5 x 11 inches)",
                                 "A4 (210 x 297 mm) "};
// Listed in the reverse order of the stored numbers, so it must be read together with
// OutputFileValues.
constexpr const char* OutputFile[] = {"Prompt for folder and file name",
                                      "Subject name in the same folder as the GEDCOM file",
                                      "Subject name in \"Rootpress Reports\" "};
// The number is 3 minus the position: prompting stores 3, the folder of the GEDCOM file 2 and the
// reports folder 1. The default position 2 therefore stores 1.
constexpr int OutputFileValues[] = {3, 2, 1};
constexpr const char* Highlight[] = {"Frame", "Inversion"};
// The choice reaches beyond its own row, because the font lists the form offers follow the engine.
// The row's category default is PrefUnchanged in place of a position.
constexpr const char* Engines[] = {"ANSI Only", "Multilingual", "Multilingual, Mixed Fonts"};
// Runs from no limit down to the smallest, so a higher position means fewer images; the default
// position 2 is "200". Position 0 means no limit at all, not zero images.
constexpr const char* ImageLimits[] = {"Unlimited", "500", "200", "100", "50", "20"};
constexpr const char* Encodings[] = {"ANSI", "UTF-8", "Unicode"};
constexpr const char* HtmlLinks[] = {"By name", "By reference number"};
constexpr const char* HtmlFonts[] = {"Arial", "Times New Roman"};
// The row has the offset 1, so the default position 2 goes with 2 + 1 = 3 and not with the 12 of
// its caption. The sizes in the captions cannot be worked out from the offset as they can for the
// report and tree fonts.
constexpr const char* HtmlSizes[] = {"8", "10", "12 (Default)", "14", "16"};
// Half-point steps from 8, the offset of the row: position 4 is 8 + 4 / 2 = 10, the item marked as
// default, and the last, position 16, is 16. A size left out or added in the middle would break
// that relation for all items after it.
constexpr const char* ReportSizes[] = {
    "8",    "8.5", "9",    "9.5", "10 (Default)", "10.5", "11",   "11.5", "12",
    "12.5", "13",  "13.5", "14",  "14.5",         "15",   "15.5", "16"};
// The same half-point scheme as ReportSizes but starting from 6: position 6 is 6 + 6 / 2 = 9. The
// offset in the row and the first caption must change together.
constexpr const char* TreeSizes[] = {"6", "6.5", "7", "7.5", "8", "8.5", "9 (Default)"};
constexpr const char* Possessive[] = {"Language default", "James'", "James's"};
// The row's offset 3 turns a position into the number in the caption: position 0 is 3 and position
// 7 is 10. A new smallest limit would need a new offset as well.
constexpr const char* GreatLimit[] = {"3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char* CousinMethod[] = {"Symmetrical", "Asymmetrical"};
// The default is position 1, so the plain word "Cousin" stands for the first degree unless the
// user picks another item.
constexpr const char* CousinWords[] = {"First cousin, second cousin, ...",
                                       "Cousin, second cousin, ...", "All as Cousin"};
constexpr const char* DutchNephew[] = {"Neef", "Oomzegger", "Neef (oomzegger)"};
constexpr const char* DutchCousin[] = {"Neef", "Neef (neefzegger)"};
constexpr const char* ItalianNephew[] = {"Nipote", "Nipote (di zii)"};
constexpr const char* ItalianGrandson[] = {"Nipote", "Nipote (di nonni)"};
// These literals hold letters outside ASCII, so their bytes depend on the encoding the file is
// saved and compiled in. QString reads a const char* as UTF-8, so the file has to stay in UTF-8
// for the captions to show correctly.
constexpr const char* Swedish[] = {"Kusin, Syssling, ...", "Kusin, A-Kusin, ...",
                                   "Tvåmänning, Tremänning, ...", "Kusin, Tremänning, ..."};
constexpr const char* Norwegian[] = {"Andre Søskenbarn", "Tremenning"};

// Row makers, so that each row reads as one line of the panel.
constexpr PrefField check(const char* id, int panel, const char* frame, const char* caption,
                          const char* key, int byDefault, bool indented = false)
{
    // The braces fill PrefField by position. Id, frame, caption and key are all given as strings,
    // so two of them swapped would still compile; the order must follow the declaration in
    // PreferencesTable.h. Binding, items, values and offset are left at what PrefField itself
    // sets, which is why a box with a special binding needs an extra step in its row.
    PrefField f{id, panel, frame, caption, K::Check, key};
    f.categoryDefault = byDefault;
    f.indented = indented;
    return f;
}
// Wraps a finished row to add the label that stands before it. Some frames repeat a caption, and
// the label tells the controls apart: "Private" appears once after "Exclude Details:" and once
// after the "Living Person" label. The row comes in by value, so the change is made to a copy that
// becomes the table entry.
constexpr PrefField inRow(PrefField f, const char* label)
{
    f.rowLabel = label;
    return f;
}
// The common maker behind list and radio. The parameter order differs from the member order
// (binding comes before items in PrefField), so the braces below rearrange the arguments. The
// spans keep only a pointer and a length, so the arrays passed must outlive the table, as the
// constants above do.
constexpr PrefField choice(const char* id, int panel, const char* frame, const char* caption,
                           K kind, const char* key, std::span<const char* const> items,
                           int byDefault, B binding = B::Plain, std::span<const int> values = {},
                           int offset = 0)
{
    PrefField f{id, panel, frame, caption, kind, key, binding, items, values, offset};
    // A position in items, never a stored number. The section layouts show it: their default is 1
    // while their values are only -1 and 0.
    f.categoryDefault = byDefault;
    return f;
}
constexpr PrefField list(const char* id, int panel, const char* frame, const char* caption,
                         const char* key, std::span<const char* const> items, int byDefault,
                         B binding = B::Plain, int offset = 0)
{
    // A list always gets an empty values array, so its stored number has to come from the
    // position, the offset or its binding. An uneven mapping such as that of DateFormatValues
    // cannot be given through this maker.
    return choice(id, panel, frame, caption, K::List, key, items, byDefault, binding, {}, offset);
}
constexpr PrefField radio(const char* id, int panel, const char* frame, const char* caption,
                          const char* key, std::span<const char* const> items, int byDefault,
                          B binding = B::Plain, std::span<const int> values = {})
{
    // A values array decides the binding: when one is given the row becomes Values, whatever
    // binding was passed. Rows still spell out B::Values because values is the last parameter and
    // the binding before it has to be filled. Without an array the passed binding stands, as for
    // optScope with B::Scope.
    return choice(id, panel, frame, caption, K::Radio, key, items, byDefault,
                  values.empty() ? binding : B::Values, values);
}
constexpr PrefField text(const char* id, int panel, const char* frame, const char* caption,
                         const char* key, const char* byDefault, K kind = K::Text,
                         B binding = B::Plain)
{
    PrefField f{id, panel, frame, caption, kind, key, binding};
    // An empty string and nullptr are different defaults: the footnote has an empty text as its
    // default, while the subtitle lines and the file names have none at all. A reader of this
    // member must test for nullptr before making a text of it.
    f.defaultText = byDefault;
    return f;
}
// Makes the scroll bars for the distance and generation limits, always on panel 5.
constexpr PrefField limit(const char* id, const char* frame, const char* caption, const char* key,
                          int maximum)
{
    PrefField f{id, 5, frame, caption, K::Limit, key};
    // For a Limit row the offset holds the top of the bar and is not added to anything: 10 for the
    // distance, 20 for the generations. A stored limit above it does not fit the bar, and the form
    // then falls back to the default, 0.
    f.offset = maximum;
    f.categoryDefault = 0;
    return f;
}
// Makes the margin rows, always on panel 21. The default is given in hundredths of an inch so that
// a whole number can hold it: 50 is 0.5 inch, 100 is 1 inch and 40 is 0.4 inch.
constexpr PrefField length(const char* id, const char* frame, const char* caption, const char* key,
                           int hundredths, B binding = B::Plain)
{
    PrefField f{id, 21, frame, caption, K::Length, key, binding};
    // AdjDuplexY passes PrefUnchanged through this same parameter, so the marker has to be
    // recognised before the number is divided by 100.
    f.categoryDefault = hundredths;
    return f;
}
// Makes the rows of panel 25 that hold a colour, with the colour as one whole number. The two tree
// box colours keep the binding Plain, while the two hyperlink colours and the HTML background use
// ColourText, so a new row must pick the binding that suits its option.
constexpr PrefField colour(const char* id, const char* frame, const char* caption, const char* key,
                           int byDefault, B binding = B::Plain)
{
    PrefField f{id, 25, frame, caption, K::Colour, key, binding};
    f.categoryDefault = byDefault;
    return f;
}

// These names keep a text that several rows share identical to the letter, since a row carries its
// frame only as text. A frame is told apart by its panel too: InData and AsSection head frames on
// both panel 16 (sources) and panel 17 (notes).
constexpr const char* Operational = "Operational";
constexpr const char* Ignore = "Ignore...";
constexpr const char* Private = "Individuals flagged as Private/Confidential/Living";
constexpr const char* ExcludeDetails = "Exclude Details:";
constexpr const char* AsLiving = "Report as \"Living Person\":";
constexpr const char* InData = "When recorded in data...";
constexpr const char* AsSection = "When recorded as section...";
constexpr const char* Short = "...and is short";
constexpr const char* Long = "...and is long";
constexpr const char* LongMeans = "\"Long\" means more than about";

// The order fixes the field numbers, so a row put in the middle shifts all later ones; code should
// find a control by id and not keep a number. Ids must be unique, but keys need not be: TSLT
// serves both the duplex side and its length, and PDFM both the highlight box and its style. Such
// pairs have separate bindings, because each control accounts for only part of the option.
const PrefField Fields[] = {
    // 0 General
    check("Opts_Check(38)", 0, Operational, "Load previous GEDCOM data on start-up", "RLOS", 0),
    check("Opts_Check(1)", 0, Operational, "Suppress exceptions reports", "NOEX", 0),
    [] {
        // The key is empty because this box stands for no report option: the override and its
        // folder travel in PreferencesSetting and PreferencesApplied, beside the options. Code
        // that goes through the rows by key has to leave this one out.
        PrefField f = check("Opts_Check(76)", 0, Operational, "Override folder locations", "", 0);
        // Set afterwards because check takes no binding. The lambda is called on the spot, so the
        // finished row lands in its place in the array and the field numbers stay in the order of
        // the dialog.
        f.binding = B::FolderOverride;
        return f;
    }(),
    check("Opts_Check(47)", 0, Operational, "Enable Save && Resume", "SAVR", 1),
    check("Opts_Check(78)", 0, Operational, "Save subject configurations", "SAVC", 0),
    check("Opts_Check(98)", 0, Operational, "Disable automatic \"Snap To\" mouse movements", "NMSN",
          0),
    list("cboContrast", 0, "Interface Contrast", "Lighten by:", "GUIC", Contrast, 0),
    list("cboUnits", 0, "Media & Margins", "Units:", "MARU", Units, 0, B::Units),
    check("Opts_Check(83)", 0, "AutoRun (when applicable)", "Suppress automatic Data Input", "NOAL",
          0),
    check("Opts_Check(84)", 0, "AutoRun (when applicable)", "Suppress automatic Data Analysis",
          "NOAA", 0),

    // 1 Loading (Filters)
    check("Opts_Check(30)", 1, Ignore, "\"Unknown\" data", "UNKD", 1),
    check("Opts_Check(13)", 1, Ignore, "\"Private\" data", "PRIV", 0),
    check("Opts_Check(133)", 1, Ignore, "\"Confidential\" data", "CONF", 0),
    check("Opts_Check(2)", 1, Ignore, "Additional \"NAME\" records", "MNOP", 0),
    check("Opts_Check(59)", 1, Ignore, "\"AGE\" data", "IGAG", 0),
    check("Opts_Check(124)", 1, Ignore, "Alternative event records", "MEOP", 0),
    check("Opts_Check(106)", 1, Ignore, "\"ASSO/RELA\" tags", "IGAR", 0),
    check("Opts_Check(51)", 1, Ignore, "Parenthetic content in DATE fields", "SCRD", 1),
    check("Opts_Check(58)", 1, Ignore, "...except when entire date is parenthetic", "NSPD", 0,
          true),
    check("Opts_Check(90)", 1, Ignore, "Repeated ADDR/PLAC data", "APOP", 1),
    check("Opts_Check(102)", 1, Ignore, "All \"OBJE\" tags", "IGME", 0),
    check("Opts_Check(68)", 1, Ignore, "\"_TYPE DOCUMENT\" tags", "IGTD", 0),
    check("Opts_Check(104)", 1, Ignore, "Media not tagged as \"_SCBK Y\"", "SCBK", 0),
    check("Opts_Check(72)", 1, Ignore, "Children of unknown pedigree (unless only family)", "NOUP",
          0),

    // 2 Loading (Adjust)
    check("Opts_Check(15)", 2, "Standardize...", "Unknown names", "SUKN", 1),
    check("Opts_Check(27)", 2, "Standardize...", "Upper/lower case of names", "SULC", 1),
    check("Opts_Check(35)", 2, "Standardize...", "Last name prefixes", "NPFX", 1),
    check("Opts_Check(120)", 2, "Standardize...", "Last names in UPPER case", "UCLN", 1),
    check("Opts_Check(113)", 2, "Interpret Data...", "Formatted description (DSCR) data", "SDSC",
          1),
    list("cbodateinter", 2, "Interpret Date Expressions...", "Method:", "DATI", DateInterpretation,
         PrefUnchanged),
    check("Opts_Check(40)", 2, "Adjust Dates...", "Apparent Hebrew and French Republican dates",
          "AJDF", 1),
    check("Opts_Check(126)", 2, "Adjust Dates...", "Convert to \"Quarter\" when applicable", "CVQD",
          0),
    check("Opts_Check(123)", 2, "Sort...", "Children by birth date", "LdSC", 1),
    check("Opts_Check(128)", 2, "Sort...", "Spouses by marriage date", "LdSS", 1),

    // 3 Loading (Media)
    radio("Opts_Option16", 3, "Unfound and Unsupported Media...", "", "PLCH", MissingMedia, 0,
          B::Values, OneZero),
    check("Opts_Check(79)", 3, "Media Type Designations",
          "Treat appropriately noted media as documents", "ASDO", 0),
    check("Opts_Check(129)", 3, "Media Type Designations",
          "Treat appropriately noted media as personal photos", "ASNP", 0),
    check("Opts_Check(60)", 3, "Media Type Designations",
          "Assign the first picture for individual as personal photo", "ASPP", 0),
    check("Opts_Check(64)", 3, "Media Type Designations", "...but only if it is a \"cutout\"",
          "ASPC", 0, true),

    // 4 Loading (Events)
    radio("Opts_Option23", 4, "Process Custom Event (EVEN) Records...", "", "CVEV", YesNo, 1,
          B::Values, OneZero),
    check("Opts_Check(55)", 4, "Process Custom Event (EVEN) Records...",
          "...unless TYPE is one of these (comma separated):", "EXEV", 0),
    text("Opts_Text4", 4, "Process Custom Event (EVEN) Records...", "", "EXEL", "", K::Text,
         B::EventTypes),
    check("Opts_Check(56)", 4, "Process Custom Event (EVEN) Records...",
          "Consider EVEN tag data to be TYPE (and vice-versa)", "EVPT", 0),
    check("Opts_Check(82)", 4, "When no MARRiage record...", "Assume marriage occured", "ASMR", 1),
    check("Opts_Check(32)", 4, "Prepare Index For...", "Dates/Anniversaries", "PIOD", 1),
    check("Opts_Check(31)", 4, "Prepare Index For...", "Places", "PIOP", 1),
    check("Opts_Check(14)", 4, "Prepare Index For...", "Occupations", "PIOO", 1),
    check("Opts_Check(80)", 4, "Prepare Index For...", "Causes of death", "PIOC", 1),

    // 5 Analysis
    radio("optDepth", 5, "Analysis Breadth", "", "ADEP", Breadth, 3),
    limit("VScroll1", "Analysis Breadth", "...with distance limit:", "DISL", 10),
    check("Check28", 5, "Analysis Breadth", "... but only to the first indirection", "CIN1", 0,
          true),
    limit("VScroll2", "Generation Limits", "Earlier:", "GEAR", 20),
    limit("VScroll3", "Generation Limits", "Later:", "GLAT", 20),
    check("Check2", 5, "Generation Limits", "Apply generation limits", "GENL", 0),
    check("Opts_Check(85)", 5, "Associated Sections",
          "Separate Associated and Unconnected individuals", "SEPA", 1),
    check("Opts_Check(26)", 5, "Family Trees", "Prepare family tree charts", "PFTC", 1),
    check("Opts_Check(87)", 5, PrefNone, "Always show these options when performing analysis",
          "SHAO", 0),

    // 6 Cover Options
    check("Opts_Check(8)", 6, "Report Subtitle", "Include the subtitle on the report", "RSUB", 0),
    text("Opts_Text1", 6, "Report Subtitle", "", "RST1", nullptr),
    text("Opts_Text2", 6, "Report Subtitle", "", "RST2", nullptr),
    text("Opts_Text3", 6, "Report Subtitle", "", "RST3", nullptr),
    check("Opts_Check(42)", 6, "Front Page Image", "Subject of report", "FPME", 0),
    check("Opts_Check(43)", 6, "Front Page Image", "...and exclude from report content", "EXSP", 0,
          true),
    check("Opts_Check(103)", 6, "Front Page Image", "Specified image...", "FPIM", 0),
    text("Text3", 6, "Front Page Image", "", "FPIF", nullptr, K::File),

    // 7 Page Options
    check("Opts_Check(119)", 7, "Watermark Image", "Apply watermark", "AWMK", 0),
    text("watermark", 7, "Watermark Image", "", "WMKF", nullptr, K::File),
    check("Opts_Check(17)", 7, "Page Options", "Add Page headings", "ADPH", 1),
    check("Opts_Check(16)", 7, "Page Options", "Add Page numbers", "ADPN", 1),
    check("Opts_Check(23)", 7, "Page Options", "...within sections", "ADSN", 0, true),
    text("footnotetext", 7, "Page Options", "Footnote (all pages):", "PFON", ""),

    // 8 Book Formats
    check("Check22", 8, "PDF/DOC Volumes", "Apply volume breaks from section control", "APPV", 0),
    check("Check24", 8, "PDF/DOC Volumes", "... and create separate files", "SEPF", 0, true),
    check("Check14", 8, "Margins & Pagination", "Apply duplex printer adjustment", "TSAD", 0),
    check("Check18", 8, "Margins & Pagination", "Alternate binding margins", "BINM", 0),
    check("Check15", 8, "Margins & Pagination", "Alternate the page headings", "ALPH", 0),
    check("Check6", 8, "Margins & Pagination", "Add blank booklet endpages", "BBEP", 0),
    check("Check20", 8, "Margins & Pagination", "Start sections on right-side pages", "SECR", 0),
    check("Check30", 8, "Margins & Pagination", "...with completely blank left pages ", "FBLP", 0,
          true),

    // 9 Report Detail
    check("Opts_Check(0)", 9, "Unknown/blank names...", "Report as \"?\"", "UNQU", 0),
    check("Opts_Check(125)", 9, "Unknown/blank names...", "Report as:", "UNSP", 0),
    text("labblanksub", 9, "Unknown/blank names...", "", "UNST", nullptr),
    check("Opts_Check(110)", 9, "Include...", "Report all first names of individuals", "ALFN", 0),
    check("Opts_Check(105)", 9, "Include...", "Include reverse associations (ASSO/RELA tags)",
          "RBAS", 1),
    check("Opts_Check(34)", 9, "Include...", "Include relationship descriptions", "RELD", 1),
    check("Opts_Check(11)", 9, "Include...", "Include Cousin Explanation", "CEXP", 0),
    check("Opts_Check(18)", 9, "Include...", "Include birth/death dates in Index of Individuals",
          "RIXD", 0),
    check("Opts_Check(118)", 9, "Include...", "Include references to Ancestry/Descendant charts",
          "ANCL", 1),
    check("Opts_Check(134)", 9, "Include...", "Emphasize nicknames", "EMNN", 0),
    check("Opts_Check(143)", 9, "Include...", "Include all spouses in Descendant charts", "IADS",
          0),
    check("Opts_Check(36)", 9, "Exclude...",
          "Do not report \"still alive\" or \"no longer living\"", "XDYN", 0),
    check("Opts_Check(5)", 9, "Exclude...", "Do not report name prefixes", "NONP", 0),
    check("Opts_Check(12)", 9, "Include codes...", "Include INDI codes", "RIND", 0),
    check("Opts_Check(139)", 9, "Include codes...", "Include Ahnentafel codes (ancestors)", "RAhn",
          0),
    check("Opts_Check(140)", 9, "Include codes...", "...and d'Aboville  codes (descendants)",
          "RdAb", 0, true),
    check("Opts_Check(144)", 9, "Include codes...", "Include RIN codes", "RRIN", 0),

    // 10 Report Format
    list("Combo9", 10, "Tab Formatting (Introduction/Notes/Descriptions)", "", "TABP", TabFormats,
         2),
    check("Opts_Check(54)", 10, "Generation Subtitles",
          "Title as Nth ancestral/descendant generation", "GSUB", 0),
    check("Opts_Check(117)", 10, "Generation Subtitles", "Start new page for each generation",
          "GNEW", 0),
    check("Opts_Check(112)", 10, "Style Options", "Do not show relationships within parentheses",
          "NRPA", 0),
    check("Opts_Check(99)", 10, "Style Options", "Separate partner narratives with blank line",
          "SEPP", 0),
    check("Opts_Check(37)", 10, "Style Options", "Show cross-references in brackets", "BRKR", 0),
    check("Opts_Check(19)", 10, "Style Options", "Show direct ancestors in boldface", "BFCD", 0),
    list("Opts_Combo3", 10, "Blank Line Compression (Notes/Sources)", "Compression Factor:", "CLFS",
         Compression, 0),

    // 11 Report Scope & Order
    inRow(check("Opts_Check(111)", 11, Private, "\"Private\"", "NoPD", 0), ExcludeDetails),
    inRow(check("Opts_Check(95)", 11, Private, "\"Confidential\"", "NoPI", 0), ExcludeDetails),
    inRow(check("Opts_Check(96)", 11, Private, "\"Living\"", "NoLD", 0), ExcludeDetails),
    inRow(check("Opts_Check(138)", 11, Private, "\"Private\"", "RALP", 0), AsLiving),
    inRow(check("Opts_Check(137)", 11, Private, "\"Confidential\"", "RALC", 0), AsLiving),
    inRow(check("Opts_Check(97)", 11, Private, "\"Living\"", "RALI", 0), AsLiving),
    check("Check17", 11, "Exclude...", "Individuals connected by marriage", "exBM", 0),
    check("Check19", 11, "Exclude...", "...unless married to descendant", "unMD", PrefUnchanged,
          true),
    check("Check23", 11, "Exclude...", "...and have children", "unHC", PrefUnchanged, true),
    check("Opts_Check(122)", 11, "Exclude...", "Individuals connected via adoption/fostering",
          "NoAF", 0),
    check("Opts_Check(108)", 11, "Exclude...", "References to unreported associates", "NoAB", 0),
    radio("optScope", 11, "Scope", "", "SCOP", Scope, 0, B::Scope),
    check("Check13", 11, "Scope", "Include peer generation", "inPG", PrefUnchanged, true),
    radio("optOrder", 11, "Report Order ", "", "REPO", Order, 0, B::Order),
    check("Check12", 11, "Report Order ", "Peer generation at front", "PGAF", 0, true),
    check("Opts_Check(88)", 11, PrefNone, "Always show these options when creating a report",
          "SHRO", 0),

    // 12 Report Families
    text("marrtypes", 12, "Report MARR TYPEs...", "", "RMTY", ""),
    check("Opts_Check(74)", 12, "Unmarried Partners", "Report as \"not married\"", "RENM", 0),
    check("Opts_Check(28)", 12, "Child Birth/Death (Years)", "Report Birth Year Only", "INBY", 1),
    check("Opts_Check(33)", 12, "Child Birth/Death (Years)", "Report Birth and Death Years", "IBDY",
          0),
    check("Opts_Check(29)", 12, "Child Birth/Death (Detailed)", "Report Full Date of Birth", "IDOB",
          0),
    check("Opts_Check(22)", 12, "Child Birth/Death (Detailed)", "Report Place of Birth", "IPOB", 0),
    check("Opts_Check(20)", 12, "Child Birth/Death (Detailed)", "Report Full Date of Death", "IDOD",
          0),
    check("Opts_Check(21)", 12, "Child Birth/Death (Detailed)", "Report Place of Death", "IPOD", 0),
    check("Opts_Check(107)", 12, "Associations", "Combine common individual associates", "FASS", 0),

    // 13 Report Events
    check("Opts_Check(131)", 13, "Event/Fact/Attribute Formatting...",
          "Include event type data for standard events (TYPE)", "REvT", 0),
    check("Opts_Check(91)", 13, "Event/Fact/Attribute Formatting...", "Report as \"bullet items\"",
          "BUEV", 0),
    check("Opts_Check(93)", 13, "Event/Fact/Attribute Formatting...", "Structure as paragraphs ",
          "PARE", 0),
    check("Opts_Check(94)", 13, "Event/Fact/Attribute Formatting...", "...and indent", "PARI", 0,
          true),
    check("Opts_Check(116)", 13, "Event/Fact/Attribute Formatting...",
          "Suppress repetition of individual's name", "SNAR", 0),
    check("Opts_Check(25)", 13, "Age Reporting...", "Include ages for events", "EVAG", 1),
    check("Opts_Check(3)", 13, "Adjust Bar/Bas/Bat Mitzvah...",
          "Report \"BASM\" as \"Bat Mitzvah\"", "BATM", 1),
    check("Opts_Check(4)", 13, "Adjust Bar/Bas/Bat Mitzvah...", "Adjust BARM/BASM per SEX", "BARS",
          1),

    // 14 Report Dates
    check("Opts_Check(24)", 14, "Suppress Date Formatting", "Report date descriptions as recorded",
          "DDES", 0),
    radio("Opts_Option12", 14, "Date Format", "", "DATS", DateFormats, 1, B::Values,
          DateFormatValues),
    check("Opts_Check(57)", 14, "Date Format", "Include day of week", "DOFW", 0, true),
    check("Opts_Check(121)", 14, "Date Format", "Use \"<\" \"~\" \">\" qualification abbreviations",
          "UDME", 0),
    radio("Opts_Option27", 14, "Quarter Format (English Reports Only)", "", "QTRF", Quarters, 1),
    radio("Opts_Option26", 14, "Era Format", "", "ERAF", Eras, 0),
    check("Opts_Check(86)", 14, "Ancestor and Descendant Charts", "Include birth and death years",
          "CHDT", 0),
    check("Opts_Check(39)", 14, "Hebrew, Julian and French Republican Dates",
          "Convert to Gregorian date", "CACV", 1),

    // 15 Source Reporting
    radio("optSources", 15, "Include...", "", "SOPR", SourcesIncluded, 0, B::PairFlags),
    check("Opts_Check(100)", 15, "Include...", "Report source title in narrative sections", "SOIT",
          0),
    check("Opts_Check(9)", 15, "Exclude...", "Source Page Data", "SOPG", 0),
    check("Opts_Check(10)", 15, "Exclude...", "Source Quality (QUAY) Data", "SOQY", 0),
    check("Opts_Check(66)", 15, "Exclude...", "Media subordinate to Sources", "SOME", 0),
    check("Opts_Check(65)", 15, "Exclude...", "Notes subordinate to Sources", "SONO", 0),
    check("Opts_Check(67)", 15, "Exclude...", "Sources subordinate to Notes", "NONS", 0),
    radio("optQuality", 15, "Quality Data", "", "SOQL", Quality, 0, B::PairFlags),

    // 16 Sources Layout
    inRow(radio("Opts_Option17", 16, InData, "", "SRSD", Layout, 0, B::Values, InDataFlags), Short),
    inRow(radio("Opts_Option18", 16, InData, "", "SRLD", Layout, 0, B::Values, InDataFlags), Long),
    inRow(radio("Opts_Option19", 16, AsSection, "", "SRSS", Layout, 1, B::Values, AsSectionFlags),
          Short),
    inRow(radio("Opts_Option20", 16, AsSection, "", "SRLS", Layout, 1, B::Values, AsSectionFlags),
          Long),
    list("Opts_Combo5", 16, PrefNone, LongMeans, "SOLL", LongLines, 0),
    list("Opts_Combo2", 16, "When reported in narrative..", "Reduce Font Size:", "REFS", Reduction,
         0),
    check("Opts_Check(7)", 16, "When reported in narrative..", "Use standard (non-italic) font",
          "NOIS", 0),

    // 17 Notes
    inRow(radio("Opts_Option5", 17, InData, "", "NRSD", Layout, 0, B::Values, InDataFlags), Short),
    inRow(radio("Opts_Option6", 17, InData, "", "NRLD", Layout, 0, B::Values, InDataFlags), Long),
    inRow(radio("Opts_Option7", 17, AsSection, "", "NRSS", Layout, 1, B::Values, AsSectionFlags),
          Short),
    inRow(radio("Opts_Option8", 17, AsSection, "", "NRLS", Layout, 1, B::Values, AsSectionFlags),
          Long),
    list("Opts_Combo4", 17, PrefNone, LongMeans, "NOLL", LongLines, 0),
    list("Opts_Combo1", 17, "When reported in narrative", "Reduce Font Size:", "REFN", Reduction,
         0),
    check("Opts_Check(6)", 17, "When reported in narrative", "Use standard (non-italic) font",
          "NOIN", 0),
    check("Opts_Check(132)", 17, "When reported in narrative", "Separate with blank line", "NOSP",
          0),
    check("Opts_Check(114)", 17, "Restricted Texts", "Include sensitive texts", "ISTX", 0),
    check("Opts_Check(115)", 17, "Restricted Texts", "Include private texts", "IPTX", 0),
    check("Opts_Check(77)", 17, "Font Formatting", "Interpret RTPS font formatting characters",
          "NOFO", 0),

    // 18 Family Trees
    check("Opts_Check(71)", 18, "Tree Layout", "Always show two trees per page", "NOTC", 0),
    check("Opts_Check(73)", 18, "Family Tree List", "Include list of trees in Family Trees Section",
          "INTL", 1),
    check("Opts_Check(70)", 18, "Family Tree List",
          ".. and sort by last name (with double entries)", "FTSL", 0, true),
    radio("optFTnames", 18, "First Names Style", "", "TFNA", TreeNames, 0),

    // 19 Media Reporting
    check("Opts_Check(109)", 19, "Image Processing", "Add edge frames to images", "PICF", 0),
    list("cboResolution", 19, "Image Processing", "Resolution:", "IMAR", Resolution, 0),
    check("Opts_Check(89)", 19, "Image Cutouts (when applicable)",
          "Exclude all cutouts from Media section", "NOMC", 0),
    check("Opts_Check(127)", 19, "Image Cutouts (when applicable)",
          "...except thumbnails in narrative", "NCxT", 0, true),
    check("Opts_Check(53)", 19, "Image Cutouts (when applicable)",
          "Report person's name as title for cropped images", "UNFC", 0),
    check("Opts_Check(52)", 19, "Image Cutouts (when applicable)",
          "Exclude all other originals which contain extractions", "NCUF", 0),
    check("Opts_Check(44)", 19, "Image Cutouts (when applicable)",
          "Exclude originals which appear to have been cropped", "NCRP", 1),

    // 20 Media Layout
    list("cbodocperpage", 20, "Documents Section Layout (when applicable)",
         "Documents per page:", "DPPg", PerPage, 0, B::PagesPerSection),
    list("cbopicperpage", 20, "Media Section Layout", "Images per page:", "PPPg", PerPage, 3,
         B::PagesPerSection),
    check("Opts_Check(130)", 20, "Media Section Layout", "Report two landscape images per page",
          "LAND", 0),
    check("Opts_Check(75)", 20, "Thumbnails In Narrative",
          "Report marriage/source/note information below thumbnail", "TMFS", 0),
    radio("Opts_Option9", 20, "Thumbnails In Narrative", "", "IMLL", Sides, 0),
    list("Opts_Combo9", 20, "Thumbnails In Narrative", "Width:", "ILMS", ThumbInches, 2,
         B::ThumbnailWidth),
    check("Opts_Check(41)", 20, "Thumbnails In Narrative", "Do not repeat in the Media Section",
          "ILMX", 0),
    radio("OptMedSort", 20, "Media Section Order", "", "SMbT", MediaOrder, 0),
    check("Opts_Check(141)", 20, "Media Descriptions", "Include dates", "IMED", 0),

    // 21 Margins
    radio("optDuplex", 21, "Duplex Offset", "", "TSLT", Sides, 0, B::DuplexSide),
    length("AdjDuplexY", "Duplex Offset", "Adjustment", "TSLT", PrefUnchanged, B::DuplexOffset),
    length("MarSing(0)", "Standard Margins", "Top", "SPGT", 50),
    length("MarSing(1)", "Standard Margins", "Left", "SPGL", 50),
    length("MarSing(2)", "Standard Margins", "Right", "SPGR", 50),
    length("MarSing(3)", "Standard Margins", "Bottom", "SPGB", 0),
    length("MarDoub(0)", "Binding Margins", "Top", "DPGT", 50),
    length("MarDoub(1)", "Binding Margins", "Inner", "DPGI", 100),
    length("MarDoub(2)", "Binding Margins", "Outer", "DPGO", 40),
    length("MarDoub(3)", "Binding Margins", "Bottom", "DPGB", 0),

    // 22 PDF/DOC Reports
    check("Opts_Check(92)", 22, "Text Justification", "Block justify text to right margin", "BJUS",
          0),
    radio("Opts_Option13", 22, "Paper Size ", "", "PDFP", Paper, 0, B::Paper),
    check("Opts_Check(142)", 22, "Paper Size ", "Landscape", "PLND", 0),
    radio("optOutputFile", 22, "Output File", "", "PDFL", OutputFile, 2, B::Values,
          OutputFileValues),

    // 23 PDF Reports
    check("Opts_Check(69)", 23, "PDF Hyperlinks", "Omit alphabetic index bars", "PDOI", 0),
    check("Opts_Check(63)", 23, "PDF Hyperlinks", "Show associated reference numbers", "PDSU", 0),
    check("Opts_Check(62)", 23, "PDF Hyperlinks", "Display in color", "PDHC", 1),
    [] {
        // Shares the key PDFM with the radio group in the next row: the box says whether to
        // highlight, the group says how. The box defaults to off and the group to PrefUnchanged.
        PrefField f = check("Opts_Check(61)", 23, "PDF Hyperlinks",
                            "Highlight when mouse down with:", "PDFM", 0);
        // Without its own binding the box would be treated as an ordinary one and would claim the
        // whole of PDFM, including the part that belongs to the style.
        f.binding = B::HighlightBox;
        return f;
    }(),
    radio("Opts_Option24", 23, "PDF Hyperlinks", "", "PDFM", Highlight, PrefUnchanged,
          B::HighlightStyle),
    list("cboPDFEngine", 23, "PDF Creation", "Engine:", "PDEN", Engines, PrefUnchanged,
         B::PdfEngine),
    check("Opts_Check(45)", 23, "PDF Creation", "Embed Fonts", "PDFE", 0),
    check("Opts_Check(46)", 23, "PDF Creation", "Compress", "PDFC", 0),
    check("Opts_Check(135)", 23, "PDF Creation", "Protect", "PDFX", 0),
    check("Opts_Check(136)", 23, "PDF Bookmarks", "Tree structure for narrative sections", "PDBT",
          0),

    // 24 HTML Reports
    list("cboHTMedLim", 24, "Media Files", "Maximum images per HTML page:", "HTIL", ImageLimits, 2),
    check("Opts_Check(49)", 24, "Media Files", "Create Web Folder copies", "HTMC", 0),
    check("Opts_Check(81)", 24, "Web Report Folder",
          "Specify output folder (existing files will be deleted)", "HTMF", 0),
    check("Opts_Check(48)", 24, "Web Report Folder", "Add shortcut to Rootpress Reports", "HTMS",
          1),
    radio("Opts_Option21", 24, "Hyperlinks...", "", "HTBN", HtmlLinks, 0),
    list("cboHTMLEnc", 24, "HTML Encoding", "", "HTME", Encodings, 2),

    // 25 Colors
    colour("Opts_Label20(0)", "Color Table", "Male Family Tree Box", "colM", 16773345),
    colour("Opts_Label20(1)", "Color Table", "Female Family Tree Box", "colF", 16771839),
    colour("Opts_Label20(2)", "Color Table", "HTML Hyperlinks", "colH", 0xCC3333, B::ColourText),
    colour("Opts_Label20(3)", "Color Table", "PDF Hyperlinks", "colP", 0x800000, B::ColourText),
    check("Opts_Check(50)", 25, "Tinted Family Tree Boxes", "Tint boxes according to color table",
          "TBXT", 0),
    colour("Opts_Label20(4)", "HTML Pages", "Background Color", "coHB", 0xFFFFFF, B::ColourText),

    // 26 Fonts
    list("Opts_Combo10", 26, "HTML Font", "Font:", "HTRF", HtmlFonts, 0, B::HtmlFont),
    list("Opts_Combo8", 26, "HTML Font", "Font size:", "HTFZ", HtmlSizes, 2, B::Offset, 1),
    text("Opts_Combo6", 26, "PDF, DOC and Printer Fonts", "Report font:", "RFNM", "Times New Roman",
         K::Font),
    list("Opts_Combo7", 26, "PDF, DOC and Printer Fonts", "Font size:", "RFSZ", ReportSizes, 4,
         B::HalfPoints, 8),
    text("Combo1", 26, "PDF, DOC and Printer Fonts", "Tree box font:", "TFNM", "Arial", K::Font),
    list("Opts_Combo11", 26, "PDF, DOC and Printer Fonts", "Maximum font size:", "MTFS", TreeSizes,
         6, B::HalfPoints, 6),

    // 27 Languages
    list("cboclitic", 27, "English", "Report James'/James's as:", "ECLS", Possessive, 0),
    list("Combo8", 27, "English", "Great-great limit:", "GGlm", GreatLimit, 0, B::Offset, 3),
    list("Combo5", 27, "English", "Cousin distance method:", "eCM?", CousinMethod, 0),
    list("Combo10", 27, "English", "Report cousin distance as:", "ECDI", CousinWords, 1),
    check("Opts_Check(101)", 27, "English", "Suppress \"removed\"", "NOCR", 0),
    list("Combo2", 27, "Nederlands", "Report \"Nephew\" as:", "nNN?", DutchNephew, 1),
    list("Combo3", 27, "Nederlands", " Report \"Cousin\" as:", "nNC?", DutchCousin, 0),
    list("Combo6", 27, "Italiano", "Report \"Nephew\" as:", "iNZ?", ItalianNephew, 0),
    list("Combo4", 27, "Italiano", "Report \"Grandson\" as:", "iNI?", ItalianGrandson, 0),
    list("Combo7(0)", 27, "Svenska", "Report cousin distance as:", "sKS?", Swedish, 0),
    list("Combo7(1)", 27, "Norsk", "Report cousin distance as:", "nSS?", Norwegian, 0),
};

} // namespace

// Any number is accepted: below 0 or from PrefPanelCount on, the result is an empty string and not
// nullptr, so a caller can make a text of it without a test. The pointer refers to constant data
// and need not be freed.
const char* PrefPanelName(int panel)
{
    return panel >= 0 && panel < PrefPanelCount ? Panels[panel].name : "";
}

int PrefPanelHelpTopic(int panel)
{
    return panel >= 0 && panel < PrefPanelCount ? Panels[panel].helpTopic : 0;
}

// A view of the whole table in field order, without a copy. The table lives as long as the
// program, so the span and pointers to its rows may be kept.
std::span<const PrefField> PrefFields()
{
    return Fields;
}

// The link between the ids used in code and the field numbers: "Opts_Check(76)" is the third row
// and gives 2. The match is exact, including case and brackets, and an unknown id gives -1. The
// form's overloads that take an id pass the result straight on as a field number, so their callers
// must use ids that stand in the table.
int PrefFieldIndex(std::string_view id)
{
    // Built by the first call and then only read; C++ makes the initialisation of a local static
    // safe when several threads arrive at once. Later calls cost one hash lookup in place of a
    // walk through all rows.
    static const QHash<QByteArray, int> byId = [] {
        QHash<QByteArray, int> map;
        // A later insert with the same key replaces the earlier one in a QHash, so if an id stood
        // in the table twice the last row would win and the first could no longer be found by id.
        for (int i = 0; i < int(std::size(Fields)); ++i)
            map.insert(QByteArray(Fields[i].id), i);
        return map;
    }();
    // The length is passed along because a string_view need not end in a zero byte.
    return byId.value(QByteArray(id.data(), qsizetype(id.size())), -1);
}

} // namespace rw
