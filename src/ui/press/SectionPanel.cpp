/*
 * Builds the dialog that orders, titles and filters the sections of a report, working on a set
 * read from the working control file. User actions change list_data_ through editing_, and
 * mirror() or its inner step showFrame() then redraws the controls from there. filling_ is set
 * during mirror(), so that signals raised by the redraw are not taken for user input. Picture
 * widths and maps per page wait in editing_ until OK applies them and writes the file. The
 * constructor must load the set before the first mirror(), and loaded_ records that it did.
 */
#include "ui/press/SectionPanel.h"

#include "press/DescriptorEntries.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace rw {

namespace {

constexpr int HelpContext = 17400;

// Cuts a stored path to the name shown to the user, so "custom/intro.txt" becomes "intro.txt". An
// empty path gives an empty name, which showFrame() reads as "no file yet".
QString FileName(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

} // namespace

// Runs in a fixed order: fallbacks, widgets, connections, then loading and the first mirror(). A
// failed load returns early, but by then all widgets have been handed to layouts and so have an
// owner.
SectionPanel::SectionPanel(SectionPanelSetup setup, DesktopServices& desktop, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), desktop_(desktop),
      editing_(list_data_, setup_.names)
{
    // Both callbacks get a fallback here, before tr is bound to the member below. The rest of the
    // class can then call them without testing: untranslated text comes back as it is.
    if (!setup_.tr)
        setup_.tr = [](const QString& s) { return s; };
    if (!setup_.upper)
        setup_.upper = [](const QString& s) { return s.toUpper(); };
    const auto& tr = setup_.tr;
    setObjectName(QStringLiteral("RTPSSections"));
    setWindowTitle(tr(QStringLiteral("Section Control Panel")));

    // The settings of the current entry.
    frame_ = new QGroupBox;
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame_);
    // One row counter serves the whole grid, so the order of the statements below is the order of
    // the controls from top to bottom. Moving a block moves its controls.
    int row = 0;
    const auto label = [&](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto edit = [&](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // Places a widget across all three columns and steps to the next row.
    const auto wide = [&](QWidget* w) { grid->addWidget(w, row++, 0, 1, 3); };
    label2_ = label("Label2");
    text1_ = edit("Text1");
    wide(label2_);
    wide(text1_);
    label3_ = label("Label3");
    wide(label3_);
    label6_ = label("Label6");
    newFile_ = button("Command11(0)", tr(QStringLiteral("Create New File")),
                      &SectionPanel::fileButtonCommand);
    editFile_ = button("Command11(1)", tr(QStringLiteral("Edit Section File")),
                       &SectionPanel::fileButtonCommand);
    openFile_ = button("Command9", tr(QStringLiteral("Open Existing File...")),
                       &SectionPanel::openExistingFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(label6_, 1);
    fileRow->addWidget(newFile_);
    fileRow->addWidget(editFile_);
    fileRow->addWidget(openFile_);
    grid->addLayout(fileRow, row++, 0, 1, 3);
    label1_ = label("Label1");
    text3_ = edit("Text3");
    wide(label1_);
    wide(text3_);
    label4_ = label("Label4");
    text4_ = edit("Text4");
    wide(label4_);
    wide(text4_);
    label7_ = label("Label7");
    label7_->setWordWrap(true);
    wide(label7_);
    label5_ = label("Label5");
    text5_ = edit("Text5");
    wide(label5_);
    wide(text5_);
    label9_ = label("Label9");
    label9_->setText(tr(QStringLiteral("Picture Width:")));
    combo10_ = new QComboBox;
    combo10_->setObjectName(QStringLiteral("Combo10"));
    // Label and combo share a row: only the second call advances the counter.
    grid->addWidget(label9_, row, 0);
    grid->addWidget(combo10_, row++, 1);
    mapsLabel_ = label("Label10");
    mapsLabel_->setText(tr(QStringLiteral("Maps:")));
    combo11_ = new QComboBox;
    combo11_->setObjectName(QStringLiteral("Combo11"));
    combo11_->addItems(
        {tr(QStringLiteral("1 map per page")), tr(QStringLiteral("2 maps per page"))});
    grid->addWidget(mapsLabel_, row, 0);
    grid->addWidget(combo11_, row++, 1);
    editDescriptions_ = button("Command12", tr(QStringLiteral("Edit Descriptions")),
                               &SectionPanel::openDescriptorFile);
    addBlank_ = button("Command16", tr(QStringLiteral("Add Blank Entries")),
                       &SectionPanel::addBlankEntries);
    editTemplate_ =
        button("Command14", tr(QStringLiteral("Edit")), &SectionPanel::introTemplateEdit);
    resetTemplate_ = button("Command13", tr(QStringLiteral("Reset Introduction Texts")),
                            &SectionPanel::introTemplateReset);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {editDescriptions_, addBlank_, editTemplate_, resetTemplate_})
        actions->addWidget(b);
    actions->addStretch(1);
    grid->addLayout(actions, row++, 0, 1, 3);
    label8_ = label("Label8");
    label8_->setText(
        tr(QStringLiteral("This section may be included (subject to filter options): ")));
    label8_->setWordWrap(true);
    wide(label8_);
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // The position in this list is the value stored in INACT, from 0 for "Always" to 4 for both
    // neighbours. Reordering or inserting captions would change the meaning of sets already saved.
    combo1_->addItems({tr(QStringLiteral("Always")), tr(QStringLiteral("Never")),
                       tr(QStringLiteral("When the preceding standard section is included")),
                       tr(QStringLiteral("When the following standard section is included")),
                       tr(QStringLiteral("When both adjacent standard sections are included"))});
    // The width follows a length of 24 characters instead of the longest caption, so that a long
    // translation does not widen the whole frame.
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo1_->setMinimumContentsLength(24);
    wide(combo1_);
    check2_ = new QCheckBox(tr(QStringLiteral("Title Prefaces as \"Preface n ...\"")));
    check2_->setObjectName(QStringLiteral("Check2"));
    check3_ = new QCheckBox(tr(QStringLiteral("Title Appendices as \"Appendix n ...\"")));
    check3_->setObjectName(QStringLiteral("Check3"));
    wide(check2_);
    wide(check3_);
    introLabel_ = label("txtintrolabel");
    introLabel_->setText(tr(QStringLiteral("Introductory Text File:")));
    wide(introLabel_);
    introFile_ = label("introfile");
    introNew_ = button("introbutnew", tr(QStringLiteral("Create New Introduction File")),
                       &SectionPanel::introNewCommand);
    introEdit_ = button("introbutedit", tr(QStringLiteral("Edit Introduction File")),
                        &SectionPanel::introEditCommand);
    auto* introRow = new QHBoxLayout;
    introRow->addWidget(introFile_, 1);
    introRow->addWidget(introNew_);
    introRow->addWidget(introEdit_);
    grid->addLayout(introRow, row++, 0, 1, 3);
    introRepeat_ = new QCheckBox(tr(QStringLiteral("Repeat for each section")));
    introRepeat_->setObjectName(QStringLiteral("introtextrepeat"));
    introClear_ = button("introbutclear", tr(QStringLiteral("Remove introduction")),
                         &SectionPanel::introClearCommand);
    introBrowse_ = button("introbutbrowse", tr(QStringLiteral("Browse Introduction Files...")),
                          &SectionPanel::introBrowseCommand);
    auto* introRow2 = new QHBoxLayout;
    introRow2->addWidget(introRepeat_, 1);
    introRow2->addWidget(introClear_);
    introRow2->addWidget(introBrowse_);
    grid->addLayout(introRow2, row++, 0, 1, 3);
    // At this point row is one past the last control. The empty row takes the spare height, so the
    // controls stay together at the top when showFrame() hides some of them.
    grid->setRowStretch(row, 1);

    // The list and its commands.
    auto* sectFrame = new QGroupBox(tr(QStringLiteral("Sections")));
    sectFrame->setObjectName(QStringLiteral("Sectframe"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("List1"));
    MarkRecordDataColumns(*list_, {0});
    // Several lines can be selected together, which listClicked() passes on to editing_ as one
    // block.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMinimumWidth(200);
    // button() wants a member command, but the order buttons run lambdas. okCommand only fills the
    // parameter here and is disconnected just below.
    moveUp_ = button("Command7", tr(QStringLiteral("Move &Up")), &SectionPanel::okCommand);
    moveDown_ = button("Command8", tr(QStringLiteral("Move &Down")), &SectionPanel::okCommand);
    auto* defaultOrder =
        button("Command15", tr(QStringLiteral("Default &Order")), &SectionPanel::okCommand);
    // This has to come before the lambdas are connected. If the first connection stayed, a click
    // on Move Up would also save the file and close the panel; if it were cut later, the lambdas
    // would go with it.
    for (QPushButton* b : {moveUp_, moveDown_, defaultOrder})
        disconnect(b, nullptr, this, nullptr);
    connect(moveUp_, &QPushButton::clicked, this, [this] {
        editing_.moveUp();
        mirror(true);
    });
    connect(moveDown_, &QPushButton::clicked, this, [this] {
        editing_.moveDown();
        mirror(true);
    });
    connect(defaultOrder, &QPushButton::clicked, this, [this, defaultOrder] {
        // The button is off while the question is open, so the command cannot be started a second
        // time from it. It is switched on again whatever the answer.
        defaultOrder->setEnabled(false);
        if (desktop_.message(this, ask("Return section order to original default order?"),
                             ask("Are you sure?"), 4, 32) == MessageBoxAnswer::Yes) {
            editing_.defaultOrder();
            mirror(true);
        }
        defaultOrder->setEnabled(true);
    });
    // The order buttons in two rows and the inclusion list as narrow as its shortest fitting
    // width: side by side their captions are wider than the screen in several languages.
    auto* moves = new QGridLayout;
    moves->addWidget(moveUp_, 0, 0);
    moves->addWidget(moveDown_, 0, 1);
    moves->addWidget(defaultOrder, 1, 0, 1, 2);
    auto* sectLayout = new QVBoxLayout(sectFrame);
    sectLayout->addWidget(list_, 1);
    sectLayout->addLayout(moves);

    previous_ = button("Command1", tr(QStringLiteral("&Previous")), &SectionPanel::okCommand);
    next_ = button("Command2", tr(QStringLiteral("&Next")), &SectionPanel::okCommand);
    auto* addSection =
        button("Command4", tr(QStringLiteral("Add &Section")), &SectionPanel::okCommand);
    auto* addVolume =
        button("Command17", tr(QStringLiteral("Add &Volume Break")), &SectionPanel::okCommand);
    remove_ = button("Command5", tr(QStringLiteral("&Remove")), &SectionPanel::okCommand);
    // The placeholder connection to okCommand is removed here too, for the same reason as with the
    // order buttons.
    for (QPushButton* b : {previous_, next_, addSection, addVolume, remove_})
        disconnect(b, nullptr, this, nullptr);
    remove_->setToolTip(tr(QStringLiteral("Remove (Section or Volume Break)")));
    connect(previous_, &QPushButton::clicked, this, [this] {
        editing_.previous();
        mirror(true);
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        editing_.next();
        mirror(true);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        editing_.remove();
        mirror(true);
    });
    connect(addVolume, &QPushButton::clicked, this, [this] {
        editing_.addVolumeBreak();
        mirror(true);
    });
    connect(addSection, &QPushButton::clicked, this, [this] {
        // mirror() has to run between adding the entry and selecting the text: it puts the new
        // title into text1_ and enables the field. The user can then type over "New Title"
        // straight away.
        editing_.addSection(setup_.tr(QStringLiteral("New Title")));
        mirror(true);
        text1_->selectAll();
        text1_->setFocus();
    });
    auto* help = button("Command6", tr(QStringLiteral("&Help")), &SectionPanel::okCommand);
    disconnect(help, nullptr, this, nullptr);
    connect(help, &QPushButton::clicked, this, [this] { desktop_.showHelp(HelpContext); });
    auto* ok = button("Command3", tr(QStringLiteral("OK")), &SectionPanel::okCommand);
    // Enter triggers OK, as button() has switched off the auto-default behaviour that dialog
    // buttons otherwise have.
    ok->setDefault(true);
    auto* cancel = button("Command10", tr(QStringLiteral("Cancel")), &SectionPanel::cancelCommand);
    auto* retrieve =
        button("Command20", tr(QStringLiteral("Re&trieve...")), &SectionPanel::retrieveCommand);
    auto* save = button("Command21", tr(QStringLiteral("S&ave As...")), &SectionPanel::saveCommand);

    auto* edits = new QHBoxLayout;
    for (QPushButton* b : {previous_, next_, addSection, addVolume, remove_})
        edits->addWidget(b);
    edits->addStretch(1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {help, retrieve, save})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* columns = new QHBoxLayout;
    columns->addWidget(frame_, 3);
    columns->addWidget(sectFrame, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edits);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // What the frame's controls write into the entry or the set at once.
    connect(list_, &QListWidget::itemSelectionChanged, this, &SectionPanel::listClicked);
    // A scroll area receives wheel events on its viewport, so a filter on list_ itself would not
    // see them.
    list_->viewport()->installEventFilter(this);
    // TITLE is written only for custom sections: showFrame() disables text1_ for the other kinds,
    // where it shows OCC. The list is rebuilt on each keystroke so that its line follows the
    // title.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editing_.currentEntry().TITLE = text;
        mirror(true);
    });
    // One field serves several kinds of entry: NAME is the person filter of a custom section, the
    // title of a volume break and the replacement title of a standard section.
    connect(text3_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool wasEmpty = editing_.currentEntry().NAME.isEmpty();
        editing_.currentEntry().NAME = text.trimmed();
        // The list is rebuilt only when the name starts or stops being empty. Going from "" to "A"
        // rebuilds it, while going from "A" to "AB" does not.
        if (wasEmpty != editing_.currentEntry().NAME.isEmpty())
            mirror(true);
    });
    connect(text4_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editing_.currentEntry().PLACE = text.trimmed(); });
    // text5_ is the occupation filter in OCC for a custom section, but the title of volume 1 in
    // FILE for the front page. The choice must match what showFrame() puts into the field.
    connect(text5_, &QLineEdit::textEdited, this, [this](const QString& text) {
        SectionEntry& e = editing_.currentEntry();
        (e.DEFAULT == FrontPageSection ? e.FILE : e.OCC) = text.trimmed();
    });
    connect(combo1_, &QComboBox::activated, this, &SectionPanel::storeInactive);
    connect(combo10_, &QComboBox::activated, this, &SectionPanel::storePictureWidth);
    connect(combo11_, &QComboBox::activated, this,
            [this](int position) { editing_.workMapsPage = qint16(position + 1); });
    connect(check2_, &QCheckBox::toggled, this,
            [this](bool on) { editing_.list().AutoPrefaces = on ? 1 : 0; });
    connect(check3_, &QCheckBox::toggled, this,
            [this](bool on) { editing_.list().AutoAppendices = on ? 1 : 0; });
    // Without the test of filling_, ticking the box during a redraw would count as an edit. With
    // no current entry there is nothing to write to.
    connect(introRepeat_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_ && editing_.current() > 0)
            editing_.currentEntry().RepeatIntro = on;
    });

    // The stored width is the position in these lists, not a length: position 2 is 1.5 inches or
    // 38.10 mm. Both lists must therefore keep the same eight steps in the same order, and a set
    // reads the same under either unit.
    const QStringList inches{"0.5 inches", "1 inch",   "1.5 inches", "2 inches",
                             "2.5 inches", "3 inches", "3.5 inches", "4 inches"};
    const QStringList mm{"12.70 mm", "25.40 mm", "38.10 mm", "50.80 mm",
                         "63.50 mm", "76.20 mm", "88.90 mm", "101.60 mm"};
    for (const QString& width : setup_.metric ? mm : inches)
        combo10_->addItem(tr(width));

    // The titles a new or completed file is given are those of the interface language, as a
    // report run writes them.
    const SectionFileOutcome read =
        LoadAppendixConfig(setup_.workingFile, list_data_, setup_.defaultSet, setup_.tr);
    // Nothing is loaded into editing_ and loaded_ is not set when the file cannot be read. The
    // message belongs to parent, because the panel itself is not on screen yet.
    if (!read.ok) {
        desktop_.message(parent, read.error, tr(QStringLiteral("Section Control File")), 0, 48);
        return;
    }
    loaded_ = true;
    // load() must follow the read, since editing_ works from what is now in list_data_.
    editing_.load();
    // The combo counts from 0 and the stored value from 1. Values outside the range are shown as
    // the nearest choice: 0 becomes 1 and selects position 0, while 5 becomes 2 and selects
    // position 1.
    combo11_->setCurrentIndex(std::clamp<int>(list_data_.MapsPerPage, 1, 2) - 1);
    {
        // Without the blockers, setChecked() would run the toggled handlers and write back into
        // the set. A stored value of 2, for instance, would turn into 1 just by opening the panel.
        const QSignalBlocker b2(check2_), b3(check3_);
        check2_->setChecked(list_data_.AutoPrefaces != 0);
        check3_->setChecked(list_data_.AutoAppendices != 0);
    }
    mirror(true);
}

SectionPanel::~SectionPanel() = default;

void SectionPanel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They are left alone so that the size and place the user gave the window are kept.
    if (event->spontaneous())
        return;
    // A busy window manager can answer the first size with the one the window was made at (its
    // smallest, a caption cut) and a place over its parent with the frame off the screen's edge.
    HoldSizeWhileAnswered(*this);
    KeepOnScreen(*this);
}

// Turns the wheel over the list into steps from entry to entry instead of scrolling. Other events
// go on to the base class.
bool SectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0) {
            // A negative delta, the wheel turned towards the user, is passed as true. Only the
            // current entry changes and not the lines, so the list need not be rebuilt.
            editing_.wheel(delta < 0);
            mirror(false);
        }
        // The wheel event is consumed even when its vertical delta is 0, so the list does not
        // scroll as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Makes a button already connected to a member command. It has no parent until a layout of the
// panel takes it over, so each button made here must be added to one.
QPushButton* SectionPanel::button(const char* name, const QString& text,
                                  void (SectionPanel::*command)())
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // The tooltip repeats the caption without its shortcut mark: "Re&trieve..." becomes
    // "Retrieve...".
    b->setToolTip(QString(text).remove(u'&'));
    connect(b, &QPushButton::clicked, this, command);
    return b;
}

QString SectionPanel::ask(const char* text) const
{
    return setup_.tr(QLatin1String(text));
}

// Brings the list, the command buttons and the frame in line with editing_, and is called after
// each change made there. Pass true when lines may have been added, moved or renamed, and false
// when only the selection changed.
void SectionPanel::mirror(bool rebuildList)
{
    filling_ = true;
    if (rebuildList) {
        // clear() drops the selection and would otherwise reach listClicked() through the
        // selection signal.
        const QSignalBlocker block(list_);
        list_->clear();
        list_->addItems(editing_.lines());
    }
    {
        const QSignalBlocker block(list_);
        list_->clearSelection();
        // The block is given in list rows counted from 0, with both ends included. The test
        // against count() keeps item() from returning null for a row past the end.
        for (int i = editing_.blockFirst(); i <= editing_.blockLast() && i < list_->count(); ++i)
            list_->item(i)->setSelected(true);
        // current() counts from 1, with 0 for none, so entry 3 is row 2. NoUpdate moves the
        // current row alone; a plain setCurrentRow() would reduce the selected block to that
        // single line.
        if (editing_.current() > 0)
            list_->setCurrentRow(editing_.current() - 1, QItemSelectionModel::NoUpdate);
    }
    const SectionCommands c = editing_.commands();
    previous_->setEnabled(c.previous);
    next_->setEnabled(c.next);
    remove_->setEnabled(c.remove);
    moveUp_->setEnabled(c.moveUp);
    moveDown_->setEnabled(c.moveDown);
    // The frame edits one entry, so it disappears while a block is selected. Its contents are
    // still refreshed below.
    frame_->setVisible(!editing_.isBlock());
    showFrame();
    filling_ = false;
}

// Redraws the list and the frame in another language without reloading the set. Captions set once
// in the constructor are not touched here.
void SectionPanel::relabel(const Translation& now)
{
    // showFrame() reads the translation from setup_, so the new one is put there for the length of
    // the redraw. The old one returns at the end and serves later calls.
    const Translation kept = std::exchange(setup_.tr, now);
    // The standard sections are named in the interface language, as the window that opens the
    // panel names them.
    setup_.names.standardName = [now](qint16 code) {
        const StandardSection* section = FindStandardSection(code);
        return section ? now(QString::fromLatin1(section->title)) : QString();
    };
    setup_.names.frontPage = now(QStringLiteral("Front Page"));
    setup_.names.interfaceVolume = now(QStringLiteral("Volume"));
    // The new names must reach editing_ before mirror(), which takes the list lines from it.
    editing_.rename(setup_.names);
    mirror(true);
    setup_.tr = kept;
}

// Hands a selection made by the user to editing_, then redraws to show the block that editing_
// made of it.
void SectionPanel::listClicked()
{
    if (filling_)
        return;
    std::vector<int> lines;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        lines.push_back(index.row());
    // Clearing the selection is not taken as a choice, so the current entry stays.
    if (lines.empty())
        return;
    // The current row tells which of the selected lines the user is on. If the list has none, the
    // first row reported takes its place.
    editing_.selectLines(lines, list_->currentRow() < 0 ? lines.front() : list_->currentRow());
    mirror(false);
}

// The frame's controls of the current entry. A control that stays shown is never hidden on the
// way, and a field keeps what was typed into it, so that mirroring an edit leaves the focus and
// the cursor where they were.
void SectionPanel::showFrame()
{
    const auto& tr = setup_.tr;
    const auto labelText = [&](const char* text) { return tr(QLatin1String(text)) + u':'; };
    // Texts are compared without outer spaces because the fields store trimmed values. After
    // typing "Anna " the entry holds "Anna"; a plain comparison would reset the field and swallow
    // the space before the next word could be typed.
    const auto setText = [](QLineEdit* field, const QString& text) {
        if (field->text().trimmed() != text.trimmed())
            field->setText(text);
    };
    const SectionFrame kind = editing_.frame();
    // The cases below only collect what should be visible. Visibility is set once at the end, so a
    // control wanted both before and after is not hidden in between.
    QSet<QWidget*> shown;
    const auto show = [&shown](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            shown.insert(w);
    };
    const auto showIf = [&shown](bool condition, QWidget* w) {
        if (condition)
            shown.insert(w);
    };
    // With no entry the fields are disabled, so their handlers cannot be reached by typing. Some
    // cases below disable text1_ again where its text is only for display.
    for (QLineEdit* e : {text1_, text3_, text4_, text5_})
        e->setEnabled(kind != SectionFrame::Empty);
    // entry is null only in the Empty case, which does not use it; the other cases may dereference
    // it.
    const SectionEntry* entry = kind == SectionFrame::Empty ? nullptr : &editing_.currentEntry();
    switch (kind) {
    case SectionFrame::Empty:
        for (QLineEdit* e : {text1_, text3_, text4_, text5_})
            e->clear();
        label2_->setText(labelText("Title"));
        frame_->setTitle(tr(QStringLiteral("Section 0")));
        break;
    case SectionFrame::VolumeBreak:
        label2_->setText(labelText("Volume"));
        setText(text1_, entry->OCC);
        text1_->setEnabled(false);
        label1_->setText(labelText("Volume title"));
        setText(text3_, entry->NAME);
        show({label1_, text3_});
        frame_->setTitle(tr(QStringLiteral("Volume Break - ")) + ShownVolumeName(*entry));
        break;
    case SectionFrame::Custom: {
        const SectionEntry& e = *entry;
        label2_->setText(labelText("Title"));
        setText(text1_, e.TITLE);
        label3_->setText(labelText("File"));
        label6_->setText(FileName(e.FILE));
        label1_->setText(labelText("Person filter"));
        label4_->setText(labelText("Place filter"));
        label5_->setText(labelText("Occupation filter"));
        setText(text3_, e.NAME);
        setText(text4_, e.PLACE);
        setText(text5_, e.OCC);
        show({label3_, label6_, openFile_, label1_, text3_, label4_, text4_, label5_, text5_,
              label8_, combo1_});
        // Exactly one of the two buttons is shown: Create while no file is named, Edit once there
        // is one. Both run fileButtonCommand().
        showIf(label6_->text().isEmpty(), newFile_);
        showIf(!label6_->text().isEmpty(), editFile_);
        // A stored condition outside the list shows none, and stays as stored.
        combo1_->setCurrentIndex(e.INACT >= 0 && e.INACT <= 4 ? e.INACT : -1);
        showIf(ShowsPrefaceBox(e), check2_);
        showIf(ShowsAppendixBox(e), check3_);
        frame_->setTitle(tr(QStringLiteral("Custom Section - ")) + e.TITLE);
        break;
    }
    case SectionFrame::FrontPage:
    case SectionFrame::Standard: {
        const SectionEntry& e = *entry;
        const bool front = kind == SectionFrame::FrontPage;
        // A separator in OCC means it holds more than one default title, hence the plural label.
        // "Births / Deaths" would be labelled "Default titles".
        label2_->setText(
            labelText(e.OCC.contains(QLatin1String(" / ")) ? "Default titles" : "Default title"));
        setText(text1_, e.OCC);
        text1_->setEnabled(false);
        label1_->setText(labelText("Replacement title"));
        setText(text3_, e.NAME);
        show({label1_, text3_, label7_});
        if (front) {
            label4_->setText(labelText("Subject name"));
            setText(text4_, e.PLACE);
            label5_->setText(labelText("Volume 1 Title (multi-volume reports)"));
            setText(text5_, e.FILE);
            label7_->setText(tr(QStringLiteral(
                "Leave blank to use defaults.  Specify NONE to remove from report. ")));
            show({label4_, text4_, label5_, text5_});
        } else {
            label7_->setText(
                tr(QStringLiteral("Leave replacement title blank to use default title.")));
        }
        // workPicOf() gives null for sections without a picture width, and the combo then stays
        // hidden. A value outside 0 to 7 selects nothing and is kept until the user picks a width.
        if (const qint16* width = editing_.workPicOf(e.DEFAULT)) {
            show({label9_, combo10_});
            combo10_->setCurrentIndex(*width >= 0 && *width <= 7 ? *width : -1);
        }
        showIf(e.DEFAULT == AtlasSection, mapsLabel_);
        showIf(e.DEFAULT == AtlasSection, combo11_);
        if (HasDescriptorFile(e.DEFAULT)) {
            show({editDescriptions_, addBlank_});
            // The button stays visible without loaded data but cannot be used.
            addBlank_->setEnabled(setup_.dataLoaded);
        }
        if (e.DEFAULT == IntroductionSection) {
            show({editTemplate_});
            // Reset is offered only when the custom files folder holds an introduction template of
            // its own.
            showIf(QFileInfo::exists(QDir(setup_.customFilesFolder).filePath(setup_.introFileName)),
                   resetTemplate_);
        }
        frame_->setTitle(tr(QStringLiteral("Standard Section - ")) +
                         (front ? setup_.names.frontPage : e.OCC));
        break;
    }
    }
    // This adds to the same set and so has to come before the loop that applies it.
    showIntroControls(shown);
    // Every control that can be hidden must be in this list; one left out would keep its last
    // visibility when the entry changes. label2_ and text1_ are absent because they are shown for
    // all kinds.
    for (QWidget* w : std::initializer_list<QWidget*>{
             label3_,       label6_,        newFile_,   editFile_,  openFile_,         label1_,
             text3_,        label4_,        text4_,     label7_,    label5_,           text5_,
             label9_,       combo10_,       mapsLabel_, combo11_,   editDescriptions_, addBlank_,
             editTemplate_, resetTemplate_, label8_,    combo1_,    check2_,           check3_,
             introLabel_,   introFile_,     introNew_,  introEdit_, introBrowse_,      introClear_,
             introRepeat_})
        w->setVisible(shown.contains(w));
}

// Adds the controls of the introductory text to the set of widgets to show. For a block, for no
// entry or for a section without an introduction it adds none, and they end up hidden.
void SectionPanel::showIntroControls(QSet<QWidget*>& shown)
{
    if (editing_.current() <= 0 || editing_.isBlock() ||
        !HasIntroductionControls(editing_.currentEntry()))
        return;
    const SectionEntry& e = editing_.currentEntry();
    // The file must exist, not just be named. If "intro.txt" was deleted outside the program, its
    // name is still shown, but with the New button in place of Edit and Remove.
    const bool hasFile = !e.FILE.isEmpty() && QFileInfo(e.FILE).isFile();
    for (QWidget* w : std::initializer_list<QWidget*>{introLabel_, introFile_, introBrowse_})
        shown.insert(w);
    introFile_->setText(FileName(e.FILE));
    if (!hasFile)
        shown.insert(introNew_);
    if (hasFile) {
        shown.insert(introEdit_);
        shown.insert(introClear_);
    }
    if (hasFile && HasRepeatIntro(e.DEFAULT))
        shown.insert(introRepeat_);
    // The file commands call showFrame() directly, when filling_ is not set, so the box needs its
    // own blocker to keep setChecked() from writing to the entry.
    const QSignalBlocker block(introRepeat_);
    introRepeat_->setChecked(e.RepeatIntro);
}

// Stores the chosen condition at once; the position is the stored code. The list is rebuilt
// afterwards.
void SectionPanel::storeInactive(int position)
{
    if (position < 0 || editing_.current() < 1)
        return;
    editing_.currentEntry().INACT = qint16(position);
    mirror(true);
    // OK is looked up by its object name, so renaming "Command3" would silently leave the focus on
    // the combo.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("Command3")))
        ok->setFocus();
}

// Writes to the working value that showFrame() reads through the same workPicOf(). It reaches the
// file only when applyWorkingValues() is called before saving.
void SectionPanel::storePictureWidth(int position)
{
    if (editing_.current() < 1)
        return;
    if (qint16* width = editing_.workPicOf(editing_.currentEntry().DEFAULT))
        *width = qint16(position);
}

// Asks only when something has changed, but writes the file in either case. The panel closes only
// after a successful save; a refusal or an error leaves it open with the edits intact.
void SectionPanel::okCommand()
{
    if (editing_.HasChanged() &&
        desktop_.message(this, ask("Replace control file with changes?"), ask("Are you sure?"), 4,
                         32) != MessageBoxAnswer::Yes)
        return;
    // The picture widths and maps per page are still outside list_data_ and would be missing from
    // the file without this step.
    editing_.applyWorkingValues();
    QString error;
    if (!SaveAppendixConfig(setup_.workingFile, list_data_, &error)) {
        desktop_.message(this, error, ask("Section Control File"), 0, 48);
        return;
    }
    accept();
}

// Writes nothing, so the working file stays as it was last saved. Any answer other than Yes
// returns to the panel.
void SectionPanel::cancelCommand()
{
    if (editing_.HasChanged() &&
        desktop_.message(this, ask("Reinstate previous control file and ignore changes?"),
                         ask("Are you sure?"), 4, 32) != MessageBoxAnswer::Yes)
        return;
    QDialog::reject();
}

// Lets the user pick a named set, checks that it can be read and makes it the working control
// file. It needs no panel, so setup.tr must be set by the caller; the constructor's fallback does
// not apply here. The result is empty when the user cancels, without a message, or after a failure
// that has been reported.
std::optional<SectionList> RetrieveSectionSet(const SectionPanelSetup& setup,
                                              DesktopServices& desktop, QWidget* owner)
{
    const auto ask = [&](const char* text) { return setup.tr(QLatin1String(text)); };
    FileDialogRequest request;
    request.title = ask("Select Section Control File");
    request.filter = ask("Section Control Files (*.con)|*.con");
    request.startFolder = setup.customSectionsFolder;
    request.makeStartFolder = true;
    const QString path = desktop.fileDialog(owner, request);
    if (path.isEmpty())
        return std::nullopt;
    // The set is read into a separate object, so a file that cannot be read leaves the caller's
    // data as it was.
    SectionList chosen;
    const SectionFileOutcome read = LoadAppendixConfig(path, chosen, QString(), setup.tr);
    QString error = read.error;
    // The save runs only after a good read, so a bad file does not replace the working one. A
    // failed save puts its own text into error, and one message below covers both failures.
    if (read.ok && SaveAppendixConfig(setup.workingFile, chosen, &error)) {
        desktop.message(owner,
                        ask("Section control file ") + u'"' + FileName(path) + u'"' + u' ' +
                            ask("has been applied."),
                        ask("Section Control Retrieved"), 0, 64);
        return chosen;
    }
    desktop.message(owner, error, ask("Section Control File"), 0, 48);
    return std::nullopt;
}

// The whole panel is disabled while the dialog is open, so no edit can be made to a set about to
// be replaced.
void SectionPanel::retrieveCommand()
{
    setEnabled(false);
    if (std::optional<SectionList> chosen = RetrieveSectionSet(setup_, desktop_, this)) {
        list_data_ = std::move(*chosen);
        // The order matters: editing_ is loaded from the new set, and mirror() then draws from
        // editing_. On return the working file already holds this set.
        editing_.load();
        combo11_->setCurrentIndex(std::clamp<int>(list_data_.MapsPerPage, 1, 2) - 1);
        mirror(true);
    }
    setEnabled(true);
}

// Saves a copy under another name. The panel stays open, and neither the working file nor the
// edits in progress are touched.
void SectionPanel::saveCommand()
{
    setEnabled(false);
    FileDialogRequest request;
    request.save = true;
    request.title = ask("Save Section Control File As") + QStringLiteral("...");
    request.filter = ask("Section Control Files (*.con)|*.con");
    request.startFolder = setup_.customSectionsFolder;
    request.makeStartFolder = true;
    const QString chosen = desktop_.fileDialog(this, request);
    if (!chosen.isEmpty()) {
        // The named set holds what the panel shows, the picture widths and maps per page too.
        SectionList named = list_data_;
        // A second editor works on the copy, so applying the working values changes named and
        // leaves list_data_ as it is. OK and Cancel then behave as if nothing had been saved here.
        SectionEditing copy(named, setup_.names);
        copy.workPlacePic = editing_.workPlacePic;
        copy.workNamePic = editing_.workNamePic;
        copy.workOccPic = editing_.workOccPic;
        copy.workMapsPage = editing_.workMapsPage;
        copy.applyWorkingValues();
        // The path may differ from the one chosen, so the message names the file by this path.
        const QString path = NamedSetPath(chosen);
        QString error;
        if (SaveAppendixConfig(path, named, &error))
            desktop_.message(this,
                             ask("Section control saved as ") + u'"' + FileName(path) + u'"' + u'.',
                             ask("Section Control Saved"), 0, 64);
        else
            desktop_.message(this, error, ask("Section Control File"), 0, 48);
    }
    setEnabled(true);
}

// A new, empty section file named after the entry's title, with the lowest free number; empty
// when it could not be made (the user is told).
QString SectionPanel::makeNewSectionFile()
{
    // The shown title is used rather than TITLE, because text1_ also holds the default title of a
    // standard section that gets an introduction.
    const QString path =
        NewSectionFilePath(setup_.customSectionsFolder, text1_->text(), ask("Genealogy Report"));
    if (CreateEmptyFile(path))
        return path;
    desktop_.message(this, ask("The file could not be created: ") + path,
                     ask("Section Control File"), 0, 48);
    return {};
}

// The current entry's file chosen in the open dialog; false when none was chosen.
bool SectionPanel::chooseSectionFile()
{
    FileDialogRequest request;
    request.title = ask("Select Custom Section File");
    request.filter = ask("Custom Section Files (*.txt)|*.txt");
    request.startFolder = setup_.customSectionsFolder;
    request.defaultFile = editing_.currentEntry().FILE;
    const QString path = desktop_.fileDialog(this, request);
    // A name typed for a file that does not exist is treated like a cancelled dialog, and the
    // entry keeps its previous file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    editing_.currentEntry().FILE = path;
    return true;
}

// Serves both the Create and the Edit button and decides by the entry itself: an empty FILE is
// given a new file first, and then the file is opened in both cases.
void SectionPanel::fileButtonCommand()
{
    SectionEntry& e = editing_.currentEntry();
    if (e.FILE.isEmpty()) {
        const QString path = makeNewSectionFile();
        if (path.isEmpty())
            return;
        e.FILE = path;
    }
    desktop_.openFile(e.FILE);
    // The frame is redrawn so that the file name appears and Edit takes the place of Create.
    showFrame();
}

void SectionPanel::openExistingFile()
{
    if (chooseSectionFile())
        showFrame();
}

// Makes a new file even if the entry already names one, since the button is also shown when the
// named file no longer exists. The old path is replaced only once the new file has been created.
void SectionPanel::introNewCommand()
{
    const QString path = makeNewSectionFile();
    if (path.isEmpty())
        return;
    editing_.currentEntry().FILE = path;
    desktop_.openFile(path);
    showFrame();
}

void SectionPanel::introBrowseCommand()
{
    if (chooseSectionFile())
        showFrame();
}

void SectionPanel::introEditCommand()
{
    desktop_.openFile(editing_.currentEntry().FILE);
    // Redrawing checks again whether the file exists, which decides between the New and Edit
    // buttons.
    showFrame();
}

// Removes only the link from the entry; the text file stays on disk and can be chosen again with
// Browse.
void SectionPanel::introClearCommand()
{
    SectionEntry& e = editing_.currentEntry();
    e.FILE.clear();
    // The box is hidden once there is no file, so a repeat setting left on could no longer be seen
    // or cleared.
    e.RepeatIntro = false;
    showFrame();
}

// Opens the user's copy of the introduction template. The button is off meanwhile, so each way out
// has to enable it again.
void SectionPanel::introTemplateEdit()
{
    editTemplate_->setEnabled(false);
    const TemplateCopy copy = UserIntroTemplate(setup_.customFilesFolder, setup_.installedTemplates,
                                                setup_.introFileName);
    if (copy.path.isEmpty()) {
        desktop_.message(this,
                         ask("The introduction template could not be copied: ") +
                             QDir(setup_.installedTemplates).filePath(setup_.introFileName),
                         ask("Reset Introduction Texts"), 0, 48);
        editTemplate_->setEnabled(true);
        return;
    }
    // A copy made just now can be reset, so the button appears without redrawing the whole frame.
    if (copy.made)
        resetTemplate_->show();
    desktop_.openFile(copy.path);
    editTemplate_->setEnabled(true);
}

void SectionPanel::introTemplateReset()
{
    if (desktop_.message(this, ask("Are you sure?"), ask("Reset Introduction Texts"), 4, 32) !=
        MessageBoxAnswer::Yes)
        return;
    // The button is hidden only when the copy was really removed; after a failure it stays for
    // another try.
    if (RemoveUserIntroTemplate(setup_.customFilesFolder, setup_.introFileName))
        resetTemplate_->hide();
}

void SectionPanel::openDescriptorFile()
{
    const QString path =
        DescriptorFilePath(setup_.customFilesFolder, editing_.currentEntry().DEFAULT, true);
    // An empty path means there is no file to open, and the click then does nothing.
    if (!path.isEmpty())
        desktop_.openFile(path);
}

// Adds entries to the descriptions file of the current section for the items supplied by the setup
// callback, then reports the outcome.
void SectionPanel::addBlankEntries()
{
    const qint16 code = editing_.currentEntry().DEFAULT;
    const DescriptorKind* kind = DescriptorKindOf(code);
    // Does nothing for a section without descriptions or when no item source was supplied. This
    // test comes before the panel is disabled, so leaving here cannot lock it.
    if (!kind || !setup_.descriptorItems)
        return;
    setEnabled(false);
    const QString path = DescriptorFilePath(setup_.customFilesFolder, code, false);
    const BlankEntriesOutcome out =
        AddBlankEntries(path, code, setup_.descriptorItems(code), setup_.upper);
    // An empty error text is the sign of success; the two outcomes differ in text and in the last
    // message argument.
    if (!out.error.isEmpty())
        desktop_.message(this, out.error, ask("Descriptions File Complete"), 0, 48);
    else
        desktop_.message(this, BlankEntriesMessage(out, code, setup_.tr),
                         ask("Descriptions File Complete"), 0, 64);
    setEnabled(true);
}

} // namespace rw
