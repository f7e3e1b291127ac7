// RTPSOpts: the report Preferences. A category list beside a stack of the 28 panels, each page
// built from the rows of the preferences table, and a row of buttons. The window mirrors a
// PreferencesForm: every change goes to the form, which applies the control's rule, and the
// window shows the form again. Apply, Save and Retrieve change the options; Cancel and the
// close box leave them as they were.
#pragma once

#include "press/PreferencesForm.h"
#include "ui/base/CommonDialogs.h"
#include "ui/base/Relabelling.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QScrollArea;
class QPushButton;
class QStackedWidget;

namespace rw {

class DesktopServices;
struct ReportSettingsContext;

// The choosers the dialog opens besides the desktop's dialogs, so that tests answer them.
struct PreferencesChoosers {
    std::function<ColourValue(QWidget*, ColourValue start, CustomColours& custom)> colour;
};

struct PreferencesDialogSetup {
    ReportOptions* options = nullptr;          // applied here
    ReportSettingsContext* settings = nullptr; // templates; the settings file's folders
    PreferencesSetting setting;                // printer, folder override, fonts
    bool fromEditor = false;                   // the caption names the report program
    std::function<void()> saveSettings;        // writes "rtps.ini" after a change
    // Keeps a changed folder override (not in the settings file); empty: nothing kept.
    std::function<void(bool override, const QString& folder)> keepFolders;
    PreferencesChoosers choosers; // empty members: the system's own choosers
};

class PreferencesDialog : public QDialog, public Relabelling {
    Q_OBJECT
public:
    PreferencesDialog(DesktopServices& desktop, PreferencesDialogSetup setup, int panel,
                      QWidget* parent = nullptr);

    // The category list in the language now in force.
    void relabel(const Translation& now) override;

    PreferencesForm& form() { return form_; }
    int panel() const;
    void growToPage(QScrollArea& scroll);
    void showPanel(int panel);
    QWidget* control(int field) const { return controls_[size_t(field)]; }

    // What the options that were applied ask of the report window.
    bool reloadNeeded() const { return reloadNeeded_; }
    bool reanalysisNeeded() const { return reanalysisNeeded_; }

    // The buttons of the bottom row.
    bool applyCommand(); // false when a control was refused (the dialog stays)
    void saveTemplateCommand();
    void retrieveTemplateCommand();
    void categoryDefaultsCommand();
    void allDefaultsCommand();
    void helpCommand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString boxCaption(int field) const; // a box with a button: its caption, no dots
    QString GuiStr(const QString& english) const;
    QString GuiStr(const char* english) const { return GuiStr(QString::fromUtf8(english)); }
    QWidget* buildPage(int panel);
    QWidget* buildControl(int field);
    QWidget* buildExtras(int field);
    void userChanged(int field, int value);
    void userTyped(int field, const QString& text);
    void refresh();
    void refreshControl(int field);
    void refreshColourExamples();
    void chooseFile(int field);
    void chooseColour(int field);
    void chooseOverrideFolder();
    bool applyForm(); // into the options; false with the refusal told
    void takeApplied(const PreferencesApplied& applied);

    DesktopServices& desktop_;
    PreferencesDialogSetup setup_;
    PreferencesForm form_;
    CustomColours customColours_{};
    bool reloadNeeded_ = false;
    bool reanalysisNeeded_ = false;
    bool showing_ = false; // the window is being brought in line with the form

    QListWidget* categories_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::vector<QWidget*> controls_;    // by row
    std::vector<QButtonGroup*> groups_; // radio rows
    std::vector<QLabel*> captions_;     // a row's caption label, where it has one
    // The boxes whose ticking shows a button ("Specify...", "Explore..."), by field, and the
    // language their captions are shown in since the last relabelling (none: GuiStr's).
    std::vector<std::pair<int, QPushButton*>> boxButtons_;
    Translation captionsIn_;
    QPushButton* clearLimits_ = nullptr; // "Clear" of the generation limits
    QLabel* htmlExample_ = nullptr;
    QLabel* pdfExample_ = nullptr;
    QLabel* unitsLabel_ = nullptr;
    std::vector<std::pair<int, QLabel*>> examples_; // "(Example)" in the font of a font row
};

struct ReportPreferencesOutcome {
    bool applied = false; // the options changed (Apply, Save or Retrieve)
    bool reloadNeeded = false;
    bool reanalysisNeeded = false;
};

// Shows the dialog modally over owner at panel; the installed fonts are the desktop's when the
// setting names none.
ReportPreferencesOutcome OpenReportPreferences(DesktopServices& desktop,
                                               PreferencesDialogSetup setup, int panel,
                                               QWidget* owner);

} // namespace rw
