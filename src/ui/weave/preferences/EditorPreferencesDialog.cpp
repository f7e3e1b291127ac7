/*
 * Builds the preferences window from a table of frames and controls, and lets the user edit a
 * draft of the settings. The constructor loads the draft, buildPage() and buildControl() make the
 * widgets, and the handlers of the widgets write to the draft, while showDraft() copies it the
 * other way with filling_ set, so that the copying isn't taken for input. Apply hands the draft to
 * ApplyPreferences(); Cancel closes and leaves the draft unused. The row in the section list, the
 * index in the page stack and the index in pageFrames_ are the same number throughout. The frames
 * of a page stand in two columns or one, chosen again when the window is resized or a page's
 * layout changes.
 */
#include "ui/weave/preferences/EditorPreferencesDialog.h"

#include "core/RunContext.h"
#include "platform/SpellChecker.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/FontLists.h"
#include "weave/EditorContext.h"
#include "weave/GridRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace rw {

// One control of a page: the option's key, the control's name, its caption (the label of a
// list) and the entries of a list or the captions of option buttons.
struct PrefsControl {
    // Either the key of a setting, looked up with FindSettingKey(), or one of the special names
    // below, which have builders of their own.
    const char* key;
    // Becomes the object name of the control; option buttons and tile server fields get their
    // position appended to it.
    const char* name;
    const char* caption;
    // The order matters: for lists and option buttons the position of an entry is the number put
    // into the draft, apart from the delay list, which converts it. Inserting or moving an entry
    // changes what an already stored number means.
    std::vector<const char*> entries;
};

namespace {

constexpr QChar Bullet(0x2022);

// Controls the table does not bind to one option.
constexpr char FolderOverride[] = "folder";
constexpr char FontList[] = "font";
constexpr char DictionaryList[] = "dictionary";
// Handled by buildCharSet() before the lookup of setting keys is reached; the choice is kept as
// charSetButton in the draft and not among its values.
constexpr char CharSet[] = "EXEN";
constexpr char TileServers[] = "tiles";

struct PrefsFrame {
    // The index of the page in the stack and of its row in the section list.
    int page;
    const char* caption; // empty: the controls stand on the page above the frames
    std::vector<PrefsControl> controls;
};

// Gives both export lists the same first entry, so that position 0 means no export in either.
const std::vector<const char*> ExportChoices3(const char* one, const char* two)
{
    return {"Do not export", one, two};
}

// The position of a numbered entry equals its number, 0 to 10; "All" stands at position 11.
const std::vector<const char*> Generations = {"0", "1", "2", "3", "4",  "5",
                                              "6", "7", "8", "9", "10", "All"};

// The pages' frames in the order of the form.
const std::vector<PrefsFrame>& Frames()
{
    // Built once, on the first call, and shared by all later calls. Within a page the order here
    // is the order of placing: left to right, then down, when there are two columns.
    static const std::vector<PrefsFrame> frames = {
        {0,
         "Start-Up",
         {{"RELP", "optreload", "Reload Previous Project", {}},
          {"AURE", "optautorecover", "Enable Interrupted Session Recovery", {}},
          {"RPPV", "optsaveview", "Restore Previous Project View", {}},
          {"ASTV", "optstarttv", "Always Display TreeView", {}}}},
        {0,
         "Multi-Window Close",
         {{"MWCR", "optmultiright", "Using Right Mouse Button", {}},
          {"MWCS", "optmultishift", "Using Shifted Left Mouse Button", {}}}},
        {0,
         "Multi-Character Searches",
         {{"MKYD",
           "Combo1",
           "Keystroke Delay:",
           {"250 Milliseconds", "500 Milliseconds", "750 Milliseconds", "1 Second"}}}},
        {0,
         "Window \"Close\" Button (X) Action",
         {{"WINC", "optclose", "", {"Equivalent to \"Cancel\"", "Equivalent to \"OK\""}}}},
        {0,
         "Window Cascades",
         {{"CASC",
           "cboCascade",
           "Cascade Method:",
           {"Overlay in Center", "Cascade from Top", "Shifting Cascade from Center"}}}},
        {0,
         "Folder Locations",
         {{FolderOverride, "Opts_Check76", "Override folder locations", {}}}},
        {1,
         "Main Window Layout",
         {{"GUIP", "optimages", "Show Preferred Pictures", {}},
          {"SHGG", "optgreatgrand", "Show Great-grand Relations (when space available)", {}},
          {"UTVF", "optTreeviewForm", "Display TreeView as a separate form", {}},
          {"INDT", "optInditint", "Male/Female Individual Frame Color", {}}}},
        {1, "Font...", {{FontList, "ctlUniComboBoxXP1", "", {}}}},
        {1,
         "Show IDs in Individual and Family frames",
         {{"SHID", "optidshow", "", {"For current record only", "For all references", "Never"}}}},
        {1,
         "ScrollWheel Action for Lists",
         {{"SCRM", "optScroll", "", {"Select next/previous item", "Normal scroll"}},
          {"SCBP", "optPageScroll", "Scroll by page", {}}}},
        {1,
         "Interface Contrast",
         {{"GUIC",
           "cboContrast",
           "Lighten by:",
           {"0% (Default)", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%"}}}},
        {2,
         "Cache Images...",
         {{"CATC", "optcachecut", "Cache Cutouts", {}},
          {"CATH", "optcachethumb", "Cache Thumbnails of Preferred Images", {}}}},
        {2,
         "Map Tile Servers",
         {{TileServers, "txtTileServer", "", {"Road Map:", "Terrain:", "Satellite:", "Hybrid:"}}}},
        {3,
         "New Child Last Name",
         {{"NCHN",
           "cbochildname",
           "Naming Method:",
           {"Father's Last Name", "Father and Mother (Latin)", "Blank"}}}},
        {4, "Dictionary", {{DictionaryList, "cboDict", "", {}}}},
        {4,
         "Multi-Keyboard Support",
         {{"EMKB", "multikey", "Enable keyboard selector for Notes", {}}}},
        {5, "Individual Names...", {{"IVNC", "chknamecase", "Ignore Upper/Lower Case", {}}}},
        {6,
         "",
         {{"SHEP", "chkshowexportprefs", "Always show these preferences when exporting", {}}}},
        {6,
         "GEDCOM 5.5",
         {{"EAEN",
           "chk55AttrNote",
           "Export custom attribute (ATTR) descriptions as NOTEs to EVENs",
           {}},
          {"BLOB",
           "Combo2",
           "Maximum size of embedded objects (pixels):",
           {"No Limit", "100 x 100", "250x 250", "500 x 500", "750 x 750", "1000 x 1000",
            "1500 x 1500", "2000 x 2000"}}}},
        {6,
         "Export Filters",
         {{"EXUT",
           "cbotags",
           "Unrecognized Tags:",
           {"Do not export", "Export as found", "Export as NOTEs"}},
          {"EXRE", "Combo4", "Restricted Data:",
           ExportChoices3("Export \"Confidential\" only",
                          "Export \"Confidential\" and \"Private\"")},
          {"EXPS", "Combo3", "Sensitive/Private Texts:",
           ExportChoices3("Export \"Sensitive\" only", "Export \"Sensitive\" and \"Private\"")},
          {"EXAP", "Combo5", "Addresses and Places:", {"Do not combine", "Combine ADDR with PLAC"}},
          {"EULN", "chkexpblanklib", "Export unreferenced Library Notes", {}},
          {"EDAI", "chknostrictdate", "Do not apply strict DATE formatting", {}},
          {"ExRP", "chkexprelpath", "Export relative media paths", {}}}},
        {6,
         "Character Set",
         {{CharSet,
           "ctlUniRadioXP1",
           "",
           {"ASCII (\"Latin-1\")", "ANSEL", "UNICODE", "ANSI", "UTF-8", "Other"}}}},
        {7,
         "",
         {{"SHMP",
           "chkshowmergeprefs",
           "Always show these preferences when starting a new merge",
           {}}}},
        {7,
         "Private Notes and Sources...",
         {{"MePR", "optmergepriv", "Compare as Independent Records", {}}}},
        {7,
         "Name Comparisons...",
         {{"MeSN", "OptSonorill", "Use Sonorill", {}},
          {"MeAR", "optRemoveAccents", "Ignore Accents", {}},
          {"MeSR", "optNoRelcheck", "Apply relationship path filter", {}}}},
        {7,
         "Match Threshold...",
         {{"MeTO",
           "cbothreshold",
           "Minimum match rating:",
           {"15", "20", "25 (Default)", "30", "35", "40", "45", "50", "55", "60", "65", "70", "75",
            "80"}}}},
        {7,
         "Identical Records",
         {{"MeNP", "optnoperfect", "Do not update main project record", {}}}},
        {7,
         "Enhance Record Matching With...",
         {{"MeXA", "chkXREFassist", "@XREF@", {}}, {"MeRA", "chkRINAssist", "RIN", {}}}},
        {8,
         "Automatic Backup...",
         {{"BuBU", "chkbackrebuild", "Before \"Rebuild Project\"", {}},
          {"BuSA", "chkbacksave", "After \"Save Project\"", {}},
          {"BuRE", "chkbackrecover", "Before \"Restore Project\"", {}}}},
        {9,
         "",
         {{"WkSP",
           "chkshowworksheetprefs",
           "Always show these preferences when creating datasheets",
           {}}}},
        {9,
         "Page Format",
         {{"WkLS", "chkwkslandscape", "Landscape", {}},
          {"WkET", "chkwksinctags", "Include tag codes for events and attributes", {}}}},
        {9,
         "Individual Datasheets",
         {{"WkIB", "chkwksindiblanks", "Include blank event entries", {}},
          {"WkBD", "chkwksensureband", "Add entries for missing birth and death events", {}},
          {"WkIF", "chkwksindifamblanks", "Include extra family entry", {}}}},
        {9,
         "Family Datasheets",
         {{"WkFD", "chkwksfamindidetail", "Include all recorded individual events", {}},
          {"WkBM",
           "chkwksensureBMD",
           "Add entries for missing birth, marriage, and death events",
           {}},
          {"WkFK", "chkwksfamkidblanks", "Include extra children entries", {}}}},
        {9,
         "Family Datasheets (Multi-Generation)",
         {{"WkFE", "cbowksfamgenbef", "Earlier Generations", Generations},
          {"WkFL", "cbowksfamgenaft", "Later Generations", Generations}}},
        {9,
         "Individual Datasheets (Multi-Generation)",
         {{"WkIE", "cbowksindigenbef", "Earlier Generations", Generations},
          {"WkIL", "cbowksindigenaft", "Later Generations", Generations}}},
    };
    return frames;
}

// The help page of each section; none for Backup and Datasheets.
constexpr int HelpContexts[PrefsPageCount] = {29300, 25000, 31200, 30400, 28000,
                                              34100, 26800, 33000, 0,     0};

// Compares the characters, as two equal literals need not have the same address.
bool Is(const char* key, const char* special)
{
    return qstrcmp(key, special) == 0;
}

// A list entry is a bare number or percentage, shown as it stands.
bool Untranslated(const char* entry)
{
    // "10%" loses its percent sign and "10" reads as a number, so it is shown untranslated. "0%
    // (Default)" doesn't end in the sign and doesn't read as a number, and "All" doesn't either,
    // so both go through the translation.
    const QString text = QString::fromUtf8(entry);
    bool number = false;
    text.chopped(text.endsWith(u'%') ? 1 : 0).toInt(&number);
    return number;
}

// The caption padded with full stops as far as the box's width allows.
QString WithLeadingDots(const QString& caption, const QFontMetrics& metrics, int width)
{
    // A stop is added while the text with one more stays under the width less 24. With a box 200
    // wide, a caption of 100 and stops of 4, the limit is 176: 18 stops give 172, and a nineteenth
    // would reach 176 and is left out. A caption that is already too wide comes back unchanged.
    QString padded = caption;
    while (metrics.horizontalAdvance(padded + u'.') < width - 24)
        padded += u'.';
    return padded;
}

} // namespace

EditorPreferencesDialog::EditorPreferencesDialog(EditorContext& editor, DesktopServices& desktop,
                                                 EditorPreferencesSetup setup, QWidget* parent)
    : QDialog(parent), editor_(editor), desktop_(desktop), setup_(std::move(setup)),
      draft_(LoadPreferences(editor))
{
    setObjectName(QStringLiteral("RTWVOpts"));
    setModal(true);
    setMouseTracking(true);

    auto* sectionsFrame = new QGroupBox(GuiStr("Categories"));
    sectionsFrame->setObjectName(QStringLiteral("OptsFrame"));
    sections_ = new QListWidget;
    sections_->setObjectName(QStringLiteral("OptSects"));
    // The names go in untranslated here; relabel() below puts the translated texts over them.
    for (const QString& name : PrefsSectionNames(editor_.start.DevMode))
        sections_->addItem(name);
    auto* listLayout = new QVBoxLayout(sectionsFrame);
    listLayout->addWidget(sections_);

    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("Picture1"));
    // Set until the draft has been shown, so that the handlers don't write the widgets' initial
    // states into it.
    filling_ = true;
    // Each page in a scroll area, so that the window can shrink on a small screen.
    for (int page = 0; page < PrefsPageCount; ++page) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // buildPage() appends to pageFrames_, so the pages have to be built in ascending order for
        // the indexes to agree.
        scroll->setWidget(buildPage(page));
        pages_->addWidget(scroll);
    }

    auto* bottom = new QHBoxLayout;
    categoryDefaults_ = button("Opts_Command4", "Set Category Defaults",
                               &EditorPreferencesDialog::categoryDefaultsCommand);
    bottom->addWidget(categoryDefaults_);
    bottom->addWidget(
        button("Opts_Command5", "Set All Defaults", &EditorPreferencesDialog::allDefaultsCommand));
    bottom->addWidget(button("HelpCommand", "Help", &EditorPreferencesDialog::helpCommand));
    bottom->addStretch(1);
    apply_ = button("Opts_Command2", "Apply", &EditorPreferencesDialog::applyCommand);
    // The other push buttons have autoDefault switched off, which leaves Apply as the one that
    // Enter presses.
    apply_->setDefault(true);
    bottom->addWidget(apply_);
    bottom->addWidget(button("Opts_Command1", "Cancel", &EditorPreferencesDialog::cancelCommand));

    auto* columns = new QHBoxLayout;
    columns->addWidget(sectionsFrame);
    columns->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    connect(sections_, &QListWidget::currentRowChanged, this, &EditorPreferencesDialog::showPage);
    // Wheel events of a scrolling list arrive at its viewport and not at the list itself, so the
    // filter is put there.
    sections_->viewport()->installEventFilter(this);
    // Comes after the pages are built, because it also sets the label made by buildFontList().
    relabel([this](const QString& english) { return editor_.run.GuiStr(english); });
    showDraft();
    filling_ = false;
    resize(QSize(1000, 640)); // the widest page whole, within a 1024x768 screen
    // A page number past the end of the section list falls back to PrefsOperational.
    const int first = setup_.page < sections_->count() ? setup_.page : PrefsOperational;
    sections_->setCurrentRow(first);
    // Needed if the row was already the current one, as the list then sends no change signal;
    // after a change it repeats the same settings.
    showPage(first);
}

// Translates anew from the English names, which are fetched again because the list items hold
// translated text. It can run more than once; the width of the list is fitted to the new texts
// each time.
void EditorPreferencesDialog::relabel(const Translation& now)
{
    const QStringList names = PrefsSectionNames(editor_.start.DevMode);
    for (int i = 0; i < names.size() && i < sections_->count(); ++i)
        sections_->item(i)->setText(now(names[i]));
    sections_->setFixedWidth(sections_->sizeHintForColumn(0) + 28);
    // The font's name stands between the translated beginning and the closing characters, and is
    // itself not translated.
    systemFont_->setText(now(QStringLiteral("Use system default (")) +
                         editor_.start.SystemFontName + QStringLiteral("):"));
}

QString EditorPreferencesDialog::GuiStr(const char* english) const
{
    return editor_.run.GuiStr(QString::fromUtf8(english));
}

PictureButton* EditorPreferencesDialog::button(const char* name, const char* caption,
                                               void (EditorPreferencesDialog::*command)())
{
    // Has no parent yet; the layout it is added to gives it one.
    auto* b = new PictureButton(QString::fromLatin1(name));
    b->setText(GuiStr(caption));
    b->setAutoDefault(false);
    // RestorePictureButtonColours() is the counterpart: the dialog calls it when the mouse moves
    // between the buttons, which is why the dialog, the pages and the frames all track the mouse.
    b->setStickyHover(true);
    connect(b, &QPushButton::clicked, this, command);
    return b;
}

QWidget* EditorPreferencesDialog::buildPage(int page)
{
    auto* widget = new QWidget;
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    auto* grid = new QGridLayout(widget);
    // The reference stays valid through this call, since nothing called from here appends to
    // pageFrames_.
    PageFrames& placed = pageFrames_.emplace_back();
    placed.grid = grid;
    for (const PrefsFrame& frame : Frames()) {
        if (frame.page != page)
            continue;
        // Controls of a frame without a caption go straight into the grid, across both columns.
        // Each of them moves firstRow down by one, so the captioned frames start below them.
        if (!*frame.caption) {
            for (const PrefsControl& control : frame.controls)
                grid->addWidget(buildControl(control), placed.firstRow++, 0, 1, 2);
            continue;
        }
        auto* box = new QGroupBox(GuiStr(frame.caption));
        box->setObjectName(QStringLiteral("ctlUniFrameXP1"));
        box->setMouseTracking(true);
        box->installEventFilter(this);
        auto* inner = new QVBoxLayout(box);
        for (const PrefsControl& control : frame.controls)
            inner->addWidget(buildControl(control));
        inner->addStretch(1);
        // The frame isn't in the grid yet; placeFrames() puts it there once the whole page has
        // been collected.
        placed.frames.push_back(box);
    }
    // The export page's long captions take the page's width; the others start in two columns.
    placeFrames(placed, page == PrefsExport ? 1 : 2);
    return widget;
}

void EditorPreferencesDialog::placeFrames(PageFrames& page, int columns)
{
    // Ends repeated calls early. Placing frames asks for a new layout, which leads back here
    // through eventFilter() and fitPages(); with the column count unchanged nothing more is moved.
    if (page.columns == columns)
        return;
    // Takes the frames out of the grid without deleting them. On the first call they aren't in it
    // yet and there is nothing to take out.
    for (QGroupBox* box : page.frames)
        page.grid->removeWidget(box);
    // With firstRow 1 and three frames, two columns give the cells (1,0), (1,1) and (2,0); one
    // column gives rows 1, 2 and 3.
    for (int i = 0; i < int(page.frames.size()); ++i)
        page.grid->addWidget(page.frames[size_t(i)], page.firstRow + i / columns, i % columns);
    // The empty row after the last one takes the spare height, which keeps the frames together at
    // the top.
    page.grid->setRowStretch(page.grid->rowCount(), 1);
    // In one column the second column gets no stretch, so that the first has the full width.
    for (int column = 0; column < 2; ++column)
        page.grid->setColumnStretch(column, column < columns ? 1 : 0);
    page.columns = columns;
}

// A page whose frames side by side are wider than the window's room for it (longer captions in
// another language) shows them in one column instead.
void EditorPreferencesDialog::fitPages()
{
    // The width of a vertical scroll bar is taken off whether or not one is showing, so that its
    // appearing doesn't change the result.
    const int room = pages_->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int page = 0; page < int(pageFrames_.size()); ++page) {
        if (page == PrefsExport)
            continue;
        PageFrames& placed = pageFrames_[size_t(page)];
        const QMargins margins = placed.grid->contentsMargins();
        int widest[2] = {0, 0}; // of the frames of each column
        // Frames are assigned to columns as in the two-column layout, even when the page stands in
        // one column now, so the answer doesn't depend on the present state.
        for (size_t i = 0; i < placed.frames.size(); ++i)
            widest[i % 2] = std::max(widest[i % 2], placed.frames[i]->sizeHint().width());
        // Frames 300, 420 and 350 wide give columns of 350 and 420; with a spacing of 6 and
        // margins of 9 on each side the need is 794, so a room of 800 keeps two columns and 780
        // leads to one. The max keeps out a negative spacing, which a layout can report.
        const int need = widest[0] + widest[1] + std::max(0, placed.grid->horizontalSpacing()) +
                         margins.left() + margins.right();
        placeFrames(placed, need <= room ? 2 : 1);
    }
}

// Adds the refitting to the normal handling of a resize; the base class still decides the result.
bool EditorPreferencesDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Resize)
        fitPages();
    return handled;
}

// Returns the widget to place on the page. The special keys get builders of their own; the rest
// are bound to a setting and recorded in bindings_, from which showDraft() fills them.
QWidget* EditorPreferencesDialog::buildControl(const PrefsControl& control)
{
    if (Is(control.key, FolderOverride))
        return buildFolderOverride();
    if (Is(control.key, FontList))
        return buildFontList();
    if (Is(control.key, DictionaryList))
        return buildDictionaryList();
    if (Is(control.key, CharSet))
        return buildCharSet();
    if (Is(control.key, TileServers))
        return buildTileServers(control);

    const SettingKey* key = FindSettingKey(QString::fromLatin1(control.key));
    // A table key that matches no setting stops a debug build here.
    Q_ASSERT(key);
    // The handlers below hold on to this key pointer, so the setting it points to must live as
    // long as the dialog.
    Binding binding{key, nullptr, nullptr};
    QWidget* shown = nullptr;
    switch (key->kind) {
    case OptionKind::Check:
    case OptionKind::Boolean: {
        auto* box = new QCheckBox(GuiStr(control.caption));
        // toggled is also sent when the program ticks the box, so without the test of filling_
        // showDraft() would write back into the draft it is reading.
        connect(box, &QCheckBox::toggled, this, [this, key](bool ticked) {
            if (!filling_)
                SetOptionNumber(draft_.values, *key, ticked ? 1 : 0);
        });
        binding.control = shown = box;
        break;
    }
    case OptionKind::Choice: {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        binding.group = new QButtonGroup(holder);
        // The position serves as the button's id, and the id is what goes into the draft.
        for (int i = 0; i < int(control.entries.size()); ++i) {
            auto* radio = new QRadioButton(GuiStr(control.entries[size_t(i)]));
            radio->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(control.name)).arg(i));
            binding.group->addButton(radio, i);
            column->addWidget(radio);
        }
        connect(binding.group, &QButtonGroup::idClicked, this, [this, key](int id) {
            if (!filling_)
                SetOptionNumber(draft_.values, *key, id);
        });
        // The bound control is a plain holder, so showDraft() finds neither a check box nor a list
        // in it and uses the group instead.
        binding.control = shown = holder;
        break;
    }
    case OptionKind::List:
    case OptionKind::Delay: {
        auto* list = new QComboBox;
        for (const char* entry : control.entries)
            list->addItem(Untranslated(entry) ? QString::fromUtf8(entry) : GuiStr(entry));
        // activated comes from the user's choice and not from setCurrentIndex(), so no test of
        // filling_ is needed before the draft is written.
        connect(list, &QComboBox::activated, this, [this, key](int position) {
            SetOptionNumber(draft_.values, *key,
                            key->kind == OptionKind::Delay ? DelayOfPosition(position) : position);
            // Moves the keyboard focus off the list, so that later keystrokes no longer change the
            // choice.
            focusApply();
        });
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(GuiStr(control.caption)));
        row->addWidget(list, 1);
        // The list is bound while its holder, with the label, is what gets placed; showDraft()
        // needs the list itself.
        binding.control = list;
        shown = holder;
        break;
    }
    default:
        break;
    }
    binding.control->setObjectName(QString::fromLatin1(control.name));
    bindings_.push_back(binding);
    return shown;
}

QWidget* EditorPreferencesDialog::buildFolderOverride()
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The plain caption is kept apart, as the text of the box is rewritten with added or removed
    // full stops.
    folderCaption_ = GuiStr("Override folder locations");
    folderBox_ = new QCheckBox(folderCaption_);
    folderBox_->setObjectName(QStringLiteral("Opts_Check76"));
    specify_ = new QPushButton(GuiStr("Specify..."));
    specify_->setObjectName(QStringLiteral("Command9"));
    specify_->setAutoDefault(false);
    row->addWidget(folderBox_, 1);
    row->addWidget(specify_);
    // clicked and not toggled: ticking the box from showDraft() or specifyFolderCommand() must not
    // open the folder dialog.
    connect(folderBox_, &QCheckBox::clicked, this, &EditorPreferencesDialog::folderBoxClicked);
    connect(specify_, &QPushButton::clicked, this, &EditorPreferencesDialog::specifyFolderCommand);
    return holder;
}

// One address a map type, "{z}", "{x}" and "{y}" standing for the tile; empty: none.
QWidget* EditorPreferencesDialog::buildTileServers(const PrefsControl& control)
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // The table's entry for this control has to hold at least TileServerCount labels.
    for (int i = 0; i < TileServerCount; ++i) {
        auto* label = new QLabel(GuiStr(control.entries[size_t(i)]));
        label->setObjectName(QStringLiteral("lblTileServer%1").arg(i));
        auto* address = tileServers_[size_t(i)] = new QLineEdit;
        address->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(control.name)).arg(i));
        address->setPlaceholderText(QStringLiteral("https://…/{z}/{x}/{y}.png"));
        MarkRecordData(*address);
        label->setBuddy(address);
        // textEdited isn't sent by setText(), so filling the field leaves the draft alone. The
        // draft gets the trimmed text, while the field keeps the blanks as typed.
        connect(address, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { draft_.tileServers[size_t(i)] = text.trimmed(); });
        grid->addWidget(label, i, 0);
        grid->addWidget(address, i, 1);
    }
    return holder;
}

QWidget* EditorPreferencesDialog::buildFontList()
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // Stays empty until relabel() gives it its text.
    auto* label = systemFont_ = new QLabel;
    label->setObjectName(QStringLiteral("ctlUniLabel2"));
    fonts_ = new QComboBox;
    fonts_->setObjectName(QStringLiteral("ctlUniComboBoxXP1"));
    // Sizes the box for twelve characters and not for the longest font name, which would widen the
    // whole page.
    fonts_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fonts_->setMinimumContentsLength(12);
    FillComboWithFonts(*fonts_);
    connect(fonts_, &QComboBox::activated, this, [this](int) {
        draft_.font = fonts_->currentText();
        focusApply();
    });
    auto* useDefault =
        button("Command2_2", "Use Default", &EditorPreferencesDialog::useDefaultFontCommand);
    auto* row = new QHBoxLayout;
    row->addWidget(fonts_, 1);
    row->addWidget(useDefault);
    column->addWidget(label);
    column->addLayout(row);
    return holder;
}

QWidget* EditorPreferencesDialog::buildDictionaryList()
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    dictionaries_ = new QComboBox;
    dictionaries_->setObjectName(QStringLiteral("cboDict"));
    dictionaries_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dictionaries_->setMinimumContentsLength(20);
    // The display name is for reading; the file name kept as item data is what goes into the draft
    // and what showDraft() searches for.
    for (const SpellDictionary& dictionary : InstalledSpellDictionaries())
        dictionaries_->addItem(dictionary.displayName, SpellDictionaryFile(dictionary.name));
    connect(dictionaries_, &QComboBox::activated, this, [this](int) {
        draft_.dictionary = dictionaries_->currentData().toString();
        focusApply();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(button("Command2_0", "Edit Added Words List",
                          &EditorPreferencesDialog::editAddedWordsCommand));
    row->addWidget(button("Command2_1", "Clear Added Words List",
                          &EditorPreferencesDialog::clearAddedWordsCommand));
    column->addWidget(dictionaries_);
    column->addLayout(row);
    return holder;
}

QWidget* EditorPreferencesDialog::buildCharSet()
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    charSets_ = new QButtonGroup(holder);
    // The captions are looked up in the table, which has to keep an entry with this key and at
    // least CharSetButtons captions.
    const PrefsControl* control = nullptr;
    for (const PrefsFrame& frame : Frames())
        for (const PrefsControl& c : frame.controls)
            if (Is(c.key, CharSet))
                control = &c;
    for (int i = 0; i < CharSetButtons; ++i) {
        auto* radio = new QRadioButton(GuiStr(control->entries[size_t(i)]));
        radio->setObjectName(QStringLiteral("ctlUniRadioXP1_%1").arg(i));
        charSets_->addButton(radio, i);
        // Two buttons to a row: button 3 goes to row 1, column 1.
        grid->addWidget(radio, i / 2, i % 2);
    }
    connect(charSets_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!filling_)
            draft_.charSetButton = id;
    });
    return holder;
}

// Copies the draft into the widgets: at the start, and after defaults were set. It also corrects
// the draft where the font or the dictionary can't be shown, so that Apply stores what the user
// sees.
void EditorPreferencesDialog::showDraft()
{
    // The earlier state is put back at the end instead of false, because the constructor calls
    // this while it is still filling.
    const bool wasFilling = std::exchange(filling_, true);
    for (const Binding& b : bindings_) {
        const qint32 value = OptionNumber(draft_.values, *b.key);
        // The type of the control decides how the number is shown. A number for which a group has
        // no button leaves the group as it was.
        if (auto* box = qobject_cast<QCheckBox*>(b.control))
            box->setChecked(value != 0);
        else if (auto* list = qobject_cast<QComboBox*>(b.control))
            list->setCurrentIndex(b.key->kind == OptionKind::Delay ? DelayPosition(value) : value);
        else if (b.group && b.group->button(value))
            b.group->button(value)->setChecked(true);
    }
    // The draft's number must be the id of an existing button, 0 to CharSetButtons - 1, as
    // button() returns null for any other.
    charSets_->button(draft_.charSetButton)->setChecked(true);
    if (!LoadFontConfig(*fonts_, draft_.font))
        draft_.font.clear();
    // A dictionary that isn't in the list is replaced by the first one; with no dictionaries at
    // all the index stays -1 and the draft's entry becomes empty.
    int dictionary = -1;
    for (int i = 0; i < dictionaries_->count(); ++i)
        if (dictionaries_->itemData(i).toString() == draft_.dictionary)
            dictionary = i;
    if (dictionary < 0 && dictionaries_->count() > 0)
        dictionary = 0;
    dictionaries_->setCurrentIndex(dictionary);
    draft_.dictionary = dictionary < 0 ? QString() : dictionaries_->itemData(dictionary).toString();
    folderBox_->setChecked(draft_.folderOverride);
    // Has to be called here, as setting the tick from code doesn't run folderBoxClicked().
    showFolderOverride();
    for (int i = 0; i < TileServerCount; ++i)
        tileServers_[size_t(i)]->setText(draft_.tileServers[size_t(i)]);
    filling_ = wasFilling;
}

int EditorPreferencesDialog::page() const
{
    return pages_->currentIndex();
}

void EditorPreferencesDialog::showPage(int page)
{
    // The bound is the section list and not the page stack, because the title and the selection
    // below need an item for the page.
    if (page < 0 || page >= sections_->count())
        return;
    // Changing the row sends currentRowChanged, which calls this method again with the row now
    // matching. Returning here keeps the rest from running twice.
    if (sections_->currentRow() != page) {
        sections_->setCurrentRow(page); // comes back here
        return;
    }
    pages_->setCurrentIndex(page);
    setWindowTitle(GuiStr("Preferences") + Bullet + sections_->item(page)->text());
    RestorePictureButtonColours(this);
}

void EditorPreferencesDialog::showFolderOverride()
{
    const bool ticked = folderBox_->isChecked() && folderBox_->isEnabled();
    // Ticked, the caption is led with dots towards the button that appears beside it. Unticked,
    // all full stops are taken out, also any that the translated caption had itself.
    folderBox_->setText(
        ticked ? WithLeadingDots(folderCaption_, folderBox_->fontMetrics(), folderBox_->width())
               : QString(folderCaption_).remove(u'.'));
    specify_->setVisible(ticked);
}

void EditorPreferencesDialog::folderBoxClicked(bool ticked)
{
    draft_.folderOverride = ticked;
    // Ticking without a known folder asks for one at once; that path updates the display itself,
    // hence the return. A folder chosen earlier is taken up again without asking.
    if (ticked && draft_.folderPath.isEmpty()) {
        specifyFolderCommand();
        return;
    }
    showFolderOverride();
}

void EditorPreferencesDialog::specifyFolderCommand()
{
    const QString chosen = desktop_.folderDialog(this, {QString(), draft_.folderPath});
    // A cancelled folder dialog keeps the earlier folder. If there was none, the override is
    // switched off again, since it can't stand without a path.
    if (!chosen.isEmpty())
        draft_.folderPath = chosen;
    if (draft_.folderPath.isEmpty()) {
        draft_.folderOverride = false;
        folderBox_->setChecked(false);
    }
    showFolderOverride();
}

void EditorPreferencesDialog::focusApply()
{
    // While the dialog is being filled the focus stays where it is.
    if (!filling_)
        apply_->setFocus();
}

void EditorPreferencesDialog::applyCommand()
{
    // The result is stored before the dialog closes; OpenEditorPreferences() reads it after exec()
    // has returned.
    applied_ = ApplyPreferences(editor_, draft_);
    finish(true);
}

void EditorPreferencesDialog::cancelCommand()
{
    finish(false);
}

void EditorPreferencesDialog::finish(bool apply)
{
    // Set before accept() or reject(), so that a close event arising from them passes straight
    // through closeEvent() and isn't taken for the window's close button.
    closing_ = true;
    if (apply)
        accept();
    else
        reject();
}

void EditorPreferencesDialog::categoryDefaultsCommand()
{
    // Changes the draft for the current page and nothing else; the settings follow with Apply. The
    // widgets don't watch the draft, so it has to be shown again.
    SetDefaults(draft_, page());
    showDraft();
}

void EditorPreferencesDialog::allDefaultsCommand()
{
    // Here -1 stands for all the categories.
    SetDefaults(draft_, -1);
    showDraft();
}

void EditorPreferencesDialog::helpCommand()
{
    // A page whose entry is 0 has no help, and the button then does nothing.
    if (const int context = HelpContexts[page()])
        desktop_.showHelp(context);
}

QString EditorPreferencesDialog::addedWordsFile() const
{
    // Uses the dictionary in the current settings and not the one chosen in the draft; a new
    // choice counts here after it has been applied.
    return AddedWordsFile(editor_.folders.AppDataFolder, editor_.settings.SpellDictionary);
}

void EditorPreferencesDialog::editAddedWordsCommand()
{
    focusApply();
    desktop_.openFile(addedWordsFile());
}

void EditorPreferencesDialog::clearAddedWordsCommand()
{
    focusApply();
    const QString question = GuiStr("This action will reset the dictionary") + u'\n' +
                             GuiStr("to the installation default.") + QStringLiteral("\n\n") +
                             GuiStr("Proceed?");
    // Any answer but Yes leaves the list alone. After Yes the words are cleared at once, outside
    // the draft, so Cancel doesn't bring them back.
    if (desktop_.message(this, question, GuiStr("Are you sure?"), 4, 48) != MessageBoxAnswer::Yes)
        return;
    ClearAddedWords(editor_.folders.AppDataFolder, editor_.settings.SpellDictionary);
    // The opener's callback is optional; it runs after the clearing.
    if (setup_.restartSpelling)
        setup_.restartSpelling();
}

void EditorPreferencesDialog::useDefaultFontCommand()
{
    focusApply();
    // If the system font can't be selected in the list, the draft keeps its font.
    if (SelectFont(*fonts_, editor_.start.SystemFontName))
        draft_.font = fonts_->currentText();
}

void EditorPreferencesDialog::mouseMoveEvent(QMouseEvent* event)
{
    RestorePictureButtonColours(this);
    QDialog::mouseMoveEvent(event);
}

void EditorPreferencesDialog::closeEvent(QCloseEvent* event)
{
    // The dialog is already on its way out through finish(), so the choice between Apply and
    // Cancel has been made.
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // The setting in force decides, not a change of it that is still in the draft.
    if (editor_.settings.CloseButtonIsOK == 1 && apply_->isEnabled())
        applyCommand();
    else
        cancelCommand();
    event->accept();
}

bool EditorPreferencesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A page given captions in another language asks for room anew.
    if (event->type() == QEvent::LayoutRequest &&
        std::any_of(pageFrames_.begin(), pageFrames_.end(),
                    [watched](const PageFrames& page) { return page.grid->parent() == watched; }))
        fitPages();
    // The wheel over the section list either scrolls it or moves the selection, as GridWheelTurn()
    // decides from the wheel setting and the Shift key.
    if (watched == sections_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const GridWheelStep step = GridWheelTurn(
            sections_->currentRow(), sections_->count(), wheel->modifiers() == Qt::ShiftModifier,
            editor_.settings.WheelScrollMode, wheel->angleDelta().y() < 0);
        // Returning false leaves the event to the list, which scrolls as usual.
        if (step.scrolls)
            return false;
        if (step.row >= 0)
            sections_->setCurrentRow(step.row);
        // The event is used up even when no row came out of it, so that the list doesn't scroll as
        // well.
        return true;
    }
    if (event->type() == QEvent::MouseMove)
        RestorePictureButtonColours(this); // over a page or a frame, between the buttons
    return QDialog::eventFilter(watched, event);
}

void OpenEditorPreferences(EditorContext& editor, DesktopServices& desktop,
                           EditorPreferencesSetup setup, QWidget* mainWindow,
                           const std::function<void(const PreferencesApplied&)>& applied)
{
    // The dialog lives on the stack for the length of this call, so the callback gets the changes
    // while the dialog still exists.
    EditorPreferencesDialog dialog(editor, desktop, std::move(setup), mainWindow);
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Centres the dialog on the main window: with a left edge of 100, a width of 1200 and a
        // dialog 1000 wide, it goes to 100 + 200 / 2 = 200.
        dialog.move(main.left() + (main.width() - dialog.width()) / 2,
                    main.top() + (main.height() - dialog.height()) / 2);
    }
    dialog.exec();
    // Runs after the dialog has closed, and not after Cancel; the callback may be empty.
    if (dialog.applied() && applied)
        applied(dialog.appliedChanges());
}

} // namespace rw
