// The report Preferences as a form without a window: the value of every control of the table
// (PreferencesTable.h), its enabled state, and the three ways values move: filling from the
// options, a change by the user (which applies the control's dependency rule), and the category
// defaults. Applying builds the new options apart and hands them back only when every control
// holds a value its option can take; otherwise it names the control and changes nothing.
//
// The enabled state of every control follows from the values (a disabled control keeps its
// value); a rule only clears or selects the controls that a change excludes, and rules never
// chain.
#pragma once

#include "press/PreferencesTable.h"
#include "report/options/ReportOptions.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rw {

// What the form consults beyond the options.
struct PreferencesSetting {
    bool printerAvailable = true; // a default printer can be read
    bool folderOverride = false;  // the user's files live in a folder of their choice
    QString folderLocation;       // that folder
    QStringList installedFonts;   // the fonts the multilingual PDF engines offer
    QString reportDataFolder;     // holds "Configuration Files"
    std::function<QString(const QString&)> guiStr; // the interface language; English when empty
};

// The paper a report is laid out on, in inches, for the margin check.
struct PaperSize {
    double width = 8.5;
    double height = 11;
};
PaperSize PaperForOptions(qint16 paperChoice, bool landscape);

// What applying the form gives.
struct PreferencesApplied {
    bool ok = false;
    int failedField = -1; // the control whose value was refused
    QString error;        // why, naming the panel and the control
    ReportOptions options;
    bool folderOverride = false;
    QString folderLocation;
    bool folderChanged = false;
    bool reloadNeeded = false;     // a loading option or the folder override changed
    bool reanalysisNeeded = false; // an analysis option changed
};

class PreferencesForm {
public:
    explicit PreferencesForm(PreferencesSetting setting);

    const PreferencesSetting& setting() const { return setting_; }
    void setSetting(PreferencesSetting setting) { setting_ = std::move(setting); }

    // Every control from the options. A stored value that has no place in its control (a list
    // position beyond the items, a limit beyond the bar) takes the control's default; the
    // result names each such key and value, for one warning. Opening changes no option.
    QStringList fill(const ReportOptions& options);

    // The value of a control: a box's state, a list's or group's position, a limit, a colour.
    int value(int field) const { return values_[size_t(field)]; }
    // The text of a text, file, length or font control.
    const QString& text(int field) const { return texts_[size_t(field)]; }
    int value(std::string_view id) const { return value(PrefFieldIndex(id)); }
    const QString& text(std::string_view id) const { return text(PrefFieldIndex(id)); }

    // A change made by the user: sets the value and applies the control's rule. Setting the
    // value a control already has does nothing.
    void setValue(int field, int value);
    void setValue(std::string_view id, int v) { setValue(PrefFieldIndex(id), v); }
    void setText(int field, const QString& text);
    void setText(std::string_view id, const QString& t) { setText(PrefFieldIndex(id), t); }

    bool enabled(int field) const;
    bool enabled(std::string_view id) const { return enabled(PrefFieldIndex(id)); }
    // A single item of a radio group that can be chosen ("Reference the selected printer" only
    // with a printer).
    bool itemEnabled(int field, int position) const;
    // The items a list, group or font list shows now (the thumbnail widths follow the unit, the
    // font lists the PDF engine), through the interface language.
    QStringList items(int field) const;

    // Buttons that stand beside controls.
    bool clearLimitsVisible() const; // "Clear" of the generation limits
    // "Explore..." beside Save & Resume ("Opts_Check(47)"), "Specify..." beside the folder
    // override ("Opts_Check(76)"): shown, the box's caption running on in dots towards it, while
    // the box is ticked and enabled.
    bool buttonShown(std::string_view box) const;
    void clearGenerationLimits();    // "Clear"
    void selectPagination(bool all); // "Select All", "Select None" of the book formats

    // The override folder chosen in the dialog; an empty one clears the override box.
    const QString& overrideFolder() const { return overrideFolder_; }
    void setOverrideFolder(const QString& folder);
    // Why the folder cannot hold the user's files (nothing can be written there); empty when
    // it can.
    QString overrideFolderRefusal(const QString& folder) const;

    // The unit the lengths are shown in: 0 inches, 1 centimetres.
    int shownUnit() const { return shownUnit_; }

    // The installation defaults of one panel's controls, or of all; the options do not change.
    void setCategoryDefaults(int panel);
    void setAllDefaults();

    // The options with every control applied, or the control that cannot be applied.
    PreferencesApplied apply(const ReportOptions& current) const;

private:
    void put(int field, int value); // without a rule
    void put(std::string_view id, int v) { put(PrefFieldIndex(id), v); }
    void putLength(int field, double inches);
    void runRule(int field);
    void showUnit(int unit);
    QString gui(const QString& english) const;
    QString gui(const char* english) const;
    bool isTicked(std::string_view id) const { return value(id) != 0; }

    PreferencesSetting setting_;
    std::vector<int> values_;
    std::vector<QString> texts_;
    std::vector<double> inches_; // Length rows: the inches the text was made from
    QString overrideFolder_;
    int shownUnit_ = 0;
    bool paperHeldForPrinter_ = false; // the printer's paper shown as Letter without a printer
};

// "birth , Census,,military" -> "BIRTH,CENSUS,MILITARY": items trimmed, upper case, no empty
// ones.
QString NormalisedEventTypes(const QString& text);

// A length as the dialog shows it: "0" for zero, else at least one and at most two decimals.
QString LengthText(double inches, int unit);
// A length typed by the user, in the unit shown, with a point or a comma; nullopt when it is no
// number.
std::optional<double> ParseLength(const QString& text);

} // namespace rw
