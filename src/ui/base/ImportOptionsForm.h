// ImportOpts: the dialog of the sixteen GEDCOM import options, on three pages ("General",
// "Notes & Texts", "Sources") chosen in a list. Its controls change nothing outside the dialog
// until Apply, which stores every option, writes the options file and asks for a reload of the
// report data when a stored option really changed. Cancel and the close box store nothing.
//
// The dialog reads and stores the options through ImportOptionsHost, under their settings keys,
// so that the program that opens it (the editor's main window or the report window) keeps the
// options and their file where it keeps the rest of its settings.
#pragma once

#include "platform/Colours.h"
#include "ui/base/Form.h"
#include "ui/base/Relabelling.h"

#include <QRect>
#include <QString>
#include <QStyle>

#include <array>
#include <map>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QScrollArea;
class QStackedWidget;

namespace rw {

class LanguageSupport;
class ListBox;
class PictureButton;
class RunContext;
class TextBox;

// What the import options dialog needs of the program that opens it.
class ImportOptionsHost {
public:
    virtual ~ImportOptionsHost() = default;

    // The stored option under its settings key ("PUNT", "PSNT", ...) as the options file writes
    // it: "0", "1", IETC "0" to "5", the texts as held.
    virtual QString importOption(const QString& key) const = 0;
    virtual void storeImportOption(const QString& key, const QString& value) = 0;
    // All stored options as one text, compared before and after Apply.
    virtual QString importOptionsSnapshot() const = 0;
    // Writes the options file ("rtwvimp.ini" in the application-data folder).
    virtual void saveImportOptions() = 0;
    // The report data must be read again; the dialog never clears the request.
    virtual void setReloadNeeded() = 0;
    // The report program's set of options: a list of tags to ignore (IGNT) in place of keeping
    // unrecognised tags (PUNT) and reformatting place commas (NOCO).
    virtual bool reportProgram() const { return false; }

    // The editor main window's frame, which the dialog centres on (also when the report window
    // opened it); an empty rectangle leaves the dialog where it is.
    virtual QRect mainWindowFrame() const { return {}; }
    // The editor preference "ScrollWheel Action for Lists": 0 selects the next or previous
    // page, 1 scrolls the list.
    virtual int wheelScrollAction() const { return 0; }
    // The first of the report language's separators, for the folder browser's title.
    virtual QString separatorColon() const { return QStringLiteral(":"); }
    // Hides the tooltip that the report window shows.
    virtual void hideTip() {}
    virtual void showHelp(int /*context*/) {}
};

class ImportOptionsForm : public Form, public Relabelling {
    Q_OBJECT
public:
    ImportOptionsForm(FormRegistry& forms, RunContext& context, ImportOptionsHost& host,
                      const LanguageSupport& language, QWidget* parent = nullptr);

    // The page names in the language now in force.
    void relabel(const Translation& now) override;

    int currentPage() const { return currentPage_; }

    static constexpr std::array<int, 3> HelpContexts = {26100, 30300, 34500};
    static constexpr int AllPages = -1;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildGeneralPage();
    QWidget* buildTextsPage();
    QWidget* buildSourcesPage();
    QCheckBox* addCheck(QWidget* frame, int index, const QString& caption);
    PictureButton* addCommand(int index, const QString& tip, QStyle::StandardPixmap picture);

    void fitToPages();
    void keepPagesWhole();
    void fillControls();
    bool ownOption(const char* key) const;
    void centerMe();
    void optSectsClick();
    bool optSectsMouseWheel(bool shift, bool down);
    void optsCheckClick(int index);
    void applyClicked();
    void storeNoteTags();
    void cancelClicked();
    void helpClicked();
    void SetDefaults(int page);
    void browseClicked();

    QCheckBox* check(int index) const { return checks_.at(index); }
    int textCode() const;

    RunContext& context_;
    ImportOptionsHost& host_;
    const LanguageSupport& language_;
    bool fillingControls_ = false;
    int currentPage_ = 0;
    QString snapshot_; // the stored options when the dialog opened

    ListBox* pageList_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::map<int, QCheckBox*> checks_; // Opts_Check by index
    QCheckBox* eventsNotOccurred_ = nullptr;
    std::array<QRadioButton*, 6> textCodes_{};
    TextBox* noteTags_ = nullptr;            // Text1
    TextBox* mediaFolder_ = nullptr;         // Text2
    QGroupBox* ignoreFrame_ = nullptr;       // the report program's
    TextBox* ignoreTags_ = nullptr;          // tagignore
    QGroupBox* unrecognizedFrame_ = nullptr; // the editor's
    QGroupBox* placeCommasFrame_ = nullptr;  // the editor's
    PictureButton* browse_ = nullptr;
    std::array<PictureButton*, 6> commands_{}; // Opts_Command1 to 5, from 1
};

} // namespace rw
