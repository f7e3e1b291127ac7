// RTWVOpts: the editor's Preferences. A list of sections beside a stack of pages, each page's
// controls bound to rows of the option table, and a row of buttons. The window mirrors a
// PreferencesDraft: every change goes to the draft, the defaults buttons reset the draft and
// the window shows it again; Apply stores the draft, Cancel and the close box (unless it is set
// to mean OK) leave every option as it was.
#pragma once

#include "ui/base/Relabelling.h"
#include "weave/EditorPreferences.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace rw {

class DesktopServices;
class EditorContext;
class PictureButton;
struct SettingKey;

struct EditorPreferencesSetup {
    int page = PrefsOperational; // the page shown first
    // After "Clear Added Words List": spelling starts again without the added words.
    std::function<void()> restartSpelling;
};

class EditorPreferencesDialog : public QDialog, public Relabelling {
    Q_OBJECT
public:
    // The category list and the system font's name, which the window builds from values.
    void relabel(const Translation& now) override;

    EditorPreferencesDialog(EditorContext& editor, DesktopServices& desktop,
                            EditorPreferencesSetup setup, QWidget* parent = nullptr);

    const PreferencesDraft& draft() const { return draft_; }
    int page() const;
    void showPage(int page);
    // Whether Apply ran, and what it asked to show again.
    bool applied() const { return applied_.has_value(); }
    const PreferencesApplied& appliedChanges() const { return *applied_; }

    // The buttons.
    void applyCommand();
    void cancelCommand();
    void categoryDefaultsCommand();
    void allDefaultsCommand();
    void helpCommand();
    void specifyFolderCommand();
    void editAddedWordsCommand();
    void clearAddedWordsCommand();
    void useDefaultFontCommand();

    // The added-words file of the chosen dictionary.
    QString addedWordsFile() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Binding {
        const SettingKey* key = nullptr;
        QWidget* control = nullptr; // a check box, a list or the frame of a button group
        QButtonGroup* group = nullptr;
    };
    // A page's frames, in two columns while two fit beside each other.
    struct PageFrames {
        QGridLayout* grid = nullptr;
        int firstRow = 0;
        std::vector<QGroupBox*> frames;
        int columns = 0; // as placed; 0 before
    };

    QString GuiStr(const char* english) const;
    QWidget* buildPage(int page);
    QWidget* buildControl(const struct PrefsControl& control);
    QWidget* buildFolderOverride();
    QWidget* buildFontList();
    QWidget* buildDictionaryList();
    QWidget* buildCharSet();
    QWidget* buildTileServers(const PrefsControl& control);
    PictureButton* button(const char* name, const char* caption,
                          void (EditorPreferencesDialog::*command)());
    void fitPages();
    void placeFrames(PageFrames& page, int columns);
    void showDraft();
    void showFolderOverride();
    void folderBoxClicked(bool ticked);
    void focusApply();
    void finish(bool apply);

    EditorContext& editor_;
    DesktopServices& desktop_;
    EditorPreferencesSetup setup_;
    PreferencesDraft draft_;
    std::optional<PreferencesApplied> applied_;
    bool filling_ = false; // the window is being brought in line with the draft
    bool closing_ = false; // Apply or Cancel closes the window: no close-box rule

    QListWidget* sections_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::vector<Binding> bindings_;
    std::vector<PageFrames> pageFrames_;
    QCheckBox* folderBox_ = nullptr;
    std::array<QLineEdit*, TileServerCount> tileServers_{};
    QString folderCaption_;
    QPushButton* specify_ = nullptr;
    QComboBox* fonts_ = nullptr;
    QLabel* systemFont_ = nullptr;
    QComboBox* dictionaries_ = nullptr;
    QButtonGroup* charSets_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* categoryDefaults_ = nullptr;
};

// Shows the dialog modally over the main window at setup.page; after Apply, the main window's
// own reactions are left to applied (fonts, colours, panels, the recovery timer).
void OpenEditorPreferences(EditorContext& editor, DesktopServices& desktop,
                           EditorPreferencesSetup setup, QWidget* mainWindow,
                           const std::function<void(const PreferencesApplied&)>& applied);

} // namespace rw
