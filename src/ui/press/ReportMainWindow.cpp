#include "ui/press/ReportMainWindow.h"

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "i18n/LanguageTable.h"
#include "press/BranchSelectionFile.h"
#include "press/BranchTree.h"
#include "press/DescriptorEntries.h"
#include "report/options/ReportFormat.h"
#include "report/options/ReportOptions.h"
#include "report/options/ReportSettingsFile.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/MessageBoxDialog.h"
#include "ui/base/OnlineCommands.h"
#include "ui/press/BranchSelectionDialog.h"
#include "ui/press/FileInUseDialog.h"
#include "ui/press/MarkedBoxes.h"
#include "ui/press/PreferencesDialog.h"
#include "ui/press/ProcessingLogDialog.h"
#include "ui/press/ReportAboutBox.h"
#include "ui/press/SectionPanel.h"
#include "ui/press/SubjectDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

using B = ContentBox;
using Btn = ContentButton;

constexpr int HelpContentsContext = 10000;

// The buttons beside the Include boxes come and go with the boxes' values; the room they take is
// kept while they are hidden, so that the panels neither widen nor move when they appear.
void KeepRoomWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QString ColorName(quint32 rgb)
{
    return QColor(QRgb(rgb)).name();
}

qint64 FileTime(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

} // namespace

ReportMainWindow::ReportMainWindow(ReportWork& work, DesktopServices& desktop,
                                   ReportWindowSetup setup, QWidget* parent)
    : QMainWindow(parent), work_(work), desktop_(desktop), setup_(std::move(setup)), driver_(*this),
      rules_(work.options()), recent_(work.options().RecentGedFiles),
      texts_([this](const QString& english) { return GuiStr(english); })
{
    setObjectName(QStringLiteral("RTPSForm"));
    if (!setup_.flagsFolder.isEmpty())
        flags_.load(setup_.flagsFolder);
    auto& flags = driver_.flags();
    flags.ReportEmbedded = setup_.embedded;
    if (!setup_.embedded) {
        // The file of the command line goes through the file step, which checks it.
        flags.FileFromCommandLine = !setup_.gedcomFile.isEmpty();
        flags.CommandLineFile = setup_.gedcomFile;
    }
    flags.SubjectFromCommandLine = setup_.subjectFromCommandLine || setup_.embedded;
    const ReportOptions& options = work_.options();
    flags.SaveAndResume = options.SaveAndResume == 1;
    flags.ShowAnalysisOptions = options.ShowAnalysisOptions == 1;
    flags.ShowScopeOptions = options.ShowScopeOptions == 1;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Panels"));
    auto* columns = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    left->addWidget(buildDataFrame());
    left->addWidget(buildAnalysisFrame());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildContentFrame());
    right->addWidget(buildOutputFrame());
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("PanelScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    content->installEventFilter(this); // its layout requests tell that the panels changed
    buildMenus();
    buildToolBar();

    jobs_ = new JobRunner(this);
    connect(jobs_, &JobRunner::finished, this, &ReportMainWindow::workEnded);
    workView_.show = [this] {
        PlaceSharedDialog(*progress_, SharedDialog::Progress);
        progress_->show();
    };
    workView_.pull = [this] { showProgress(); };

    rules_.valuesFromOptions();
    rules_.disableAll();
    fitBoxes();
    showRules();
    showStates();
    // As large as the panels want, within a 1024x768 screen with the window's frame; the panels
    // scroll in a smaller window.
    content->ensurePolished();
    panelsShown_ = content->sizeHint();
    resize(sizeForPanels(panelsShown_).boundedTo(QSize(1010, 720)));
}

// The window's size that shows panels of that size whole, with its menu and tool bars.
QSize ReportMainWindow::sizeForPanels(QSize panels) const
{
    return QSize(panels.width() + 4, panels.height() + barsHeight() + 4);
}

// The height the menu and tool bars take: as laid out once shown, else as they ask for.
int ReportMainWindow::barsHeight() const
{
    return isVisible() ? height() - centralWidget()->height()
                       : menuBar()->sizeHint().height() + toolBar_->sizeHint().height();
}

// Work still running when the window goes (the program ends with it, as at a session's end)
// stops first: it uses the window's flags and the work's session until it has. A question it
// asks meanwhile is answered without a message box.
ReportMainWindow::~ReportMainWindow()
{
    closing_ = true;
    jobs_->wait();
}

QString ReportMainWindow::GuiStr(const QString& english) const
{
    return setup_.text ? setup_.text->GuiStr(english) : english;
}

// ---------------------------------------------------------------------------------------------
// Building the window.

void ReportMainWindow::buildMenus()
{
    const auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto slot,
                            QKeySequence key = {}) {
        QAction* action = texts_.caption(menu->addAction(QString()), caption);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        actions_[name] = action;
        return action;
    };
    const bool standAlone = !setup_.embedded;
    QMenu* file = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    if (standAlone) {
        add(file, QStringLiteral("menuFileOpen"), QStringLiteral("&Open GEDCOM File..."),
            &ReportMainWindow::openFileCommand, QKeySequence::Open);
        actions_["f1"] = file->addSeparator();
        for (int n = 1; n <= RecentFiles::Size; ++n) {
            QAction* recent = file->addAction(QString());
            recent->setObjectName(QStringLiteral("menuFileRecent%1").arg(n));
            connect(recent, &QAction::triggered, this, [this, n] { openRecentFile(n); });
            recentActions_[size_t(n - 1)] = recent;
        }
        file->addSeparator();
        add(file, QStringLiteral("menuFileReload"), QStringLiteral("&Re-import from GEDCOM File"),
            [this] { driver_.reimport(); });
        actions_["f5"] = file->addSeparator();
        add(file, QStringLiteral("menuFileScrivlet"),
            QStringLiteral("View/Edit GEDCOM File (&Scrivlet)"),
            &ReportMainWindow::scrivletCommand);
        add(file, QStringLiteral("menuFileWordpad"),
            QStringLiteral("View/Edit GEDCOM File (&Text Editor)"),
            &ReportMainWindow::textEditorCommand);
        file->addSeparator();
    }
    add(file, QStringLiteral("menuFileExit"), QStringLiteral("E&xit"), &ReportMainWindow::close,
        QKeySequence::Quit);
    QMenu* select = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("&Select"));
    add(select, QStringLiteral("menuselect"), QStringLiteral("Select &Subject..."),
        &ReportMainWindow::selectCommand, QKeySequence(Qt::CTRL | Qt::Key_L));
    QMenu* create = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("&Create"));
    add(create, QStringLiteral("menuCreate"), QStringLiteral("&Create Report"),
        &ReportMainWindow::createCommand, QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu* prefs = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("&Preferences"));
    prefs->setObjectName(QStringLiteral("menuPrefs"));
    // In embedded mode the report's own Preferences and Sections stay out of sight.
    prefs->menuAction()->setVisible(!embeddedMode());
    if (standAlone) {
        add(prefs, QStringLiteral("menuguilang"), QStringLiteral("&Language"), [this] {
            if (setup_.chooseInterfaceLanguage && setup_.chooseInterfaceLanguage())
                updateToolBar();
            else if (!setup_.chooseInterfaceLanguage && setup_.log)
                setup_.log(QStringLiteral("The interface language dialog is not available yet."));
        });
        prefs->addSeparator();
        add(prefs, QStringLiteral("menuGedCom"), QStringLiteral("&Importing"),
            &ReportMainWindow::importOptionsCommand);
    }
    add(prefs, QStringLiteral("menuOptions"), QStringLiteral("&Reporting"),
        [this] { driver_.preferencesCommand(0); });
    add(prefs, QStringLiteral("menuSections"), QStringLiteral("&Sections"),
        &ReportMainWindow::sectionsCommand)
        ->setVisible(!embeddedMode());
    QMenu* tools = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("Ad&min"));
    tools->setObjectName(QStringLiteral("menuTools"));
    QMenu* store = texts_.caption(tools->addMenu(QString()), QStringLiteral("&Image Store"));
    store->setObjectName(QStringLiteral("menuImageStore"));
    add(store, QStringLiteral("menuistoresize"), QStringLiteral("&Size"),
        [this] { imageStoreCommand(ImageStoreCommand::Size); });
    add(store, QStringLiteral("menuistoredelete"), QStringLiteral("&Clear"),
        [this] { imageStoreCommand(ImageStoreCommand::Clear); });
    store->addSeparator();
    add(store, QStringLiteral("menuistorebrowse"), QStringLiteral("&Browse"),
        [this] { desktop_.openFile(work_.imageStoreFolder()); });
    tools->addSeparator();
    add(tools, QStringLiteral("menuResetIni"), QStringLiteral("Reset &Preference Options File"),
        &ReportMainWindow::resetSettingsCommand);
    add(tools, QStringLiteral("menuResetSect"), QStringLiteral("Reset Section &Control File"),
        &ReportMainWindow::resetSectionsCommand);
    QMenu* help = texts_.caption(menuBar()->addMenu(QString()), QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuhelp"));
    add(help, QStringLiteral("menuHelpContents"), QStringLiteral("&Contents"),
        &ReportMainWindow::helpCommand, QKeySequence::HelpContents);
    add(help, QStringLiteral("menuHelpAbout"), QStringLiteral("&About Rootpress..."), [this] {
        ReportAboutBox about(
            desktop_, embeddedMode(), [this](const QString& english) { return GuiStr(english); },
            setup_.emailSupport, setup_.online.supportAddress, this);
        about.exec();
    });
    // The maker's web site: the program's own entries, which the editor's report window leaves
    // to the editor's Help menu.
    if (standAlone) {
        help->addSeparator()->setObjectName(QStringLiteral("dcu"));
        add(help, QStringLiteral("menucheckupdate"), QStringLiteral("Check For &Updates..."),
            &ReportMainWindow::checkForUpdatesCommand);
        help->addSeparator()->setObjectName(QStringLiteral("dumf"));
        add(help, QStringLiteral("menuonlineforum"), QStringLiteral("Online &Discussion Forum"),
            [this] {
                OpenDiscussionForum(
                    desktop_, this, setup_.online,
                    GuiStr(QStringLiteral("Unable to access Internet")),
                    GuiStr(QStringLiteral("No discussion forum is set for this program.")));
            });
    }
}

void ReportMainWindow::checkForUpdatesCommand()
{
    // The check asks its questions of the window's own run, in the window's language.
    RunContext run({Program::Rootpress, QStringLiteral("Rootpress"), QStringLiteral("rootpress")});
    if (setup_.text)
        run.setTextLookup(*setup_.text);
    QuietShell quiet;
    run.setShell(quiet);
    CheckForUpdatesCommand(run, desktop_, this, setup_.online);
}

// The tool bar's rows, in order: a button by its key and menu entry, a separator with the
// spacers of 7 around it, a lone spacer. The stand-alone program has all rows, eleven buttons in
// seven groups; the editor's report window leaves out the file buttons, the language and the
// import button.
namespace {

enum class BarItem { Spacer, Separator, Button };
struct BarRow {
    BarItem item;
    const char* key = nullptr;
    const char* menu = nullptr;
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    bool standAloneOnly = false;
    bool withReportProgram = false; // not in embedded mode (ReportMainWindow::embeddedMode)
};

constexpr BarRow ToolBarRows[] = {
    {BarItem::Spacer},
    {BarItem::Button, "load", "menuFileOpen", QStyle::SP_DialogOpenButton, true},
    {BarItem::Separator, nullptr, nullptr, QStyle::SP_CustomBase, true},
    {BarItem::Button, "edsc", "menuFileScrivlet", QStyle::SP_FileDialogContentsView, true},
    {BarItem::Button, "edwp", "menuFileWordpad", QStyle::SP_FileDialogDetailedView, true},
    {BarItem::Separator, nullptr, nullptr, QStyle::SP_CustomBase, true},
    {BarItem::Button, "sel", "menuselect", QStyle::SP_FileDialogInfoView},
    {BarItem::Separator},
    {BarItem::Button, "create", "menuCreate", QStyle::SP_DialogApplyButton},
    {BarItem::Separator},
    {BarItem::Button, "glang", "menuguilang", QStyle::SP_DesktopIcon, true},
    {BarItem::Button, "import", "menuGedCom", QStyle::SP_ArrowDown, true},
    {BarItem::Button, "opts", "menuOptions", QStyle::SP_FileDialogListView, false, true},
    {BarItem::Button, "sects", "menuSections", QStyle::SP_FileDialogNewFolder, false, true},
    {BarItem::Separator},
    {BarItem::Button, "help", "menuHelpContents", QStyle::SP_DialogHelpButton},
    {BarItem::Separator},
    {BarItem::Button, "exit", "menuFileExit", QStyle::SP_DialogCloseButton},
    {BarItem::Spacer},
};

QWidget* BarSpacer(int width)
{
    auto* spacer = new QWidget;
    spacer->setFixedWidth(width);
    return spacer;
}

} // namespace

void ReportMainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Tool Bar"));
    toolBar_->setObjectName(QStringLiteral("ctlUniToolBarXP"));
    toolBar_->setMovable(false);
    // A group whose buttons are all left out leaves one separator, not two.
    BarItem last = BarItem::Spacer;
    for (const BarRow& row : ToolBarRows) {
        if ((row.standAloneOnly && setup_.embedded) || (row.withReportProgram && embeddedMode()) ||
            (row.item == BarItem::Separator && last == BarItem::Separator))
            continue;
        last = row.item;
        switch (row.item) {
        case BarItem::Spacer:
            toolBar_->addWidget(BarSpacer(4));
            break;
        case BarItem::Separator:
            toolBar_->addWidget(BarSpacer(7));
            toolBar_->addSeparator();
            toolBar_->addWidget(BarSpacer(7));
            break;
        case BarItem::Button: {
            // The tip is the menu entry's caption, so it follows the entry when it is
            // re-labelled.
            QAction* action = actions_.at(QLatin1String(row.menu));
            action->setIcon(style()->standardIcon(row.picture));
            action->setProperty("key", QLatin1String(row.key));
            toolBar_->addAction(action);
            break;
        }
        }
    }
    updateToolBar();
}

void ReportMainWindow::updateToolBar()
{
    const auto language = actions_.find(QStringLiteral("menuguilang"));
    if (language == actions_.end() || !setup_.interfaceLanguageFlag)
        return;
    // A language without a flag shows the plain button, not the flag of the one before.
    const QIcon flag = setup_.interfaceLanguageFlag();
    language->second->setIcon(flag.isNull() ? style()->standardIcon(QStyle::SP_DesktopIcon) : flag);
}

ReportSwitchHooks ReportMainWindow::languageHooks()
{
    ReportSwitchHooks hooks;
    hooks.outputFormat = [this] { return reportType_->currentIndex(); };
    hooks.setFormCaption = [this] { showStates(); };
    // The report languages are listed by their own names; the output formats are the list
    // whose texts change.
    hooks.loadLanguageCombo = [this] { fillOutputFormats(reportType_->currentIndex()); };
    hooks.updateToolbar = [this] { updateToolBar(); };
    hooks.checkRecentMenuItems = [this] { updateRecentMenu(); };
    return hooks;
}

void ReportMainWindow::relabel(const Translation& now)
{
    texts_.relabel(now);
    if (!pages_->text().isEmpty())
        showPagesCaption(); // the count of the last report stays, in the new words
    fillReportLanguages();
    fitBoxes();
    showRules(); // the boxes, with their dots
}

// The installed report languages by their names in the interface language, in the order of
// those names, each with its flag; the choice stays the report language, or becomes English
// (US), whose file every installation has, when the report language's file is not installed.
void ReportMainWindow::fillReportLanguages()
{
    if (!language_)
        return;
    const QSignalBlocker quiet(language_);
    if (setup_.installedReportLanguages)
        setup_.reportLanguages = setup_.installedReportLanguages();
    QString& chosen = work_.options().ReportLanguage;
    if (!setup_.reportLanguages.isEmpty() && !setup_.reportLanguages.contains(chosen))
        chosen = QStringLiteral("English (US)");
    QStringList names = setup_.reportLanguages;
    std::stable_sort(names.begin(), names.end(), [this](const QString& a, const QString& b) {
        return QString::localeAwareCompare(GuiStr(a), GuiStr(b)) < 0;
    });
    language_->clear();
    language_->setIconSize(QSize(FlagPictures::Width, FlagPictures::Height));
    for (const QString& name : names)
        language_->addItem(QIcon(flags_.flag(SeqFromLang(name))), GuiStr(name), name);
    language_->setCurrentIndex(language_->findData(chosen));
}

// The choice stays the same, so the list's choice handler does not run.
void ReportMainWindow::fillOutputFormats(int selected)
{
    const QSignalBlocker quiet(reportType_);
    reportType_->clear();
    for (const QString& type : OutputFormatTexts())
        reportType_->addItem(GuiStr(type));
    reportType_->setCurrentIndex(selected);
}

namespace {

// A row of a counts frame: the caption label Label5(caption) over the value label.
struct CountRow {
    int caption;
    const char* value;
    QString text;
};

// A frame of counts, caption left and figure right; its value labels go to values.
QGroupBox* CountFrame(LanguageCaptions& texts, const QString& title, const char* name,
                      std::initializer_list<CountRow> rows, std::vector<QLabel*>& values)
{
    auto* frame = texts.caption(new QGroupBox, title);
    frame->setObjectName(QLatin1String(name));
    auto* form = new QFormLayout(frame);
    for (const CountRow& row : rows) {
        auto* caption = texts.caption(new QLabel, row.text);
        caption->setObjectName(QStringLiteral("Label5(%1)").arg(row.caption));
        auto* value = new QLabel;
        value->setObjectName(QLatin1String(row.value));
        value->setMinimumWidth(60);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(caption, value);
        values.push_back(value);
    }
    return frame;
}

} // namespace

QWidget* ReportMainWindow::buildDataFrame()
{
    dataFrame_ = CountFrame(texts_, QStringLiteral("Data"), "dataframe",
                            {
                                {0, "Label2", QStringLiteral("Individuals")},
                                {1, "Label3", QStringLiteral("Families")},
                                {12, "Label18", QStringLiteral("Notes")},
                                {14, "Label25", QStringLiteral("Sources")},
                                {19, "Label28", QStringLiteral("Citations")},
                                {11, "Label14", QStringLiteral("Media Items")},
                                {10, "Label24", QStringLiteral("Date Entries")},
                                {17, "Label26", QStringLiteral("Place Entries")},
                                {13, "Label20", QStringLiteral("Occupation Entries")},
                                {18, "Label27", QStringLiteral("Cause of Death Entries")},
                            },
                            loadLabels_);
    const char* const counters[] = {"Label26", "Label20", "Label27", "Label24"}; // by IndexList
    for (size_t k = 0; k < listCounters_.size(); ++k)
        listCounters_[k] = dataFrame_->findChild<QLabel*>(QLatin1String(counters[k]));
    return dataFrame_;
}

QWidget* ReportMainWindow::buildAnalysisFrame()
{
    analysisFrame_ = CountFrame(texts_, QStringLiteral("Analysis"), "analysisframe",
                                {
                                    {3, "Label4", QStringLiteral("Related")},
                                    {6, "Label9", QStringLiteral("Indirectly Related")},
                                    {7, "Label1", QStringLiteral("Sections")},
                                    {16, "Label12", QStringLiteral("Associated Individuals")},
                                    {15, "Label11", QStringLiteral(" Segments")},
                                    {2, "Label6", QStringLiteral("Unconnected Individuals")},
                                    {8, "Label21", QStringLiteral(" Segments")},
                                    {4, "Label7", QStringLiteral("Earlier Generations")},
                                    {5, "Label8", QStringLiteral("Later Generations")},
                                },
                                analysisLabels_);
    return analysisFrame_;
}

QCheckBox* ReportMainWindow::addBox(ContentBox box, const QString& name, const QString& caption)
{
    auto* check = new QCheckBox(GuiStr(caption));
    check->setObjectName(name);
    captions_[size_t(box)] = caption;
    boxes_[size_t(box)] = check;
    connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
        if (showingRules_)
            return;
        rules_.setValue(box, on ? 1 : 0);
        showRules();
    });
    return check;
}

QPushButton* ReportMainWindow::addButton(ContentButton button, const QString& name,
                                         const QString& tip)
{
    auto* push = texts_.caption(new QPushButton, tip, true);
    push->setObjectName(name);
    KeepRoomWhenHidden(push);
    buttons_[size_t(button)] = push;
    return push;
}

QWidget* ReportMainWindow::buildContentFrame()
{
    contentFrame_ = texts_.caption(new QGroupBox, QStringLiteral("Include..."));
    contentFrame_->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(contentFrame_);
    grid->setVerticalSpacing(2);
    int rows[2] = {0, 0};
    // One line of a column: the box, indented by its depth, and a button beside it.
    const auto line = [&](int column, QCheckBox* box, int depth, QWidget* side = nullptr) {
        auto* row = new QHBoxLayout;
        row->addSpacing(depth * 18);
        row->addWidget(box);
        row->addStretch(1);
        if (side)
            row->addWidget(side);
        grid->addLayout(row, rows[column]++, column);
    };
    const auto surround = [this](BranchClass kind, const char* name, QPushButton* button) {
        auto* frame = new QFrame;
        frame->setObjectName(QLatin1String(name));
        KeepRoomWhenHidden(frame);
        auto* inner = new QHBoxLayout(frame);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(button);
        surrounds_[size_t(kind)] = frame;
        return frame;
    };
    const QString select = QStringLiteral("Select...");
    const QString edit = QStringLiteral("Edit...");
    const QString descriptions = QStringLiteral("...with descriptions");
    const QString pictures = QStringLiteral("...and pictures");
    const QString contents = QStringLiteral("...with contents list");
    const auto sub = [&](int i, const QString& caption) {
        return addBox(IndexDetailBox(i), QStringLiteral("Check12(%1)").arg(i), caption);
    };
    line(0, addBox(B::Check25, QStringLiteral("Check25"), QStringLiteral("Introduction")), 0);
    line(0, addBox(B::Check7, QStringLiteral("Check7"), QStringLiteral("Parents' Ancestries")), 0);
    line(0, addBox(B::Check10, QStringLiteral("Check10"), QStringLiteral("Descendants")), 0);
    line(0, addBox(B::Check1, QStringLiteral("Check1"), QStringLiteral("Indirect Relations")), 0,
         surround(BranchClass::Indirect, "indisurround",
                  addButton(Btn::Command3, QStringLiteral("Command3"), select)));
    line(0, addBox(B::Check6, QStringLiteral("Check6"), QStringLiteral("Associated")), 0,
         surround(BranchClass::Associated, "assocsurround",
                  addButton(Btn::Command12, QStringLiteral("Command12"), select)));
    line(0, addBox(B::Check29, QStringLiteral("Check29"), QStringLiteral("Unconnected")), 0,
         surround(BranchClass::Unconnected, "uncsurround",
                  addButton(Btn::Command4, QStringLiteral("Command4"), select)));
    line(0, addBox(B::Check9, QStringLiteral("Check9"), QStringLiteral("Thumbnails in Narrative")),
         0);
    line(0, addBox(B::Check21, QStringLiteral("Check21"), QStringLiteral("Family Tree Charts")), 0);
    line(0, addBox(B::Check36, QStringLiteral("Check36"), QStringLiteral("... direct line only")),
         1);
    line(0, addBox(B::Check5, QStringLiteral("Check5"), QStringLiteral("Media (images) Section")),
         0);
    line(0, addBox(B::Check26, QStringLiteral("Check26"), contents), 1);
    line(0, addBox(B::Check4, QStringLiteral("Check4"), QStringLiteral("Notes")), 0);
    line(0, addBox(B::Check37, QStringLiteral("Check37"), QStringLiteral("Sources")), 0);
    line(0, addBox(B::Check38, QStringLiteral("Check38"), contents), 1);
    line(0, addBox(B::Check27, QStringLiteral("Check27"), QStringLiteral("Name Derivations")), 0,
         addButton(Btn::Command9_4, QStringLiteral("Command9(4)"), edit));
    line(0, sub(6, QStringLiteral("...with pictures")), 1);

    line(1, addBox(B::Check8, QStringLiteral("Check8"), QStringLiteral("Index of Occupations")), 0);
    line(1, sub(0, descriptions), 1,
         addButton(Btn::Command9_1, QStringLiteral("Command9(1)"), edit));
    line(1, sub(7, pictures), 2);
    line(1, addBox(B::Check33, QStringLiteral("Check33"), QStringLiteral("Index of Places")), 0);
    line(1, sub(1, descriptions), 1,
         addButton(Btn::Command9_0, QStringLiteral("Command9(0)"), edit));
    line(1, sub(3, pictures), 2);
    line(1, sub(4, QStringLiteral("...and maps")), 2);
    line(1, addBox(B::Check34, QStringLiteral("Check34"), QStringLiteral("Index of Dates")), 0);
    line(1, sub(2, descriptions), 1,
         addButton(Btn::Command9_2, QStringLiteral("Command9(2)"), edit));
    line(1, addBox(B::Check11, QStringLiteral("Check11"), QStringLiteral("Index of Anniversaries")),
         0);
    line(1, addBox(B::Check31, QStringLiteral("Check31"), QStringLiteral("Causes of Death")), 0);
    line(1, sub(5, descriptions), 1,
         addButton(Btn::Command9_3, QStringLiteral("Command9(3)"), edit));
    line(1, addBox(B::Check24, QStringLiteral("Check24"), QStringLiteral("Relationship Paths")), 0);
    line(1, sub(8, QStringLiteral("...with names")), 1);
    line(1, addBox(B::Check3, QStringLiteral("Check3"), QStringLiteral("Index of Individuals")), 0);
    line(1, addBox(B::Check2, QStringLiteral("Check2"), QStringLiteral("Custom Sections")), 0,
         addButton(Btn::Command13, QStringLiteral("Command13"), QStringLiteral("Select")));

    connect(buttons_[size_t(Btn::Command3)], &QPushButton::clicked, this,
            [this] { branchSelectCommand(BranchClass::Indirect); });
    connect(buttons_[size_t(Btn::Command12)], &QPushButton::clicked, this,
            [this] { branchSelectCommand(BranchClass::Associated); });
    connect(buttons_[size_t(Btn::Command4)], &QPushButton::clicked, this,
            [this] { branchSelectCommand(BranchClass::Unconnected); });
    connect(buttons_[size_t(Btn::Command13)], &QPushButton::clicked, this,
            &ReportMainWindow::retrieveSectionSetCommand);
    const char* descriptorFiles[] = {"places.txt", "occupations.txt", "years.txt", "death.txt",
                                     "lastnames.txt"};
    for (int i = 0; i < 5; ++i)
        connect(buttons_[size_t(int(Btn::Command9_0) + i)], &QPushButton::clicked, this,
                [this, file = QLatin1String(descriptorFiles[i])] {
                    if (setup_.log)
                        setup_.log(QStringLiteral("Descriptor file %1 requested.").arg(file));
                });

    auto* foot = new QHBoxLayout;
    foot->setSpacing(fontMetrics().averageCharWidth()); // the frame's grid packs its boxes tight
    selectAllButtons_[1] = texts_.caption(new QPushButton, QStringLiteral("&Deselect All"));
    selectAllButtons_[1]->setObjectName(QStringLiteral("Command10(1)"));
    selectAllButtons_[0] = texts_.caption(new QPushButton, QStringLiteral("Select &All"));
    selectAllButtons_[0]->setObjectName(QStringLiteral("Command10(0)"));
    estimateButton_ = texts_.caption(new QPushButton, QStringLiteral("&Estimate Size"));
    estimateButton_->setObjectName(QStringLiteral("Command2"));
    foot->addWidget(selectAllButtons_[1]);
    foot->addWidget(selectAllButtons_[0]);
    foot->addStretch(1);
    foot->addWidget(estimateButton_);
    grid->addLayout(foot, qMax(rows[0], rows[1]), 0, 1, 2);
    for (int i = 0; i < 2; ++i)
        connect(selectAllButtons_[size_t(i)], &QPushButton::clicked, this, [this, i] {
            rules_.selectAll(i == 0);
            showRules();
        });
    connect(estimateButton_, &QPushButton::clicked, this, &ReportMainWindow::estimateSizeCommand);
    return contentFrame_;
}

QWidget* ReportMainWindow::buildOutputFrame()
{
    outputFrame_ = texts_.caption(new QGroupBox, QStringLiteral("Output..."));
    outputFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(outputFrame_);
    const auto label = [this](const QString& text, const char* name, QWidget* buddy) {
        auto* l = texts_.caption(new QLabel, text);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    language_ = new QComboBox;
    language_->setObjectName(QStringLiteral("combo11"));
    fillReportLanguages();
    reportType_ = new QComboBox;
    reportType_->setObjectName(QStringLiteral("Combo1"));
    fillOutputFormats(qBound(0, int(work_.options().OutputFormat), 6));
    printers_ = new QComboBox;
    printers_->setObjectName(QStringLiteral("cboPrinters"));
    const QStringList printers = desktop_.printers();
    printers_->addItems(printers);
    const int remembered = printers.indexOf(work_.options().ReportPrinter);
    printers_->setCurrentIndex(remembered >= 0 ? remembered
                                               : printers.indexOf(desktop_.defaultPrinter()));
    grid->addWidget(label(QStringLiteral("Report &Language:"), "Label22", language_), 0, 0);
    grid->addWidget(language_, 0, 1);
    grid->addWidget(label(QStringLiteral("Report &Type:"), "Label13", reportType_), 1, 0);
    grid->addWidget(reportType_, 1, 1);
    grid->addWidget(label(QStringLiteral("Pri&nter:"), "Label23", printers_), 2, 0);
    grid->addWidget(printers_, 2, 1);
    pagesCaption_ = texts_.caption(new QLabel, QStringLiteral("Pages:"));
    pagesCaption_->setObjectName(QStringLiteral("Label5(9)"));
    pages_ = new QLabel;
    pages_->setObjectName(QStringLiteral("Pageslab"));
    createButton_ = texts_.caption(new QPushButton, QStringLiteral("Create &Report"));
    createButton_->setObjectName(QStringLiteral("cmdReport"));
    createButton_->setDefault(true);
    auto* foot = new QHBoxLayout;
    foot->addWidget(pagesCaption_);
    foot->addWidget(pages_);
    foot->addStretch(1);
    foot->addWidget(createButton_);
    grid->addLayout(foot, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(reportType_, &QComboBox::activated, this, [this](int index) {
        work_.options().OutputFormat = qint16(index);
        createButton_->setFocus();
    });
    connect(printers_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && work_.options().ReportPrinter != printers_->itemText(index))
            work_.options().ReportPrinter = printers_->itemText(index);
        createButton_->setFocus();
    });
    connect(language_, &QComboBox::activated, this, [this](int index) {
        work_.options().ReportLanguage = language_->itemData(index).toString();
    });
    connect(createButton_, &QPushButton::clicked, this, &ReportMainWindow::createCommand);
    return outputFrame_;
}

// ---------------------------------------------------------------------------------------------
// Mirroring the engine.

// The width follows the caption and the font only: it is worked out when either changes.
void ReportMainWindow::fitBoxes()
{
    for (int i = 0; i < ContentBoxCount; ++i) {
        QCheckBox* check = boxes_[size_t(i)];
        if (!check)
            return; // the window is still being built
        FitMarkedBox(*check, boxCaption(ContentBox(i)));
    }
}

// A box's caption in the interface language; once data is loaded the media box and its
// contents-list box name one media section or several.
QString ReportMainWindow::boxCaption(ContentBox box) const
{
    const ContentFacts& facts = rules_.facts();
    if (facts.dataLoaded && box == ContentBox::Check5)
        return facts.mediaCount != 0 && facts.severalMediaSections()
                   ? GuiStr(QStringLiteral("Media Sections"))
                   : GuiStr(QStringLiteral("Media Section"));
    if (facts.dataLoaded && box == ContentBox::Check26 && facts.mediaCount != 0)
        return facts.severalMediaSections() ? GuiStr(QStringLiteral("...with contents lists"))
                                            : GuiStr(QStringLiteral("...with contents list"));
    return GuiStr(captions_[size_t(box)]);
}

void ReportMainWindow::showRules()
{
    showingRules_ = true;
    for (int i = 0; i < ContentBoxCount; ++i) {
        QCheckBox* check = boxes_[size_t(i)];
        const ContentBoxState& s = rules_.box(ContentBox(i));
        check->setChecked(s.value == 1);
        check->setEnabled(s.enabled && !working_);
        const QString caption = boxCaption(ContentBox(i));
        check->setText(s.marked ? MarkedCaption(caption, QFontMetrics(font())) : caption);
    }
    for (int i = 0; i < ContentButtonCount; ++i)
        buttons_[size_t(i)]->setVisible(rules_.buttonVisible(ContentButton(i)));
    for (int k = 0; k < 3; ++k) {
        auto* frame = static_cast<QFrame*>(surrounds_[size_t(k)]);
        const bool partial = rules_.surroundVisible(BranchClass(k));
        frame->setFrameShape(partial ? QFrame::Box : QFrame::NoFrame);
        frame->setStyleSheet(partial ? QStringLiteral("QFrame#%1 { border: 1px solid #0000ff; }")
                                           .arg(frame->objectName())
                                     : QString());
        frame->setVisible(rules_.buttonVisible(k == 0   ? Btn::Command3
                                               : k == 1 ? Btn::Command12
                                                        : Btn::Command4));
    }
    showingRules_ = false;
    growToPanels();
}

// Panels that widen (the captions of another interface language) make the window grow with
// them, as far as the screen has room, rather than hiding the frames' right edge behind a scroll
// bar. It never shrinks here, and a size the user gave it stays until the panels grow.
void ReportMainWindow::growToPanels()
{
    auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    if (!scroll || !scroll->widget() || growing_)
        return;
    // Settling the panels asks for their layouts again: that request is this one.
    const QScopedValueRollback<bool> growing(growing_, true);
    // Every frame measured with the texts it shows now, the hidden buttons that keep their room
    // too.
    SettleLayouts(*scroll->widget());
    const QSize panels = scroll->widget()->sizeHint();
    const bool grew =
        panels.width() > panelsShown_.width() || panels.height() > panelsShown_.height();
    panelsShown_ = panels;
    if (!grew || isMaximized() || isFullScreen())
        return;
    const QSize grown = size().expandedTo(sizeForPanels(panels).boundedTo(RoomOnScreen(*this)));
    if (grown == size())
        return;
    resize(grown);
    HoldSizeWhileAnswered(*this);
    RemeasureScrollBars(*scroll);
    // Grown past the screen's right or bottom edge, the window moves back onto it.
    if (isVisible())
        KeepOnScreen(*this);
}

bool ReportMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    if (scroll && watched == scroll->widget() && event->type() == QEvent::LayoutRequest &&
        isVisible())
        growToPanels();
    return QMainWindow::eventFilter(watched, event);
}

// Shown, the panels have the frames and captions the start chose and the window its frame: the
// window grows to them once more.
void ReportMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    panelsShown_ = QSize();
    growToPanels();
}

void ReportMainWindow::showStates()
{
    const PanelStates& panels = driver_.panels();
    const MenuStates& menus = driver_.menus();
    const auto colors = PanelColors(work_.options().InterfaceContrast);
    // A greyed frame takes the window's own colour; both states are drawn by one style sheet,
    // so that a frame keeps its size when it is switched.
    const QString windowColor = palette().color(QPalette::Window).name();
    const auto paint = [&windowColor](QGroupBox* frame, bool on, quint32 color) {
        frame->setEnabled(on);
        frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { background-color: %2; }")
                                 .arg(frame->objectName(), on ? ColorName(color) : windowColor));
    };
    paint(dataFrame_, panels.load, colors[0]);
    paint(analysisFrame_, panels.analysis, colors[0]);
    paint(contentFrame_, panels.create, colors[1]);
    paint(outputFrame_, panels.create, colors[2]);
    pagesCaption_->setVisible(panels.create && !pages_->text().isEmpty());
    pages_->setVisible(panels.create && !pages_->text().isEmpty());
    const bool idle = !working_;
    const auto enable = [this](const char* name, bool on) {
        const auto found = actions_.find(QLatin1String(name));
        if (found != actions_.end())
            found->second->setEnabled(on);
    };
    enable("menuFileOpen", idle);
    enable("menuFileReload", idle && menus.fileReload);
    if (const auto reload = actions_.find(QStringLiteral("menuFileReload"));
        reload != actions_.end()) {
        reload->second->setVisible(menus.fileReloadVisible);
        actions_.at(QStringLiteral("f5"))->setVisible(menus.fileReloadVisible);
    }
    enable("menuFileScrivlet", idle && menus.fileScrivlet);
    enable("menuFileWordpad", idle && menus.fileWordpad);
    enable("menuselect", idle && menus.select);
    enable("menuCreate", idle && menus.create);
    enable("menuOptions", idle);
    enable("menuSections", idle);
    enable("menuGedCom", idle);
    enable("menuguilang", idle);
    enable("menuResetIni", idle);
    enable("menuResetSect", idle);
    enable("menuistoresize", idle);
    enable("menuistoredelete", idle);
    for (QPushButton* b : {estimateButton_, selectAllButtons_[0], selectAllButtons_[1]})
        b->setEnabled(idle && panels.create);
    for (QComboBox* list : {reportType_, language_})
        list->setEnabled(idle && panels.create);
    printers_->setEnabled(idle && panels.create && printers_->count() > 0);
    createButton_->setEnabled(idle && panels.create);
    for (QPushButton* b : buttons_)
        b->setEnabled(idle && panels.create);
    updateRecentMenu();
    const QString file = driver_.flags().CurrentGedFile;
    setWindowTitle(ReportWindowCaption(file, setup_.embedded, setup_.projectName, panels.analysis,
                                       subjectName_));
}

void ReportMainWindow::updateRecentMenu()
{
    if (setup_.embedded)
        return;
    for (int n = 1; n <= RecentFiles::Size; ++n) {
        QAction* action = recentActions_[size_t(n - 1)];
        const bool shown = !recent_.entry(n).isEmpty();
        action->setVisible(shown);
        if (shown)
            action->setText(QStringLiteral("&") + recent_.menuCaption(n));
        action->setEnabled(!working_);
    }
    actions_.at(QStringLiteral("f1"))->setVisible(!recent_.entry(1).isEmpty());
}

void ReportMainWindow::clearLoadCounters()
{
    for (QLabel* label : loadLabels_)
        label->clear();
}

void ReportMainWindow::clearAnalysisCounters()
{
    for (QLabel* label : analysisLabels_)
        label->clear();
    pages_->clear();
}

void ReportMainWindow::panelSwitched(int panel, bool on)
{
    if (panel == 0 && !on)
        clearLoadCounters();
    if (panel == 1 && !on) {
        clearAnalysisCounters();
        subjectName_.clear();
    }
    if (panel == 2) {
        if (on)
            rules_.OptionsEnabled(true);
        else
            rules_.disableAll();
        showRules();
    }
}

void ReportMainWindow::statesChanged()
{
    showStates();
}

// ---------------------------------------------------------------------------------------------
// The steps.

void ReportMainWindow::start()
{
    show();
    driver_.CheckNextActions();
}

QString ReportMainWindow::chooseGedcomFile()
{
    // The dialog opens on the file reported on last, else in the settings folder.
    const QString current = driver_.flags().CurrentGedFile;
    FileDialogRequest request;
    request.title = GuiStr(QStringLiteral("Select Input GEDCOM File"));
    request.filter =
        WindowsFilter(GuiStr(QStringLiteral("GED Files (*.ged)")), QStringLiteral("*.ged"));
    request.startFolder = current.isEmpty() ? setup_.settingsFolder : current;
    request.defaultFile = current;
    return desktop_.fileDialog(this, request);
}

bool ReportMainWindow::fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

void ReportMainWindow::reportMissingFile(const QString&)
{
    desktop_.message(this, GuiStr(QStringLiteral("You must select an existing GEDCOM (ged) file.")),
                     GuiStr(QStringLiteral("Specified File Not Found")), 0, 48);
}

void ReportMainWindow::fileTaken(const QString& path)
{
    // A file enters the recent files for good once it has loaded.
    recentBeforeLoad_ = recent_;
    recent_.update(path);
    work_.options().RecentGedFiles = recent_.entries();
    work_.options().CurrentGedFile = path;
    if (setup_.saveSettings)
        setup_.saveSettings();
}

// The file that failed to load leaves the recent files as they were before it was taken.
void ReportMainWindow::forgetFailedFile()
{
    if (!recentBeforeLoad_)
        return;
    recent_ = *recentBeforeLoad_;
    recentBeforeLoad_.reset();
    work_.options().RecentGedFiles = recent_.entries();
    if (setup_.saveSettings)
        setup_.saveSettings();
    updateRecentMenu();
}

void ReportMainWindow::openFileCommand()
{
    driver_.openFileCommand();
}

void ReportMainWindow::openRecentFile(int n)
{
    if (working_)
        return;
    const QString path = recent_.entry(n);
    if (!QFileInfo(path).isFile()) {
        desktop_.message(this, GuiStr(QStringLiteral("File no longer exists.")),
                         GuiStr(QStringLiteral("Specified File Not Found")), 0, 48);
        recent_.remove(n);
        work_.options().RecentGedFiles = recent_.entries();
        updateRecentMenu();
        return;
    }
    work_.options().SubjectIndiId.clear();
    driver_.takeFile(path);
    driver_.CheckNextActions();
}

void ReportMainWindow::startLoad(const QString& path, bool, bool fullLoad)
{
    clearLoadCounters();
    loadedFileTime_ = FileTime(path); // read before the load, so a change during it counts
    auto result = std::make_shared<LoadedData>();
    const QString admitted =
        driver_.flags().SubjectFromCommandLine ? work_.options().SubjectIndiId : QString();
    runWork(
        [this, path, fullLoad, admitted, result](const WorkProgress& progress) {
            *result = work_.load(path, fullLoad, admitted, progress);
            if (result->loaded) {
                progress.show(GuiStr(QStringLiteral("Preparing subject names")) +
                                  QStringLiteral("..."),
                              0, 1);
                const auto shown = [&](const char* step, qint64 done, qint64 total) {
                    progress.show(step ? GuiStr(QLatin1String(step)) + QStringLiteral("...")
                                       : QString(),
                                  done, total);
                    return !progress.cancelled();
                };
                if (!subjectTable_.build(work_.subjects(), order_, shown))
                    result->loaded = false;
            }
        },
        [this, result] {
            if (!result->loaded) {
                subjectTable_ = SelectionTable();
                clearLoadCounters(); // what the load counted before it stopped
                forgetFailedFile();
                if ((!jobs_->stopRequested() || !result->message.isEmpty()) && !result->told)
                    desktop_.message(
                        this,
                        result->message.isEmpty()
                            ? GuiStr(QStringLiteral("The GEDCOM file could not be read."))
                            : result->message,
                        result->title.isEmpty() ? GuiStr(QStringLiteral("Rootpress"))
                                                : result->title,
                        0, 48);
                driver_.loadFinished(false);
                return;
            }
            recentBeforeLoad_.reset();
            if (!result->notices.isEmpty() && work_.options().SuppressExceptionReports == 0 &&
                !setup_.embedded) {
                ProcessingLogDialog log(
                    result->notices, driver_.flags().CurrentGedFile, desktop_,
                    [this](const QString& english) { return GuiStr(english); }, this);
                log.exec();
                if (log.stopped()) {
                    subjectTable_ = SelectionTable();
                    clearLoadCounters();
                    driver_.loadFinished(false);
                    return;
                }
            }
            const int values[] = {
                result->persons,          result->families,     result->notes,
                result->sources,          result->citations,    result->mediaItems,
                result->dateEntries,      result->placeEntries, result->occupationEntries,
                result->deathCauseEntries};
            for (size_t i = 0; i < loadLabels_.size(); ++i)
                loadLabels_[i]->setText(QString::number(values[i]));
            ContentFacts facts = result->facts;
            rules_.setFacts(facts);
            fitBoxes(); // the media boxes name the sections the data makes
            // A subject of the command line that the file does not hold is chosen in the dialog.
            const QString wanted = work_.options().SubjectIndiId;
            if (!subjectTable_.preselect(wanted).storedFound)
                driver_.flags().SubjectFromCommandLine = false;
            driver_.loadFinished(true);
        });
}

ReportSteps::SubjectChoice ReportMainWindow::chooseSubject()
{
    SubjectDialog dialog(
        subjectTable_, order_, find_, desktop_,
        [this](const QString& english) { return GuiStr(english); }, this);
    if (setup_.recoverSubjectConfig && work_.options().SaveSubjectConfigs != 0)
        dialog.setRecovery(
            QDir(setup_.reportFolder).filePath(QStringLiteral("Configuration Files")),
            [this](const QString& copy) {
                if (!setup_.recoverSubjectConfig(copy))
                    return false;
                // The options came from the copy: the analysis is to be made anew.
                driver_.flags().AnalysisDone = false;
                clearAnalysisCounters();
                rules_.valuesFromOptions();
                showRules();
                return true;
            });
    const QString stored = work_.options().SubjectIndiId;
    dialog.preselect(stored);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenId().isEmpty())
        return SubjectChoice::Cancelled;
    const QString chosen = dialog.chosenId();
    work_.options().SubjectIndiId = chosen;
    return chosen == stored && driver_.flags().AnalysisDone ? SubjectChoice::Unchanged
                                                            : SubjectChoice::Changed;
}

void ReportMainWindow::startAnalysis()
{
    clearAnalysisCounters();
    const QString subject = work_.options().SubjectIndiId;
    auto result = std::make_shared<AnalysisSummary>();
    runWork([this, subject,
             result](const WorkProgress& progress) { *result = work_.analyse(subject, progress); },
            [this, result] {
                if (!result->done) {
                    if (!result->message.isEmpty())
                        desktop_.message(this, result->message, GuiStr(QStringLiteral("Analysis")),
                                         0, 48);
                    driver_.analysisFinished(false);
                    return;
                }
                subjectName_ = result->subjectName;
                const int values[] = {result->related,
                                      result->indirect,
                                      result->sections,
                                      result->associated,
                                      result->associatedSegments,
                                      result->unconnected,
                                      result->unconnectedSegments,
                                      result->earlier,
                                      result->later};
                for (size_t i = 0; i < analysisLabels_.size(); ++i)
                    analysisLabels_[i]->setText(QString::number(values[i]));
                ContentFacts facts = rules_.facts();
                facts.analysisDone = true;
                facts.indirectRelationCount = result->facts.indirectRelationCount;
                facts.subjectHasAncestors = result->facts.subjectHasAncestors;
                facts.subjectHasDescendants = result->facts.subjectHasDescendants;
                rules_.setFacts(facts);
                rules_.setLatches(work_.latches());
                loadBranchSelections();
                driver_.analysisFinished(true);
            });
}

ReportSteps::PreferencesOutcome ReportMainWindow::showPreferences(int panel)
{
    PreferencesDialogSetup preferences;
    preferences.options = &work_.options();
    preferences.settings = setup_.settings;
    preferences.setting.printerAvailable = !desktop_.defaultPrinter().isEmpty();
    if (setup_.settings)
        preferences.setting.reportDataFolder = setup_.settings->reportDataFolder;
    preferences.setting.guiStr = [this](const QString& english) { return GuiStr(english); };
    preferences.saveSettings = setup_.saveSettings;
    preferences.setting.folderOverride = setup_.folderOverride;
    preferences.setting.folderLocation = setup_.folderLocation;
    preferences.keepFolders = [this](bool override, const QString& folder) {
        setup_.folderOverride = override;
        setup_.folderLocation = folder;
        if (!setup_.keepFolders)
            return;
        // Reports, sections, configuration copies and custom files go to the new folders now.
        const DataFolders moved = setup_.keepFolders(override, folder);
        setup_.outputFolder = setup_.reportFolder = moved.RTPSUserFolder;
        setup_.webReportsFolder = moved.WebReportsFolder;
        setup_.settingsFolder = moved.IniPath();
        setup_.customFilesFolder = moved.CustomFilesFolder;
    };
    const ReportPreferencesOutcome outcome =
        OpenReportPreferences(desktop_, std::move(preferences), panel, this);
    if (outcome.applied) {
        // What the window shows of the options: the driver's switches, the boxes, the lists
        // and the frames' contrast.
        const ReportOptions& options = work_.options();
        driver_.flags().SaveAndResume = options.SaveAndResume == 1;
        driver_.flags().ShowAnalysisOptions = options.ShowAnalysisOptions == 1;
        driver_.flags().ShowScopeOptions = options.ShowScopeOptions == 1;
        reportType_->setCurrentIndex(qBound(0, int(options.OutputFormat), 6));
        // A template may name a report language that is not installed here.
        fillReportLanguages();
        if (const int printer = printers_->findText(options.ReportPrinter); printer >= 0)
            printers_->setCurrentIndex(printer);
        rules_.valuesFromOptions();
        showRules();
        showStates();
    }
    return {outcome.reloadNeeded, outcome.reanalysisNeeded};
}

void ReportMainWindow::loadBranchSelections()
{
    std::array<QString, 3> lists;
    QString error;
    const QString file = work_.branchSelectionFile(work_.options().SubjectIndiId);
    if (!file.isEmpty() && !ReadBranchSelectionFile(file, lists, &error))
        desktop_.message(this, error, GuiStr(QStringLiteral("Branch Selection")), 0, 48);
    for (int k = 0; k < 3; ++k) {
        const BranchClass kind = BranchClass(k);
        rules_.setSelection(kind, BranchTree(kind, work_.branches(kind), work_.subjectPerson(),
                                             lists[size_t(k)], [](const QString& s) { return s; })
                                      .chosen());
    }
}

void ReportMainWindow::branchSelectCommand(BranchClass kind)
{
    if (working_)
        return;
    std::array<QString, 3> lists;
    const QString file = work_.branchSelectionFile(work_.options().SubjectIndiId);
    if (!file.isEmpty())
        ReadBranchSelectionFile(file, lists);
    BranchTree tree(kind, work_.branches(kind), work_.subjectPerson(), lists[size_t(kind)],
                    [this](const QString& english) { return GuiStr(english); });
    // The tree already gives the branches the signs of the saved choice, so a Cancel leaves
    // them as saved.
    BranchLatches latches = work_.latches();
    ApplyBranchSigns(latches, tree.signs());
    BranchSelectionDialog dialog(
        tree, [this](const QString& english) { return GuiStr(english); }, this);
    if (dialog.exec() == QDialog::Accepted) {
        ApplyBranchSigns(latches, tree.signs());
        lists[size_t(kind)] = tree.chosen().list;
        QString error;
        if (!file.isEmpty() && !WriteBranchSelectionFile(file, lists, &error))
            desktop_.message(this, error, GuiStr(QStringLiteral("Branch Selection")), 0, 48);
        // The frame follows the choice made, whether or not it could be saved.
        rules_.branchesChosen(kind, tree.chosen());
    }
    showRules();
}

SectionPanelSetup ReportMainWindow::sectionPanelSetup()
{
    SectionPanelSetup s;
    const QDir settings(setup_.settingsFolder);
    const QDir sections(QDir(setup_.reportFolder).filePath(QStringLiteral("Custom Sections")));
    s.workingFile = settings.filePath(QStringLiteral("rtps.sec"));
    s.defaultSet = sections.filePath(QStringLiteral("custom.con"));
    s.customSectionsFolder = sections.path();
    s.customFilesFolder = setup_.customFilesFolder;
    s.installedTemplates = setup_.templatesFolder;
    s.introFileName = setup_.introFileName ? setup_.introFileName() : QString();
    s.metric = work_.options().MetricUnits != 0;
    s.dataLoaded = rules_.facts().dataLoaded;
    // The standard sections by their names in the interface language, as every label of the
    // window; the titles the user gave them stay as they are.
    s.names.standardName = [this](qint16 code) {
        const StandardSection* section = FindStandardSection(code);
        return section ? GuiStr(QString::fromLatin1(section->title)) : QString();
    };
    s.names.frontPage = GuiStr(QStringLiteral("Front Page"));
    // A volume break is named as the book names it (the report language's VOLUME), or in the
    // interface language while the report language cannot be had.
    s.names.volume = work_.reportPhrase(24);
    s.names.interfaceVolume = GuiStr(QStringLiteral("Volume"));
    s.descriptorItems = [this](qint16 code) { return work_.descriptorItems(code); };
    s.upper = [this](const QString& text) { return work_.upperCase(text); };
    s.tr = [this](const QString& english) { return GuiStr(english); };
    return s;
}

void ReportMainWindow::sectionsCommand()
{
    if (working_ || setup_.settingsFolder.isEmpty())
        return;
    SectionPanel panel(sectionPanelSetup(), desktop_, this);
    if (!panel.loaded() || panel.exec() != QDialog::Accepted || setup_.customFilesFolder.isEmpty())
        return;
    // The panel can have added to the descriptor files: the index boxes follow them.
    ContentFacts facts = rules_.facts();
    ReadDescriptorFacts(setup_.customFilesFolder, facts);
    rules_.setFacts(facts);
    if (contentFrame_->isEnabled())
        rules_.OptionsEnabled(true);
    showRules();
}

void ReportMainWindow::retrieveSectionSetCommand()
{
    if (working_ || setup_.settingsFolder.isEmpty())
        return;
    setEnabled(false);
    RetrieveSectionSet(sectionPanelSetup(), desktop_, this);
    setEnabled(true);
}

void ReportMainWindow::selectCommand()
{
    driver_.selectCommand();
}

void ReportMainWindow::createCommand()
{
    if (working_ || !driver_.prepareCreate())
        return;
    if (setup_.saveSettings)
        setup_.saveSettings();
    reportFiles_.clear();
    fileInUse_.reset();
    if (const std::optional<ReportFilePlace> place = reportFilePlace())
        runCreate(place->folder, place->baseName);
}

// The file the user named in the save dialog could not be created: asked whether to try again,
// the save dialog comes again and its answer is the next attempt. False when the user gave the
// report up.
bool ReportMainWindow::askRetryNamedFile()
{
    if (desktop_.message(this, QStringLiteral("Filename is invalid or in use.\r\n\r\nRetry?"),
                         QStringLiteral("Cannot Create File"), 4, 48) != MessageBoxAnswer::Yes)
        return false;
    const std::optional<ReportFilePlace> place = reportFilePlace();
    if (!place)
        return false;
    runCreate(place->folder, place->baseName);
    return true;
}

// The save dialog of a report file (only PDF files and Word documents are asked for): a PDF
// file by the default file's extension, else a Word document, which the Word writer makes as
// ".docx".
FileDialogRequest ReportMainWindow::reportSaveRequest(const QString& folder,
                                                      const QString& defaultFile) const
{
    FileDialogRequest request;
    request.save = true;
    request.startFolder = folder;
    request.defaultFile = defaultFile;
    const bool pdf = defaultFile.endsWith(QLatin1String(".pdf"));
    request.title =
        GuiStr(pdf ? QStringLiteral("Save PDF File As") : QStringLiteral("Save DOC File As")) +
        QStringLiteral("...");
    request.filter =
        pdf ? WindowsFilter(GuiStr(QStringLiteral("PDF Files (*.pdf)")), QStringLiteral("*.pdf"))
            : WindowsFilter(GuiStr(QStringLiteral("DOC Files (*.docx)")), QStringLiteral("*.docx"));
    return request;
}

// Where the report's file goes, as the Output File option says: the save dialog's answer where
// it asks, and an earlier report of the name replaced only when the user says so. None when the
// user gave the report up.
std::optional<ReportFilePlace> ReportMainWindow::reportFilePlace()
{
    const ReportOptions& options = work_.options();
    ReportFilePlace place =
        ChooseReportFilePlace(options, setup_.outputFolder, work_.subjectFileName());
    namedByUser_ = false;
    if (HtmlOutput(options)) {
        place.folder = webReportFolder();
        if (place.folder.isEmpty())
            return std::nullopt;
        return place;
    }
    if (place.askPath) {
        const QString chosen = desktop_.fileDialog(
            this, reportSaveRequest(place.folder, place.baseName + u'.' + place.extension));
        if (chosen.isEmpty())
            return std::nullopt;
        place = ChosenReportFilePlace(options, place, chosen);
        namedByUser_ = true;
    }
    if (!ReportFileExists(options, place))
        return place;
    const bool volumes = options.ApplyVolumeBreaks == 1 && options.SeparateVolumeFiles == 1;
    const QString question = volumes ? QStringLiteral("Overwrite existing file(s)?")
                                     : QStringLiteral("Overwrite existing file?");
    if (desktop_.message(this, GuiStr(question), GuiStr(QStringLiteral("File Exists")), 4, 32) !=
        MessageBoxAnswer::Yes)
        return std::nullopt;
    return place;
}

// What the report run mended or left out, a few lines of it.
void ReportMainWindow::tellNotices(const QStringList& notices)
{
    constexpr qsizetype Shown = 8;
    if (notices.isEmpty())
        return;
    QString text = notices.mid(0, Shown).join(QStringLiteral("\r\n\r\n"));
    if (notices.size() > Shown)
        text += QStringLiteral("\r\n\r\n") +
                GuiStr(QStringLiteral("... and %1 more.")).arg(notices.size() - Shown);
    desktop_.message(this, text, GuiStr(QStringLiteral("Rootpress")), 0, 64);
}

// Opens a file the window wrote; where the desktop has no program for it, or its program gives
// up on it, says where it is.
void ReportMainWindow::openWrittenFile(const QString& path, const char* writtenTo)
{
    const auto sayWhere = [this, path, writtenTo] {
        desktop_.message(this,
                         GuiStr(QLatin1String(writtenTo)) + QStringLiteral("\r\n\r\n") +
                             QDir::toNativeSeparators(path),
                         GuiStr(QStringLiteral("Rootpress")), 0, 64);
    };
    if (!desktop_.openFile(path, this, sayWhere))
        sayWhere();
}

// "Pages Created: 12" while a report is created ("Web Pages Created" for a web site), from 0 as
// its making begins.
void ReportMainWindow::showPagesCreated(qint32 pages)
{
    const QString count = QString::number(pages);
    if (pages_->text() == count && !pages_->isHidden())
        return;
    showPagesCaption();
    pages_->setText(count);
    pagesCaption_->setVisible(true);
    pages_->setVisible(true);
}

void ReportMainWindow::showPagesCaption()
{
    pagesCaption_->setText((webPagesCounted_ ? GuiStr(QStringLiteral("Web Pages Created"))
                                             : GuiStr(QStringLiteral("Pages Created"))) +
                           u':');
}

void ReportMainWindow::runCreate(const QString& folder, const QString& baseName)
{
    // The count of the report before goes; this report's shows once its making begins.
    pages_->clear();
    const qint16 format = work_.options().OutputFormat;
    webPagesCounted_ = format == 4 || format == 5;
    auto result = std::make_shared<CreateOutcome>();
    runWork(
        [this, folder, baseName, result, site = webPagesCounted_](const WorkProgress& progress) {
            *result = work_.create(folder, baseName, progress);
            // The site opens in the browser as the window takes the outcome.
            if (result->ok && site && !result->files.isEmpty())
                progress.show(GuiStr(QStringLiteral("Launching web browser")) +
                              QStringLiteral("..."));
        },
        [this, result] {
            if (!result->ok)
                pages_->clear(); // a report not made shows no count
            const bool notCreated = !result->unopenedFile.isEmpty() || result->folderRefused;
            if (!result->ok && !result->cancelled && namedByUser_ && notCreated) {
                if (askRetryNamedFile())
                    return; // the next attempt runs
            } else if (!result->ok && !result->cancelled && !result->unopenedFile.isEmpty()) {
                if (askFileInUse(result->unopenedFile))
                    return; // the next attempt runs
            } else if (result->ok) {
                reportFiles_ = result->files;
                keepSubjectSettings();
                tellNotices(result->notices);
                if (!reportFiles_.isEmpty())
                    openWrittenFile(reportFiles_.front(), "The report was written to:");
            } else if (result->cancelled) {
                desktop_.message(this, GuiStr(QStringLiteral("Operation Canceled")),
                                 GuiStr(QStringLiteral("Rootpress")), 0, 64);
            } else if (!result->errorShown) {
                desktop_.message(this,
                                 result->error.isEmpty()
                                     ? GuiStr(QStringLiteral("The report was not created."))
                                     : result->error,
                                 GuiStr(QStringLiteral("Rootpress")), 0, 16);
            }
            showStates();
        });
}

// With "Save subject configurations" on, the settings file a finished report was made with
// (written as it began) is kept under the subject's surname, given names and id, for the
// subject dialog's Recover Configuration to put back.
void ReportMainWindow::keepSubjectSettings()
{
    if (!setup_.settings || work_.options().SaveSubjectConfigs != 1)
        return;
    const qsizetype row = subjectTable_.rowOfId(work_.options().SubjectIndiId);
    if (row < 0)
        return;
    const SubjectEntry& subject = subjectTable_.person(row);
    const QString& surname = subjectTable_.surnameItems()[subjectTable_.surnameItemOfRow(row)];
    SaveSubjectConfig({surname, subject.givenNames, subject.id}, work_.options(), *setup_.settings);
}

// Where a web report goes: the folder the user picks, where the options ask for one at each
// report, else the subject's folder under "Web Report Folders", which the run names. Empty when
// no folder was picked.
QString ReportMainWindow::webReportFolder()
{
    ReportOptions& options = work_.options();
    const QString root =
        setup_.webReportsFolder.isEmpty() ? setup_.outputFolder : setup_.webReportsFolder;
    if (options.HTMLChooseFolder == 0) {
        QDir().mkpath(root);
        return root;
    }
    FolderDialogRequest request;
    request.title = GuiStr(QStringLiteral("Select Web Folder")) + u':';
    request.startFolder = options.LastWebFolder.isEmpty() ? root : options.LastWebFolder;
    if (options.LastWebFolder.isEmpty())
        QDir().mkpath(root);
    const QString chosen = desktop_.folderDialog(this, request);
    if (chosen.isEmpty()) {
        desktop_.message(this, GuiStr(QStringLiteral("No output Web Folder was selected")),
                         GuiStr(QStringLiteral("Cannot Proceed")), 0, 16);
        return {};
    }
    options.LastWebFolder = QDir::fromNativeSeparators(chosen);
    return options.LastWebFolder;
}

// The report's file could not be opened: the File In Use question, and the next attempt it asks
// for. False when the user gave the report up.
bool ReportMainWindow::askFileInUse(const QString& unopenedFile)
{
    const QFileInfo unopened(unopenedFile);
    if (!fileInUse_)
        fileInUse_ = std::make_unique<FileInUseFlow>(
            unopened.absolutePath(), unopened.completeBaseName(), unopened.suffix());
    FileInUseDialog dialog(
        fileInUse_->existingName(), fileInUse_->alternativeName(),
        [this](const QString& english) { return GuiStr(english); }, this);
    dialog.exec();
    const FileInUseChoice choice = dialog.choice();
    QString browsed;
    if (choice == FileInUseChoice::Browse) {
        browsed = desktop_.fileDialog(
            this, reportSaveRequest(fileInUse_->folder(), fileInUse_->alternativeName()));
    }
    if (!fileInUse_->answer(choice, browsed)) {
        fileInUse_.reset();
        return false;
    }
    runCreate(fileInUse_->folder(), fileInUse_->baseName());
    return true;
}

void ReportMainWindow::estimateSizeCommand()
{
    if (working_ || !driver_.flags().AnalysisDone)
        return;
    estimateButton_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SizeEstimateInput counts = work_.sizeCounts();
    QApplication::restoreOverrideCursor();
    const QString text = SizeEstimateMessage(counts, EstimateReportSize(counts),
                                             [this](const QString& t) { return GuiStr(t); });
    desktop_.message(this, text, GuiStr(QStringLiteral("Report Size Estimate")), 0, 64);
    estimateButton_->setEnabled(driver_.panels().create);
}

void ReportMainWindow::scrivletCommand()
{
    const QString file = driver_.flags().CurrentGedFile;
    if (working_ || file.isEmpty())
        return;
    // A notice without buttons stands over the window for as long as Scrivlet runs.
    auto waiting = std::make_unique<MessageBoxDialog>(
        this, GuiStr(QStringLiteral("Waiting for Scrivlet to exit.")),
        GuiStr(QStringLiteral("Waiting")) + QStringLiteral("..."), -1, 64);
    waiting->setObjectName(QStringLiteral("RTPSMessBox"));
    waiting->show();
    setEnabled(false);
    // Scrivlet speaks the language this window speaks, which may not be the editor's; inside
    // the editor the two speak the same.
    const QString language = setup_.embedded ? QString() : work_.options().GuiLanguage;
    const int status = desktop_.runAndWait(
        QDir(setup_.programFolder).filePath(QStringLiteral("scrivlet")),
        {file, QStringLiteral("/FROMRTPS")},
        language.isEmpty()
            ? QStringList{}
            : QStringList{QLatin1String(InterfaceLanguageVariable) + u'=' + language});
    waiting.reset();
    setEnabled(true);
    if (status < 0)
        desktop_.message(this, GuiStr(QStringLiteral("Scrivlet could not be started.")),
                         GuiStr(QStringLiteral("Rootpress")), 0, 48);
    reimportIfChanged(file);
}

void ReportMainWindow::textEditorCommand()
{
    const QString file = driver_.flags().CurrentGedFile;
    if (working_ || file.isEmpty())
        return;
    // The desktop's editor cannot be waited for: the file is checked when the window becomes
    // active again.
    editPending_ = true;
    desktop_.openFile(file);
}

void ReportMainWindow::checkEditedFile()
{
    if (!editPending_ || working_)
        return;
    editPending_ = false;
    reimportIfChanged(driver_.flags().CurrentGedFile);
}

// After an outside edit: when the file's time differs from its time when its data were loaded,
// the user is asked whether to read it in again; Yes reads it past the report cache and runs the
// steps from the load. No keeps the data, and every later check asks again.
void ReportMainWindow::reimportIfChanged(const QString& file)
{
    if (FileTime(file) == loadedFileTime_)
        return;
    if (desktop_.message(this, GuiStr(QStringLiteral("Re-import GEDCOM data?")),
                         GuiStr(QStringLiteral("GEDCOM file has changed")), 4,
                         32) != MessageBoxAnswer::Yes)
        return;
    driver_.reimport();
}

void ReportMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitBoxes();
        growToPanels();
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &ReportMainWindow::checkEditedFile);
}

void ReportMainWindow::helpCommand()
{
    const QString page = desktop_.helpPage(HelpContentsContext);
    if (page.isEmpty())
        desktop_.showHelp(HelpContentsContext);
    else
        openWrittenFile(page, "The help could not be shown. Its pages are in:");
}

bool ReportMainWindow::confirmReset(const QString& question)
{
    return desktop_.message(this, question, GuiStr(QStringLiteral("Are you sure?")), 4, 32) ==
           MessageBoxAnswer::Yes;
}

void ReportMainWindow::resetSettingsCommand()
{
    if (!confirmReset(GuiStr(
            QStringLiteral("Delete preference options file and return to installation default?"))))
        return;
    ReportOptions defaults;
    defaults.RecentGedFiles = work_.options().RecentGedFiles;
    defaults.CurrentGedFile = work_.options().CurrentGedFile;
    work_.options() = defaults;
    rules_.valuesFromOptions();
    showRules();
    if (setup_.saveSettings)
        setup_.saveSettings();
}

void ReportMainWindow::resetSectionsCommand()
{
    if (!confirmReset(GuiStr(
            QStringLiteral("Delete section control file and return to installation default?"))))
        return;
    if (!work_.resetSectionFile())
        desktop_.message(this,
                         GuiStr(QStringLiteral("The section control file could not be deleted.")),
                         GuiStr(QStringLiteral("Rootpress")), 0, 16);
}

void ReportMainWindow::importOptionsCommand()
{
    if (working_ || !setup_.importOptions)
        return;
    // A changed option reads the file again, past the report cache, which was made without it.
    driver_.applyPreferencesOutcome({setup_.importOptions(this), false});
}

void ReportMainWindow::imageStoreCommand(ImageStoreCommand command)
{
    if (working_)
        return;
    runWork([this, command](const WorkProgress& progress) { work_.imageStore(command, progress); },
            [] {});
}

void ReportMainWindow::closeEvent(QCloseEvent* event)
{
    if (working_) {
        // The work stops at its next check; the window closes once it has.
        closing_ = true;
        jobs_->stop();
        event->ignore();
        connect(this, &ReportMainWindow::workFinished, this, &QWidget::close,
                Qt::SingleShotConnection);
        return;
    }
    if (setup_.saveSettings)
        setup_.saveSettings();
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Work on the worker thread.

void ReportMainWindow::runWork(std::function<void(const WorkProgress&)> work,
                               std::function<void()> done)
{
    working_ = true;
    {
        QMutexLocker lock(&progressLock_);
        progressCaption_.clear();
        progressDone_ = progressTotal_ = 0;
        progressLargeMegaPix_ = 0;
        progressPages_ = -1;
        progressListRows_.fill(-1);
        progressPending_ = false;
    }
    progressShown_ = ProgressState();
    progressLine_.clear();
    showRules(); // the boxes take no clicks while the work runs, and keep their states
    showStates();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!progress_) {
        progress_ = new QProgressDialog(this);
        progress_->setObjectName(QStringLiteral("Progress"));
        progress_->setWindowTitle(GuiStr(QStringLiteral("Processing")) + QStringLiteral("..."));
        progress_->setCancelButtonText(GuiStr(QStringLiteral("Cancel")));
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setMinimumDuration(0);
        progress_->setWindowModality(Qt::NonModal);
        connect(progress_, &QProgressDialog::canceled, jobs_, &JobRunner::stop);
    }
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setLabelText(QString());
    progress_->adjustSize();

    WorkProgress progress;
    progress.cancel = &jobs_->cancelToken();
    progress.progress = [this](const QString& caption, qint64 doneCount, qint64 total) {
        QMutexLocker lock(&progressLock_);
        if (!caption.isEmpty())
            progressCaption_ = caption;
        progressDone_ = doneCount;
        progressTotal_ = total;
        progressPending_ = true;
    };
    // While a large picture is read the text line tells of it; then the step's caption again.
    progress.largePicture.starts = [this](double megaPix) {
        QMutexLocker lock(&progressLock_);
        progressLargeMegaPix_ = megaPix;
        progressPending_ = true;
    };
    progress.largePicture.ends = [this] {
        QMutexLocker lock(&progressLock_);
        progressLargeMegaPix_ = 0;
        progressPending_ = true;
    };
    progress.pagesCreated = [this](qint32 pages) {
        QMutexLocker lock(&progressLock_);
        progressPages_ = pages;
        progressPending_ = true;
    };
    progress.indexRows = [this](IndexList list, qint32 rows) {
        QMutexLocker lock(&progressLock_);
        progressListRows_[size_t(list)] = rows;
        progressPending_ = true;
    };
    // A question of the engine is asked here and waited for on the worker thread.
    progress.ask = [this](const QString& text, const QString& title, int buttons, int icon) {
        return jobs_->ask(
            [&] {
                return closing_ ? int(MessageBoxAnswer::No)
                                : desktop_.message(this, text, title, buttons, icon);
            },
            MessageBoxAnswer::No);
    };
    workDone_ = std::move(done);
    jobs_->start({[work = std::move(work), progress] { work(progress); }, &workView_, 0});
}

void ReportMainWindow::workEnded(JobEnd end)
{
    showProgress(); // what the work told last, the report's last page count among it
    endWork();
    const std::function<void()> done = std::exchange(workDone_, nullptr);
    if (closing_) { // the window closes now: nothing more is asked or begun
        Q_EMIT workFinished();
        return;
    }
    if (end == JobEnd::Failed)
        desktop_.message(this, JobRunner::FailureText(jobs_->failure()),
                         GuiStr(QStringLiteral("Rootpress")), 0, 16);
    done();
    Q_EMIT workFinished();
}

// Whatever the work's outcome: the window usable again, the pointer back, the progress gone.
void ReportMainWindow::endWork()
{
    working_ = false;
    if (progress_)
        progress_->hide();
    QApplication::restoreOverrideCursor();
    showRules();
    showStates();
}

namespace {

// The text line while a picture of so many megapixels is read, from the phrase
// "Processing large image (<size> MPix)" in the interface language.
QString LargeImageLine(QString phrase, double megaPix)
{
    return phrase.replace(QStringLiteral("<size>"), QString::number(megaPix)) +
           QStringLiteral("...");
}

} // namespace

void ReportMainWindow::showProgress()
{
    QString caption;
    qint64 doneCount = 0, total = 0;
    double largeMegaPix = 0;
    qint32 pages = -1;
    std::array<qint32, 4> listRows{};
    {
        QMutexLocker lock(&progressLock_);
        if (!progressPending_)
            return;
        progressPending_ = false;
        caption = progressCaption_;
        doneCount = progressDone_;
        total = progressTotal_;
        largeMegaPix = progressLargeMegaPix_;
        pages = progressPages_;
        listRows = progressListRows_;
    }
    if (pages >= 0)
        showPagesCreated(pages);
    for (size_t k = 0; k < listRows.size(); ++k)
        if (listRows[k] >= 0)
            listCounters_[k]->setText(QString::number(listRows[k]));
    const QString line =
        largeMegaPix > 0
            ? LargeImageLine(GuiStr(QStringLiteral("Processing large image (<size> MPix)")),
                             largeMegaPix)
            : caption;
    const bool newLine = line != progressLine_;
    if (!progressShown_.update(newLine ? line : QString(), doneCount, total) && !newLine)
        return;
    progress_->setValue(progressShown_.percent());
    if (newLine) {
        progressLine_ = line;
        progress_->setLabelText(line);
    }
}

} // namespace rw
