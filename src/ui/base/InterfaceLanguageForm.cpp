/*
 * Lets the user pick an interface language from a list with flags. Loading the form fills the list
 * and notes the language in force; choosing an entry changes the pending choice without storing
 * it, and Apply writes that choice to the shared GuiStrings before unloading. The opener goes
 * through RunInterfaceLanguageSelector, which learns the outcome by comparing the stored language
 * with the one last switched to, so the form returns no result of its own.
 */
#include "ui/base/InterfaceLanguageForm.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "platform/Colours.h"
#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/LanguageSwitch.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QStyle>

namespace rw {

namespace {

constexpr int FlagWidth = FlagPictures::Width;
constexpr int FlagHeight = FlagPictures::Height;

// The window was designed in twips, 15 to a pixel.
constexpr int px(int twips)
{
    // Whole-number division: 6105 twips become 407 pixels, and a value that is not a multiple of
    // 15 loses its remainder.
    return twips / 15;
}

} // namespace

void FlagPictures::load(const QString& languageFolder)
{
    // Emptied first, so that loading from another folder leaves no flag of the previous one
    // behind.
    flags_.clear();
    for (int seq = FirstLanguageSeq; seq <= LastFlaggedLanguageSeq; ++seq) {
        // Folder and file name are joined without a separator, so languageFolder must already end
        // in one.
        const QString path =
            languageFolder + LangFileName(LangFromSeq(seq)) + QStringLiteral(".png");
        QPixmap picture;
        // A missing or unreadable picture gets no entry at all, which flag() turns into a null
        // pixmap.
        if (QFileInfo(path).isFile() && picture.load(path))
            flags_[seq] = picture;
    }
}

QPixmap FlagPictures::flag(int seq) const
{
    const auto found = flags_.find(seq);
    return found == flags_.end() ? QPixmap() : found->second;
}

void FillLanguageCombo(QComboBox& list, const QList<InstalledLanguage>& languages, int selected,
                       const FlagPictures& flags)
{
    list.clear();
    list.setIconSize(QSize(FlagWidth, FlagHeight));
    for (const InstalledLanguage& language : languages)
        list.addItem(QIcon(flags.flag(language.seq)), language.displayName, language.seq);
    // Set last, because an empty combo box selects the first item it is given by itself; -1 takes
    // that selection away again.
    list.setCurrentIndex(selected);
}

// The context, strings, language support and flags are kept as references, so they must outlive
// the form.
InterfaceLanguageForm::InterfaceLanguageForm(FormRegistry& forms, RunContext& context,
                                             GuiStrings& strings, const LanguageSupport& language,
                                             const FlagPictures& flags, QString commonFolder,
                                             QWidget* parent)
    : Form(QStringLiteral("Interface"), forms, parent), context_(context), strings_(strings),
      language_(language), flags_(flags), commonFolder_(std::move(commonFolder))
{
    buildControls();
}

void InterfaceLanguageForm::buildControls()
{
    setWindowTitle(QStringLiteral("Language"));
    setFixedSize(px(6105), px(1920));

    frame_ = new QGroupBox(QStringLiteral("Interface Language..."), this);
    frame_->setObjectName(QStringLiteral("ctlUniFrameXP"));
    frame_->setGeometry(px(120), px(120), px(5835), px(1215));

    languages_ = new QComboBox(frame_);
    languages_->setObjectName(QStringLiteral("cboguilang"));
    languages_->setGeometry(px(1380), px(540), px(3015), px(300) + 4);
    languages_->setIconSize(QSize(FlagWidth, FlagHeight));
    // activated comes from the user's choice, not from setCurrentIndex, so filling the list does
    // not run languageChosen.
    connect(languages_, &QComboBox::activated, this, &InterfaceLanguageForm::languageChosen);

    // The position in this array is the command number that commandClicked switches on, and
    // removeFocus finds Apply as number 2. It is not the order on screen, which from left to right
    // is Help, Apply, Cancel.
    const struct {
        int left;
        const char* tip;
        QStyle::StandardPixmap picture;
    } buttons[] = {
        {120, "Help", QStyle::SP_DialogHelpButton},
        {4980, "Cancel", QStyle::SP_DialogCancelButton},
        {3900, "Apply", QStyle::SP_DialogApplyButton},
    };
    for (int i = 0; i < 3; ++i) {
        auto* button = new PictureButton(QString(), this);
        nameControl(button, QStringLiteral("Opts_Command"), i);
        button->setGeometry(px(buttons[i].left), px(1440), px(975), px(375));
        button->setToolTip(QString::fromLatin1(buttons[i].tip));
        button->setPicture(style()->standardIcon(buttons[i].picture));
        connect(button, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
    }
}

void InterfaceLanguageForm::onLoad()
{
    Guard(context_.errorReporter(),
          ErrorSite(QStringLiteral("Interface"), QStringLiteral("Form_Load")), [&] {
              // The layout's texts go on first, because the title set below puts its prefix before
              // whatever title the window has by then.
              language_.ApplyToForm(*this);
              centerMe();
              setWindowTitle(strings_.GuiStr(QStringLiteral("Preferences")) + QChar(0x2022) +
                             windowTitle());
              // The selection colour of the programs' lists, a pale yellow.
              QPalette shades = languages_->palette();
              shades.setColor(QPalette::Highlight,
                              ColourToQColor(BlendColors(0xFFFF00, 0xFFFFFF, 82)));
              languages_->setPalette(shades);
              fillLanguages();
              // Apply without a choice from the list thus stores the language already in force.
              chosenLanguage_ = strings_.GuiLanguage();
          });
}

// The installed languages in the order of their displayed names, each tagged with its number;
// the current language selected, else the first.
void InterfaceLanguageForm::fillLanguages()
{
    const QList<InstalledLanguage> installed = InstalledInterfaceLanguages(commonFolder_, strings_);
    // With nothing installed this stays -1, which FillLanguageCombo takes as no selection.
    int current = installed.isEmpty() ? -1 : 0;
    for (int i = 0; i < installed.size(); ++i) {
        if (installed[i].seq == SeqFromLang(strings_.GuiLanguage()))
            current = i;
    }
    FillLanguageCombo(*languages_, installed, current, flags_);
}

// Over the report window while it is shown, else over the editor's main window, else at the
// screen's top-left corner.
void InterfaceLanguageForm::centerMe()
{
    Guard(context_.errorReporter(),
          ErrorSite(QStringLiteral("Interface"), QStringLiteral("CenterMe")),
          [&] { PlaceSharedDialog(*this, SharedDialog::Interface); });
}

// The flag is set at the first showing and stays set; until then languageChosen leaves the focus
// alone.
void InterfaceLanguageForm::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    activated_ = true;
}

void InterfaceLanguageForm::languageChosen(int index)
{
    Guard(context_.errorReporter(),
          ErrorSite(QStringLiteral("Interface"), QStringLiteral("cboguilang_AfterDropDown")), [&] {
              // The item's data is the sequence number FillLanguageCombo put there, turned back
              // into a language here. A negative index keeps the earlier choice.
              if (index >= 0)
                  chosenLanguage_ = LangFromSeq(languages_->itemData(index).toInt());
              if (activated_)
                  removeFocus();
          });
}

void InterfaceLanguageForm::removeFocus()
{
    // Apply is found by the name buildControls gave it, so base name and number must match there;
    // if nothing is found, the focus stays where it is.
    if (auto* apply = findChild<QWidget*>(elementName(QStringLiteral("Opts_Command"), 2)))
        apply->setFocus();
}

void InterfaceLanguageForm::commandClicked(int index)
{
    Guard(context_.errorReporter(),
          ErrorSite(QStringLiteral("Interface"), QStringLiteral("Opts_Command_Click"),
                    {QString::number(index)}),
          [&] {
              switch (index) {
              case 0:
                  // The window stays open for Help, and without a handler the button does nothing.
                  if (help_)
                      help_(helpContext_);
                  break;
              case 1:
                  unload();
                  break;
              case 2:
                  strings_.setGuiLanguage(chosenLanguage_);
                  unload();
                  break;
              }
          });
}

bool RunInterfaceLanguageSelector(InterfaceLanguageForm& selector, const GuiStrings& strings,
                                  QString& lastSwitched)
{
    selector.showModal();
    selector.unload();
    // The languages decide, not the button pressed: applying the language already switched to
    // returns false, just as Cancel does. This works only if strings is the same object the form
    // writes to.
    if (strings.GuiLanguage() == lastSwitched)
        return false;
    lastSwitched = strings.GuiLanguage();
    return true;
}

} // namespace rw
