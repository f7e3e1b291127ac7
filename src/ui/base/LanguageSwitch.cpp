#include "ui/base/LanguageSwitch.h"

#include "ui/base/DialogPlacement.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/Form.h"
#include "ui/base/LayoutLines.h"
#include "ui/base/Relabelling.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QTranslator>

namespace rw {

// ---- the language object ----

void LanguageSupport::Start(const QString& layoutPath, const QString& fontName,
                            const TextLookup* tables)
{
    layoutPath_ = layoutPath;
    layout_ = GuiLayout::load(layoutPath, ansi_);
    const QFileInfo english(QFileInfo(layoutPath).dir(),
                            LangFileName(DefaultGuiLanguage) + QStringLiteral(".gui"));
    if (!tables)
        english_ = GuiLayout();
    else if (english.absoluteFilePath() == QFileInfo(layoutPath).absoluteFilePath())
        english_ = layout_; // English is the language in force: its layout is read already
    else
        english_ = GuiLayout::load(english.filePath(), ansi_);
    tables_ = tables;
    fontName_ = fontName;
}

// Whether the layout words the text a control shows: the English layout's text for the control,
// as it stands or translated (a caption of several lines line by line, as the window joins
// them). A control the English layout gives no text takes the language's.
bool LanguageSupport::wordsText(const QString& section, const QString& key,
                                const QString& shown) const
{
    const QString english = english_.value(section, key);
    if (!tables_ || english.isEmpty() || shown == english)
        return true;
    if (shown == tables_->GuiStr(english))
        return true;
    QStringList lines = english.split(u'\n');
    if (lines.size() < 2)
        return false;
    for (QString& line : lines)
        line = tables_->GuiStr(line);
    return shown == lines.join(u'\n');
}

namespace {

// A text the layout file put over a control remembers the text it covered, so that the next
// language's texts start from what the window itself showed (a tool tip only one language's
// layout gives goes with it).
enum class LayoutText { Caption, Tip, Title };

struct LayoutMarks {
    const char* given;
    const char* covered;
};

LayoutMarks MarksOf(LayoutText kind)
{
    switch (kind) {
    case LayoutText::Caption:
        return {"rwLanguageLayoutCaption", "rwLanguageCoveredCaption"};
    case LayoutText::Tip:
        return {"rwLanguageLayoutTip", "rwLanguageCoveredTip"};
    default:
        return {"rwLanguageLayoutTitle", "rwLanguageCoveredTitle"};
    }
}

QString ShownText(const QObject& control, LayoutText kind)
{
    switch (kind) {
    case LayoutText::Caption:
        return ControlCaption(control).value_or(QString());
    case LayoutText::Tip:
        return ControlToolTip(control);
    default:
        return static_cast<const QWidget&>(control).windowTitle();
    }
}

void ShowText(QObject& control, LayoutText kind, const QString& text)
{
    switch (kind) {
    case LayoutText::Caption:
        SetControlCaption(control, text);
        break;
    case LayoutText::Tip:
        SetControlToolTip(control, text);
        break;
    default:
        static_cast<QWidget&>(control).setWindowTitle(text);
        break;
    }
}

void CoverText(QObject& control, LayoutText kind, const QString& text)
{
    const LayoutMarks marks = MarksOf(kind);
    const QString shown = ShownText(control, kind);
    const QVariant given = control.property(marks.given);
    // Given again over its own text, the text under it stays the one it covered first.
    if (!given.isValid() || given.toString() != shown)
        control.setProperty(marks.covered, shown);
    control.setProperty(marks.given, text);
    ShowText(control, kind, text);
}

void UncoverText(QObject& control, LayoutText kind)
{
    const LayoutMarks marks = MarksOf(kind);
    const QVariant given = control.property(marks.given);
    if (!given.isValid())
        return;
    if (given.toString() == ShownText(control, kind))
        ShowText(control, kind, control.property(marks.covered).toString());
    control.setProperty(marks.given, QVariant());
    control.setProperty(marks.covered, QVariant());
}

} // namespace

void LanguageSupport::ApplyToForm(QWidget& window) const
{
    const QString section = window.objectName();
    const QString caption = layout_.caption(section, section);
    if (!caption.isEmpty() && wordsText(section, section, window.windowTitle()))
        CoverText(window, LayoutText::Title, caption);
    const QWidget* home = window.window();
    for (QObject* control : window.findChildren<QObject*>()) {
        const QString name = control->objectName();
        // A dialog the window holds has a section of its own, where the same control names
        // mean other controls.
        if (name.isEmpty() || HoldsRecordData(*control) || OwningWindow(control) != home)
            continue;
        const QString text = layout_.caption(section, name);
        if (const std::optional<QString> shown = ControlCaption(*control);
            shown && !text.isEmpty() && wordsText(section, name, *shown))
            CoverText(*control, LayoutText::Caption, text);
        const QString tip = layout_.toolTip(section, name);
        if (!tip.isEmpty() &&
            wordsText(section, name + QStringLiteral(".Tip"), ControlToolTip(*control)))
            CoverText(*control, LayoutText::Tip, tip);
    }
    ApplyFontToForm(window, fontName_);
}

void UncoverLayoutTexts(QWidget& window)
{
    UncoverText(window, LayoutText::Title);
    for (QObject* control : window.findChildren<QObject*>()) {
        UncoverText(*control, LayoutText::Caption);
        UncoverText(*control, LayoutText::Tip);
        if (control->isWidgetType())
            UncoverText(*control, LayoutText::Title);
    }
}

void ApplyFontToForm(QWidget& window, const QString& fontName)
{
    if (fontName.isEmpty())
        return;
    // The controls inherit the window's font; menus, which are windows of their own, do not.
    QFont font = window.font();
    font.setFamily(fontName);
    window.setFont(font);
}

// ---- the switch ----

QStringList OutputFormatTexts()
{
    return {QStringLiteral("PDF File"),
            QStringLiteral("PDF File with hyperlinks"),
            QStringLiteral("Microsoft Word Document"),
            QStringLiteral("Printer"),
            QStringLiteral("HTML Folder"),
            QStringLiteral("HTML Folder with frames"),
            QStringLiteral("Text File (unformatted)")};
}

namespace {

template <typename Control>
Control* findControl(const FormRegistry& forms, const QString& formName, const QString& name)
{
    Form* form = forms.find(formName);
    return form ? form->findChild<Control*>(name) : nullptr;
}

// Refills a list with texts and selects the position it had; the choice handlers do not run,
// since the choice stays the same.
void refillList(QComboBox* list, const QStringList& texts, int selected)
{
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(selected < list->count() ? selected : -1);
    RemeasureList(*list);
}

void refillKeepingPosition(QComboBox* list, const QStringList& texts)
{
    if (list)
        refillList(list, texts, list->currentIndex());
}

void runHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

LanguageSwitch::LanguageSwitch(RunContext& context, GuiStrings& strings, FormRegistry& forms,
                               LanguageSupport& language, QString commonFolder)
    : context_(context), strings_(strings), forms_(forms), language_(language),
      commonFolder_(std::move(commonFolder))
{
}

namespace {

// Qt 6 asks the file dialog's "Folder" and "File Folder" of the icon provider, where several
// of the system's Qt translations (French, Polish, Finnish ...) still hold them under the file
// dialog of Qt 5: a text the translations lack in the first is looked up in the second.
class QtTranslations : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        return text;
    }
};

} // namespace

// Qt's own windows and controls (the file and colour dialogs, an edit box's menu, the names of
// keys in shortcuts) take their texts from Qt's translations, which the system has for most of
// the interface languages; without one they stay English. Their month and day names and their
// numbers follow the default locale, the interface language's (the system's for a language
// without one). What the program writes to its files never asks the default locale.
void FollowLanguageInQt(const QString& language)
{
    static QPointer<QTranslator> installed;
    QCoreApplication* program = QCoreApplication::instance();
    if (!program)
        return;
    const QString locale = LangLocaleName(language);
    QLocale::setDefault(locale.isEmpty() ? QLocale::system() : QLocale(locale));
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (locale.isEmpty() || locale.startsWith(QLatin1String("en")))
        return;
    auto* translator = new QtTranslations(program);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt ships Portuguese for Brazil alone: European Portuguese reads it better than English.
    const bool loaded =
        translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        (locale.startsWith(QLatin1String("pt")) &&
         translator->load(QStringLiteral("qtbase_pt_BR"), folder));
    if (!loaded) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

void LoadInterfaceLanguageFiles(GuiStrings& strings, LanguageSupport& support,
                                const QString& commonFolder, const QString& language,
                                const QString& fontName, QString* stringFile)
{
    const QString folder = InterfaceLanguageFolder(commonFolder);
    QString base = LangFileName(language);
    strings.setGuiLanguage(language);
    if (!InterfaceLanguageInstalled(folder, base)) {
        strings.setGuiLanguage(DefaultGuiLanguage);
        base = LangFileName(DefaultGuiLanguage);
    }
    support.Start(folder + base + QStringLiteral(".gui"), fontName, &strings);
    FollowLanguageInQt(strings.GuiLanguage());
    const QString path = folder + base + QStringLiteral(".str");
    if (stringFile)
        *stringFile = path;
    strings.LoadGUIStringFile(path);
}

// A damaged string file is reported and the switch goes on with the entries read before the
// damage.
void LanguageSwitch::loadLanguageFiles(const QString& language)
{
    QString stringFile;
    const bool loaded = GuardLazily(
        context_.errorReporter(),
        [&] {
            return ErrorSite(QStringLiteral("GUILang"), QStringLiteral("LoadGUIStringFile"),
                             {stringFile});
        },
        false,
        [&] {
            LoadInterfaceLanguageFiles(strings_, language_, commonFolder_, language,
                                       systemFontName_, &stringFile);
            return true;
        });
    if (context_.identity().program == Program::Rootweave) {
        // Even a damaged file replaced the tables the cached dates were phrased with.
        runHook(editor_.resetDisplayDates);
        if (loaded)
            runHook(editor_.loadGridHeadings);
    }
}

void LanguageSwitch::relabelLoadedForms()
{
    for (Form* form : forms_.forms())
        language_.ApplyToForm(*form);
}

void LanguageSwitch::switchFamily(const QString& procedure, const QString& language,
                                  void (LanguageSwitch::*relabelFamily)())
{
    Guard(context_.errorReporter(), ErrorSite(QStringLiteral("GUILang"), procedure, {language}),
          [&] {
              const ShownTexts before(strings_);
              for (QWidget* window : QApplication::topLevelWidgets())
                  UncoverLayoutTexts(*window);
              loadLanguageFiles(language);
              RelabelOpenWindows(
                  before, [this](const QString& english) { return strings_.GuiStr(english); });
              relabelLoadedForms();
              (this->*relabelFamily)();
              // Longer captions make the open dialogs grow to show them whole.
              for (QWidget* window : QApplication::topLevelWidgets())
                  if (qobject_cast<QDialog*>(window))
                      GrowToContent(*window);
          });
}

void LanguageSwitch::SwitchRTPSGui(const QString& language)
{
    switchFamily(QStringLiteral("SwitchRTPSGui"), language, &LanguageSwitch::switchReport);
}

void LanguageSwitch::SwitchRTWVGui(const QString& language)
{
    switchFamily(QStringLiteral("SwitchRTWVGui"), language, &LanguageSwitch::switchEditor);
}

void LanguageSwitch::switchReport()
{
    runHook(report_.setFormCaption);
    LoadRTPSFormCombos();
    if (switchedOnce_[ReportFamily]) {
        runHook(report_.updateToolbar);
        runHook(report_.checkRecentMenuItems);
        runHook(report_.releaseReportOptions); // built anew, in the new language, when next shown
    }
    switchedOnce_[ReportFamily] = true;
}

void LanguageSwitch::LoadRTPSFormCombos()
{
    Guard(context_.errorReporter(),
          ErrorSite(QStringLiteral("GUILang"), QStringLiteral("LoadRTPSFormCombos")), [&] {
              QStringList shown;
              for (const QString& text : OutputFormatTexts())
                  shown << strings_.GuiStr(text);
              refillList(findControl<QComboBox>(forms_, QStringLiteral("RTPSForm"),
                                                QStringLiteral("Combo1")),
                         shown, report_.outputFormat ? report_.outputFormat() : 0);
              runHook(report_.loadLanguageCombo);
          });
}

void LanguageSwitch::switchEditor()
{
    const QString project = editor_.projectBaseName ? editor_.projectBaseName() : QString();
    if (!project.isEmpty()) {
        const QString caption = project + QStringLiteral(" - ") + QStringLiteral("Rootweave") +
                                u' ' + QString::number(ProgramVersion);
        if (auto* bar = findControl<QLabel>(forms_, QStringLiteral("RTWVMain"),
                                            QStringLiteral("RTWVFormCap")))
            bar->setText(caption);
        else if (Form* main = forms_.find(QStringLiteral("RTWVMain")))
            main->setWindowTitle(caption);
    }
    runHook(editor_.updateToolbar);
    refillEditorLists();
    runHook(editor_.refillRecordListHeads);
    if (switchedOnce_[EditorFamily]) {
        if (context_.flags().rtpsOptsLoaded)
            runHook(editor_.unloadReportOptions);
        runHook(editor_.refreshPanels);
    }
    switchedOnce_[EditorFamily] = true;
}

// The sex list of the individual panel and the status list of the family panel.
void LanguageSwitch::refillEditorLists()
{
    const QString main = QStringLiteral("RTWVMain");
    refillKeepingPosition(findControl<QComboBox>(forms_, main, QStringLiteral("Combo1")),
                          {strings_.GuiStr(QStringLiteral("Male")),
                           strings_.GuiStr(QStringLiteral("Female")),
                           strings_.GuiStr(QStringLiteral("Unknown"))});
    refillKeepingPosition(findControl<QComboBox>(forms_, main, QStringLiteral("Combo3")),
                          {strings_.GuiStr(QStringLiteral("Yes")),
                           strings_.GuiStr(QStringLiteral("No")),
                           strings_.GuiStr(QStringLiteral("Unspecified"))});
}

} // namespace rw
