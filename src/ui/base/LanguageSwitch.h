// Putting the windows into an interface language.
//
// LanguageSupport (the controls kit's multi-language support object of the original design)
// holds the layout file (".gui") loaded last and the window font, and applies them to a window: its
// caption, the captions of its buttons, labels, frames and menu entries, and their tool tips, each
// control found by its objectName ("Name(i)" for an element of a control array). Every window
// applies it to itself when it loads.
//
// LanguageSwitch switches a program's window family: it loads the language's string file into
// the translation tables and its layout file into the LanguageSupport, re-labels every loaded
// form, and refills the texts the program itself puts into lists, headings and captions. Steps
// that belong to windows of other libraries run through the hooks, which those windows set.
#pragma once

#include "i18n/GuiLayout.h"
#include "platform/CodePage.h"

#include <QString>

#include <functional>

class QWidget;

namespace rw {

class FormRegistry;
class GuiStrings;
class RunContext;
class TextLookup;

class LanguageSupport {
public:
    explicit LanguageSupport(CodePage ansi = CodePage()) : ansi_(std::move(ansi)) {}

    // Takes the layout file (a missing one gives no texts) and the window font name (empty:
    // windows keep their fonts). With the tables of the language, the layout file words only
    // the texts it was made for: see ApplyToForm.
    void Start(const QString& layoutPath, const QString& fontName,
               const TextLookup* tables = nullptr);
    // Re-labels the window and its own controls (not those of a dialog it holds) from its
    // section of the layout and gives them the font. An empty value leaves a caption or tool tip
    // as the window was built. Where Start was given the tables, a text is put over a control
    // only while the control shows what the English layout file (beside the layout file) has
    // for it, in English or in the tables' translation: a caption the window words from its
    // state or a record ("Review Analysis for Anna Berg", "3 matches.") stays the window's.
    void ApplyToForm(QWidget& window) const;

    const GuiLayout& layout() const { return layout_; }
    const QString& layoutPath() const { return layoutPath_; }
    const QString& fontName() const { return fontName_; }

private:
    bool wordsText(const QString& section, const QString& key, const QString& shown) const;

    CodePage ansi_;
    GuiLayout layout_;
    GuiLayout english_;
    const TextLookup* tables_ = nullptr;
    QString layoutPath_;
    QString fontName_;
};

// Loads an interface language: its layout file into the language object (with the window font)
// and its string file into the tables, from commonFolder's "Languages/Interface/". English (US)
// when either file is missing, which the tables' GuiLanguage then names. A damaged string file
// throws as LoadGUIStringFile does, the layout file and the entries before the damage taken;
// stringFile, when given, names the string file before it is read.
// Qt's own dialogs and controls in the interface language: its translations and its locale.
void FollowLanguageInQt(const QString& language);

void LoadInterfaceLanguageFiles(GuiStrings& strings, LanguageSupport& support,
                                const QString& commonFolder, const QString& language,
                                const QString& fontName, QString* stringFile = nullptr);

// Gives the window and its controls back the texts the layout file covered (those the window
// has not changed since), before another language's texts are put over them.
void UncoverLayoutTexts(QWidget& window);

// Gives the window and its controls the font family (menus, windows of their own, keep theirs);
// an empty name changes nothing.
void ApplyFontToForm(QWidget& window, const QString& fontName);

// The output formats of the report window's list, in the order of OutputFormat.
QStringList OutputFormatTexts();

// What the editor's switch needs of the editor's state and windows.
struct EditorSwitchHooks {
    std::function<QString()> projectBaseName;    // empty when no project is open
    std::function<void()> loadGridHeadings;      // after each string-file load
    std::function<void()> resetDisplayDates;     // after each string-file load, before the
                                                 // windows are re-labelled: dates are phrased
                                                 // anew in the language loaded
    std::function<void()> updateToolbar;         // re-labels the main tool bar
    std::function<void()> refillRecordListHeads; // headings of the record list, when shown
    std::function<void()> unloadReportOptions;   // the report preferences window, when loaded
    std::function<void()> refreshPanels;         // individual and family panels, status line
};

// What the report window's switch needs of the report window.
struct ReportSwitchHooks {
    std::function<int()> outputFormat; // 0 to 6
    std::function<void()> setFormCaption;
    std::function<void()> loadLanguageCombo; // the report-language list
    std::function<void()> updateToolbar;
    std::function<void()> checkRecentMenuItems;
    std::function<void()> releaseReportOptions; // unloads the preferences window for good
};

class LanguageSwitch {
public:
    // commonFolder is the report engine's common data folder, which holds
    // "Languages/Interface/".
    LanguageSwitch(RunContext& context, GuiStrings& strings, FormRegistry& forms,
                   LanguageSupport& language, QString commonFolder);

    void setCommonFolder(const QString& folder) { commonFolder_ = folder; }
    // The system's interface font, handed to the language object with each layout file.
    void setSystemFontName(const QString& name) { systemFontName_ = name; }

    EditorSwitchHooks& editorHooks() { return editor_; }
    ReportSwitchHooks& reportHooks() { return report_; }

    // Loads the language's files (English (US) when either is missing) and re-labels the report
    // window family; errors are reported and end the switch.
    void SwitchRTPSGui(const QString& language);
    // The same for the editor's main window and the texts of its panels.
    void SwitchRTWVGui(const QString& language);
    // Refills the report window's output-format and report-language lists.
    void LoadRTPSFormCombos();

    bool switchedOnce(int family) const { return switchedOnce_[family]; }

private:
    enum Family { ReportFamily = 0, EditorFamily = 1 };
    void switchFamily(const QString& procedure, const QString& language,
                      void (LanguageSwitch::*relabelFamily)());
    void loadLanguageFiles(const QString& language);
    void relabelLoadedForms();
    void refillEditorLists();
    void switchEditor();
    void switchReport();

    RunContext& context_;
    GuiStrings& strings_;
    FormRegistry& forms_;
    LanguageSupport& language_;
    QString commonFolder_;
    QString systemFontName_;
    EditorSwitchHooks editor_;
    ReportSwitchHooks report_;
    bool switchedOnce_[2] = {false, false};
};

} // namespace rw
