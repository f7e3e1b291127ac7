// RTPSSections, "Section Control Panel": the report's sections as a list on the right, the
// settings of the current entry in a frame on the left whose rows follow the kind of entry
// (custom section, volume break, front page, other standard section), and the commands that
// move the set between the panel, the working file and named sets. The engine's
// SectionEditing decides; the panel mirrors it.
#pragma once

#include "press/SectionEditing.h"
#include "ui/base/Relabelling.h"

#include <QDialog>
#include <QtContainerFwd>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rw {

class DesktopServices;

struct SectionPanelSetup {
    QString workingFile;          // "rtps.sec" of the settings folder
    QString defaultSet;           // the default set that replaces a missing working file
    QString customSectionsFolder; // where named sets and section texts are kept
    QString customFilesFolder;    // descriptor files and the user's introduction templates
    QString installedTemplates;   // the folder of the installed introduction templates
    QString introFileName;        // the current report language's template name
    bool metric = false;          // picture widths in millimetres
    bool dataLoaded = false;      // Add Blank Entries can run
    SectionNames names;
    std::function<QStringList(qint16 code)> descriptorItems;
    std::function<QString(const QString&)> upper;
    std::function<QString(const QString&)> tr;
};

// A named set chosen by the user becomes the working file at once; the notice says which. The
// set read, or nothing when the user cancelled or the set could not be read or written (the
// user is told).
std::optional<SectionList> RetrieveSectionSet(const SectionPanelSetup& setup,
                                              DesktopServices& desktop, QWidget* owner);

class SectionPanel : public QDialog, public Relabelling {
    Q_OBJECT
public:
    SectionPanel(SectionPanelSetup setup, DesktopServices& desktop, QWidget* parent = nullptr);
    ~SectionPanel() override;

    // The settings frame of the current entry in the language now in force (the list shows
    // the user's titles, which stay).
    void relabel(const Translation& now) override;

    // False (after telling the user) when the working file cannot be read: the panel then
    // must not open, so that nothing of it is written over.
    bool loaded() const { return loaded_; }
    SectionEditing& editing() { return editing_; }
    QListWidget* list() const { return list_; }
    QGroupBox* frame() const { return frame_; }

    // The commands of the buttons.
    void okCommand();
    void cancelCommand();
    void retrieveCommand();
    void saveCommand();
    void addBlankEntries();
    void openDescriptorFile();

protected:
    void reject() override { cancelCommand(); }
    // The mouse wheel over the list steps from entry to entry instead of scrolling it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown: keeps the size it opens at and its frame on the screen.
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* button(const char* name, const QString& text, void (SectionPanel::*command)());
    void mirror(bool rebuildList);
    void showFrame();
    void showCurrentAlone();
    void listClicked();
    void storeInactive(int position);
    void storePictureWidth(int position);
    void fileButtonCommand();
    void openExistingFile();
    QString makeNewSectionFile();
    bool chooseSectionFile();
    void introNewCommand();
    void introBrowseCommand();
    void introEditCommand();
    void introClearCommand();
    void introTemplateEdit();
    void introTemplateReset();
    // Adds the introduction file controls that the current entry shows.
    void showIntroControls(QSet<QWidget*>& shown);
    QString ask(const char* text) const;

    SectionPanelSetup setup_;
    DesktopServices& desktop_;
    SectionList list_data_;
    SectionEditing editing_;
    bool loaded_ = false;
    bool filling_ = false;

    QListWidget* list_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QLabel *label2_ = nullptr, *label3_ = nullptr, *label6_ = nullptr, *label1_ = nullptr,
           *label4_ = nullptr, *label5_ = nullptr, *label7_ = nullptr, *label8_ = nullptr,
           *label9_ = nullptr, *mapsLabel_ = nullptr, *introLabel_ = nullptr, *introFile_ = nullptr;
    QLineEdit *text1_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr;
    QComboBox *combo1_ = nullptr, *combo10_ = nullptr, *combo11_ = nullptr;
    QCheckBox *check2_ = nullptr, *check3_ = nullptr, *introRepeat_ = nullptr;
    QPushButton *newFile_ = nullptr, *editFile_ = nullptr, *openFile_ = nullptr;
    QPushButton *editDescriptions_ = nullptr, *addBlank_ = nullptr;
    QPushButton *editTemplate_ = nullptr, *resetTemplate_ = nullptr;
    QPushButton *introNew_ = nullptr, *introEdit_ = nullptr, *introBrowse_ = nullptr,
                *introClear_ = nullptr;
    QPushButton *previous_ = nullptr, *next_ = nullptr, *remove_ = nullptr, *moveUp_ = nullptr,
                *moveDown_ = nullptr;
};

} // namespace rw
