// The keys of the report settings file: one row per key, in the order the writer puts them, with
// the option each key stores, its default, whether a change means loading or analysing again,
// when the line is written and how its value is converted. The settings reader and writer, the
// installation defaults and the change test of the Preferences all work from this one table.
#pragma once

#include "report/options/ReportOptions.h"

#include <QString>

#include <span>
#include <variant>

namespace rw {

// One entry of an option that is a table (recent files, sub-boxes, custom colours).
template <class T, std::size_t N> struct OptionElement {
    std::array<T, N> ReportOptions::*table;
    int index;
    friend bool operator==(const OptionElement&, const OptionElement&) = default;
};

// The option a key stores; its type is the value's form in the file (16-bit or 32-bit integer,
// single, text).
using OptionField =
    std::variant<qint16 ReportOptions::*, qint32 ReportOptions::*, float ReportOptions::*,
                 QString ReportOptions::*, OptionElement<QString, 5>, OptionElement<qint16, 9>,
                 OptionElement<qint32, 16>>;

// What a changed value asks of the report window before the next report.
enum class OptionEffect {
    None,
    Reload,    // the data must be loaded again
    Reanalysis // the population must be analysed again
};

enum class KeyWrite {
    Always,
    NotInTemplate, // the file and subject lines: left out of an options template
    WhenScopeSet,  // SCOP: only when one of the three scope flags is set
    Never          // a key of older files, only read
};

// How a line's value becomes the option, beyond the plain conversion of its form.
enum class KeyConversion {
    Plain,
    ZeroIsDefault,       // RFSZ, MTFS, HTFZ: a 0 stands for the default
    ImageReduction,      // IMAR: 4 becomes 3
    OlderImageReduction, // NOIR: 1 becomes 3
    KeepWhenEmpty,       // GEAR, GLAT: an empty value changes nothing
    PdfEngine,           // PDEN: 2 is engine 1 with mixed fonts
    OlderOutput,         // DEST: the older output codes
    OlderCousinMethod,   // COUS: "A" is asymmetrical
    ReportLanguage,      // RLAN: "Custom" while the custom language is active
    GedFile,             // INFI: not from a template, nor over a command-line file
    RecentFile,          // INr1..INr5: not from a template
    SubjectId,           // INDI: the id inside braces; not from a template or over the command line
    Scope,               // SCOP: 5, 6, 7
    Order,               // REPO: 3 ascending, 4 descending
    GuiLanguage,         // GuiL: the interface language named in the value
    OlderSectionControlKey, // PlaS, MapP: an older file; the section control file is renewed
};

// Where a key's default comes from.
enum class DefaultKind {
    None,        // SetDefaultOpts leaves the option alone
    Fixed,       // the text in defaultValue
    Translated,  // defaultValue in the interface language
    WithPrinter, // defaultValue with a printer installed, "1" without
};

struct ReportOptionKey {
    const char* key;    // four characters, case counts
    const char* option; // the option's name, for messages and tests
    OptionField field;
    DefaultKind defaultKind;
    const char16_t* defaultValue; // the option's default value, as text
    OptionEffect effect;
    KeyWrite write;
    KeyConversion conversion;

    bool hasDefault() const { return defaultKind != DefaultKind::None; }
};

// Every key, written ones in the order of the file, then the keys of older files.
std::span<const ReportOptionKey> ReportOptionKeys();

// The key whose "KEY=" equals head (five characters); null when none does.
const ReportOptionKey* FindReportOptionKey(QStringView head);

} // namespace rw
