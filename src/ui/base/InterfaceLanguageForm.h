// Interface: the window in which the user chooses the interface language among the installed
// ones (both files of the language present), each shown with its flag. Apply stores the choice
// as the interface language and closes the window; Cancel and the close box change nothing.
// Switching the windows is the opener's part (see RunInterfaceLanguageSelector).
#pragma once

#include "platform/Colours.h"
#include "ui/base/Form.h"

#include <QPixmap>
#include <QString>

#include <functional>
#include <map>

class QComboBox;
class QGroupBox;

namespace rw {

class GuiStrings;
class LanguageSupport;
class RunContext;

// The flags of the languages 1 to 18, by sequence number, from "<base name>.png" files in the
// interface-language folder; a language without a picture has no flag.
class FlagPictures {
public:
    // The size at which the lists show a flag.
    static constexpr int Width = 18;
    static constexpr int Height = 11;

    void load(const QString& languageFolder);
    // The flag of a language, null when it has none (above 18, or no picture).
    QPixmap flag(int seq) const;

private:
    std::map<int, QPixmap> flags_;
};

struct InstalledLanguage;

// Fills an owner-drawn language list: each language by its displayed name, with its flag and
// its sequence number as the item's data; the item at selected is chosen (none when -1). The
// interface-language selector uses it.
void FillLanguageCombo(QComboBox& list, const QList<InstalledLanguage>& languages, int selected,
                       const FlagPictures& flags);

class InterfaceLanguageForm : public Form {
    Q_OBJECT
public:
    InterfaceLanguageForm(FormRegistry& forms, RunContext& context, GuiStrings& strings,
                          const LanguageSupport& language, const FlagPictures& flags,
                          QString commonFolder, QWidget* parent = nullptr);

    // Opens the program's help at a context number; none by default. Help asks for context, the
    // page of the program's own help about this window.
    void setHelpHandler(std::function<void(int context)> help, int context = EditorHelpContext)
    {
        help_ = std::move(help);
        helpContext_ = context;
    }

    const QString& chosenLanguage() const { return chosenLanguage_; }

    static constexpr int EditorHelpContext = 31500;
    static constexpr int ReportProgramHelpContext = 20000;

protected:
    void onLoad() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillLanguages();
    void centerMe();
    void languageChosen(int index);
    void commandClicked(int index);
    void removeFocus();

    RunContext& context_;
    GuiStrings& strings_;
    const LanguageSupport& language_;
    const FlagPictures& flags_;
    QString commonFolder_;
    std::function<void(int)> help_;
    int helpContext_ = EditorHelpContext;
    QGroupBox* frame_ = nullptr;
    QComboBox* languages_ = nullptr;
    QString chosenLanguage_;
    bool activated_ = false;
};

// Shows the selector modally and releases it. Returns true when the interface language then
// differs from lastSwitched, which it takes; the caller switches its windows and saves its
// settings.
bool RunInterfaceLanguageSelector(InterfaceLanguageForm& selector, const GuiStrings& strings,
                                  QString& lastSwitched);

} // namespace rw
