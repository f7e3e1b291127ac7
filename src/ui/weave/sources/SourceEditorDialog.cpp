/*
 * Edits a source through a working copy, work_, beside the text controls. fill loads both from the
 * record; notes, media, repository citation and DATA part are then changed in work_ by their child
 * dialogs, while typed text stays in the controls until saveRecord joins the two. row_ is set by
 * loadRecord and must be known before a child dialog is given an owner key. After a child dialog
 * closes, the part of the display it affects is refreshed and continueCascade comes last.
 */
#include "ui/weave/sources/SourceEditorDialog.h"

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/sources/SourceDataDialog.h"
#include "weave/EditorContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

namespace {

// The values index longBoxes_ and the tables in build. Title and publication also index links_,
// but links_[2] belongs to the repository field, not to the author, so code that goes from a box
// to its link must leave AuthorBox out.
enum LongBox { TitleBox = 0, PublicationBox = 1, AuthorBox = 2 };

} // namespace

// The heading can still test sourceId because the base class is initialised before the members,
// and so before the move. value_ copies entryId_, as the parameter is empty by then; this needs
// entryId_ to be declared before value_.
SourceEditorDialog::SourceEditorDialog(const EditorWindows& windows, QWidget* mainWindow,
                                       EditScope* parentScope, QString sourceId, QWidget* parent)
    : RecordDialog(QStringLiteral("AddSource"), windows, mainWindow, parentScope,
                   EditorGui(windows, sourceId.isEmpty() ? "New" : "Edit"), parent),
      entryId_(std::move(sourceId)), value_(entryId_)
{
    build();
}

SourceEditorDialog::~SourceEditorDialog() = default;

// The key under which notes and media know this source: row 12 gives "T12". It is meaningful once
// loadRecord has set row_.
QString SourceEditorDialog::ownerKey() const
{
    return QStringLiteral("T") + QString::number(row_);
}

// Builds the fields in grid rows 0 to 5, the side column and the connections. Buttons whose opener
// is not registered are disabled, and the handlers test the opener again because an edit can also
// be asked for from a text box.
void SourceEditorDialog::build()
{
    DisplayContext& d = windows_.editor.display;
    const RecordDialogOpeners* openers = windows_.dialogs;
    auto* frame = new QGroupBox(gui("Source"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fields = new QGridLayout(frame);
    const QIcon editIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    const QIcon webIcon = style()->standardIcon(QStyle::SP_DriveNetIcon);

    auto label = [&](int index, const char* text) {
        auto* l = new QLabel(gui(text), frame);
        nameControl(l, QStringLiteral("Label1"), index);
        return l;
    };
    // Starts hidden; the WebLinkField given the button looks after it from then on.
    auto webButton = [&](int index) {
        auto* b = new QPushButton(gui("WWW"), frame);
        nameControl(b, QStringLiteral("cmdWeb"), index);
        b->setIcon(webIcon);
        b->setVisible(false);
        return b;
    };
    // These tables run in step, one entry for each LongBox value. Publication, box 1, is Text1(2)
    // with Label1(2) and Command4(3) in grid row 2. Grid row 1 is left free for the abbreviation,
    // which is Text1(1).
    const int boxIndex[] = {0, 2, 3};   // Text1(0) title, (2) publication, (3) author
    const int labelIndex[] = {0, 2, 4}; // their labels
    const char* labels[] = {"Title:", "Publication:", "Author:"};
    const int editIndex[] = {2, 3, 4}; // their Edit buttons
    const int gridRow[] = {0, 2, 3};
    QWidget* titleRowEnd = nullptr;
    for (int box = TitleBox; box <= AuthorBox; ++box) {
        auto* edit = new LongTextBox(d, elementName(QStringLiteral("Text1"), boxIndex[box]), frame);
        longBoxes_[size_t(box)] = edit;
        fields->addWidget(label(labelIndex[box], labels[box]), gridRow[box], 0);
        fields->addWidget(edit, gridRow[box], 1);
        auto* button =
            RecordButton(frame, QStringLiteral("Command4"), editIndex[box], gui("Edit"), editIcon);
        button->setEnabled(openers && openers->longText);
        fields->addWidget(button, gridRow[box], 4);
        connect(button, &QPushButton::clicked, this, [this, box] { editLongText(box); });
        connect(edit, &LongTextBox::editRequested, this, [this, box] { editLongText(box); });
        // The author has no web link, hence no button and no WebLinkField.
        if (box != AuthorBox) {
            QPushButton* web = webButton(box == TitleBox ? 0 : 1);
            fields->addWidget(web, gridRow[box], 3);
            if (box == TitleBox)
                titleRowEnd = web;
            links_[size_t(box)] = new WebLinkField(d, *edit, *web);
            links_[size_t(box)]->openOnShiftClick(
                [this](const QString& link) { OpenRecordLink(windows_, this, link); });
            connect(web, &QPushButton::clicked, this,
                    [this, box] { OpenRecordLink(windows_, this, links_[size_t(box)]->link()); });
        }
    }
    abbreviation_ = new QLineEdit(frame);
    nameControl(abbreviation_, QStringLiteral("Text1"), 1);
    fields->addWidget(label(1, "Abbreviation:"), 1, 0);
    fields->addWidget(abbreviation_, 1, 1, 1, 4);
    // Qt's tab order follows creation, and the publication and author boxes were made before the
    // abbreviation. Putting it after the last control of the title row restores the order seen on
    // screen.
    setTabOrder(titleRowEnd, abbreviation_); // Tab goes down the rows

    text_ = new QPlainTextEdit(frame);
    text_->setObjectName(QStringLiteral("RichTextBox1"));
    // Tab leaves the box instead of typing a tab character into the text.
    text_->setTabChangesFocus(true);
    fields->addWidget(label(3, "Text:"), 4, 0, Qt::AlignTop);
    fields->addWidget(text_, 4, 1, 1, 6);

    repository_ = new QLineEdit(frame);
    nameControl(repository_, QStringLiteral("Text1"), 4);
    repository_->setReadOnly(true);
    fields->addWidget(label(5, "Repository Citation:"), 5, 0);
    fields->addWidget(repository_, 5, 1, 1, 2);
    QPushButton* repoWeb = webButton(2);
    fields->addWidget(repoWeb, 5, 3);
    links_[2] = new WebLinkField(d, *repository_, *repoWeb);
    connect(repoWeb, &QPushButton::clicked, this,
            [this] { OpenRecordLink(windows_, this, links_[2]->link()); });
    // The array order (edit, remove, add) is what showRepositoryCitation relies on; index is just
    // the number in the control's name. Add has number 5 because 2 to 4 are the Edit buttons of
    // the long boxes.
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
    } repoButtons[] = {{0, "Edit Repository Citation", QStyle::SP_FileDialogDetailedView},
                       {1, "Remove Repository Citation", QStyle::SP_TrashIcon},
                       {5, "Add Repository Citation", QStyle::SP_FileDialogNewFolder}};
    for (size_t i = 0; i < 3; ++i) {
        repoButtons_[i] =
            RecordButton(frame, QStringLiteral("Command4"), repoButtons[i].index,
                         gui(repoButtons[i].tip), style()->standardIcon(repoButtons[i].icon));
        fields->addWidget(repoButtons_[i], 5, int(4 + i));
    }
    // Remove stays enabled without an opener, since it opens no dialog.
    repoButtons_[0]->setEnabled(openers && openers->repositoryCitation);
    repoButtons_[2]->setEnabled(openers && openers->repositoryCitation);
    connect(repoButtons_[0], &QPushButton::clicked, this,
            [this] { editRepositoryCitation(false); });
    connect(repoButtons_[1], &QPushButton::clicked, this, [this] { removeRepositoryCitation(); });
    connect(repoButtons_[2], &QPushButton::clicked, this, [this] { editRepositoryCitation(true); });
    fields->setColumnStretch(1, 1);

    // Beside the frame: the record's notes, media and DATA part, and its last change.
    auto* side = new QVBoxLayout;
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
        bool available;
    } sideButtons[] = {{0, "Notes", QStyle::SP_FileIcon, openers && openers->notes},
                       {2, "Media", QStyle::SP_DirIcon, openers && openers->media},
                       {1, "Events Recorded", QStyle::SP_FileDialogListView, true}};
    // Button and marker numbers differ: Media is button 2 with marker 1, Events Recorded is button
    // 1 with marker 2. showMarkers goes by the marker numbers.
    const int markerOf[] = {0, 1, 2}; // Shape1(0) notes, (1) media, (2) DATA part
    for (size_t i = 0; i < 3; ++i) {
        const SideButton button =
            AddSideButton(*side, this, sideButtons[i].index, markerOf[i], gui(sideButtons[i].tip),
                          style()->standardIcon(sideButtons[i].icon), sideButtons[i].available);
        markers_[size_t(markerOf[i])] = button.marker;
        // Copied so that the lambda holds a value; the table is gone once build returns.
        const int index = sideButtons[i].index;
        connect(button.button, &QPushButton::clicked, this, [this, index] {
            if (index == 0)
                openNotes();
            else if (index == 2)
                openMedia();
            else
                openData();
        });
    }
    change_ = MakeChangeFrame(this, gui("Last Change..."), gui("Last Change"));
    change_.button->setEnabled(openers && openers->lastChange);
    connect(change_.button, &QPushButton::clicked, this, [this] { openChange(); });
    side->addWidget(change_.frame);

    LayOutRecordDialog(*this, frame, side, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({760, 520});
}

// An empty id, or one that leads to no held record, gets a row from NewSourceRow. Either way row_
// then names a record that fill can read like an existing one.
void SourceEditorDialog::loadRecord()
{
    RecordStore& store = windows_.editor.store;
    const Row found = store.GetSTableInd(entryId_);
    row_ = entryId_.isEmpty() || !store.active().SourceRecords.holds(found) ? NewSourceRow(store)
                                                                            : found;
    fill();
}

// Copies the stored record into work_ and the controls. The links are checked last because their
// fields, the repository's among them, must already hold their text.
void SourceEditorDialog::fill()
{
    const SourceRecord& source = windows_.editor.store.active().SourceRecords[row_];
    work_ = SourceFieldsOf(source);
    changeRow_ = source.ChanRow;
    longBoxes_[TitleBox]->setHeldText(work_.title);
    longBoxes_[PublicationBox]->setHeldText(work_.publication);
    longBoxes_[AuthorBox]->setHeldText(work_.author);
    abbreviation_->setText(work_.abbreviation);
    text_->setPlainText(work_.text);
    showRepositoryCitation();
    showChange();
    showMarkers();
    for (WebLinkField* link : links_)
        link->check();
}

// Shows the repository's name, reached from the citation row through the repository id it holds. A
// citation whose repository is not found leaves the field empty but still counts as cited, so it
// can be edited or removed. Edit and Remove show with a citation, Add without one.
void SourceEditorDialog::showRepositoryCitation()
{
    const RecordStore& store = windows_.editor.store;
    const SlotTables& t = store.active();
    const bool cited = t.RepoCiteRecords.holds(work_.repoCiteRow);
    QString name;
    if (cited) {
        const Row repo = store.GetRTableInd(t.RepoCiteRecords[work_.repoCiteRow].RepoId.view());
        if (t.RepoRecords.holds(repo))
            name = t.RepoRecords[repo].Name.toString();
    }
    repository_->setText(name);
    repoButtons_[0]->setVisible(cited);
    repoButtons_[1]->setVisible(cited);
    repoButtons_[2]->setVisible(!cited);
}

void SourceEditorDialog::showChange()
{
    change_.show(windows_.editor.store.active(), changeRow_);
}

// The DATA marker goes by the row alone: a part left empty is answered as 0 and so shows none.
void SourceEditorDialog::showMarkers()
{
    markers_[0]->setVisible(!work_.noteRows.isEmpty());
    markers_[1]->setVisible(!work_.mediaRows.isEmpty());
    markers_[2]->setVisible(work_.dataRow > 0);
}

// The long-text dialog starts from the box's present value, not from work_, so text typed since
// loading is kept.
void SourceEditorDialog::editLongText(int box)
{
    if (!windows_.dialogs || !windows_.dialogs->longText)
        return;
    LongTextBox* edit = longBoxes_[size_t(box)];
    edit->setHeldText(windows_.dialogs->longText(*this, scope(), edit->value()));
    // For the author, box 2 would reach the repository's link.
    if (box != AuthorBox)
        links_[size_t(box)]->check();
    continueCascade();
}

// Row 0 asks for a new citation. The answer replaces the row in work_ and the source record itself
// is left alone until OK.
void SourceEditorDialog::editRepositoryCitation(bool add)
{
    if (!windows_.dialogs || !windows_.dialogs->repositoryCitation)
        return;
    work_.repoCiteRow =
        windows_.dialogs->repositoryCitation(*this, scope(), add ? 0 : work_.repoCiteRow, row_);
    showRepositoryCitation();
    links_[2]->check();
    continueCascade();
}

// Drops the reference in work_ only; the citation record is not touched here. No child dialog was
// shown, so there is no cascade to continue.
void SourceEditorDialog::removeRepositoryCitation()
{
    work_.repoCiteRow = 0;
    showRepositoryCitation();
    links_[2]->check();
}

void SourceEditorDialog::openNotes()
{
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    work_.noteRows = windows_.dialogs->notes(*this, scope(), work_.noteRows, ownerKey());
    showMarkers();
    continueCascade();
}

void SourceEditorDialog::openMedia()
{
    if (!windows_.dialogs || !windows_.dialogs->media)
        return;
    work_.mediaRows = windows_.dialogs->media(*this, scope(), work_.mediaRows, ownerKey());
    showMarkers();
    continueCascade();
}

// The answer is taken without asking whether the dialog was accepted, because a cancelled one
// answers the row it was given. 0 after OK means that the part was left empty, and the source then
// has none.
void SourceEditorDialog::openData()
{
    SourceDataDialog data(windows_, mainWindow(), &scope(), row_, work_.dataRow, this);
    showChild(data);
    work_.dataRow = data.dialogValue();
    showMarkers();
    continueCascade();
}

// Keeps the answer in changeRow_ rather than in work_, since saveRecord hands it on separately.
void SourceEditorDialog::openChange()
{
    if (!windows_.dialogs || !windows_.dialogs->lastChange)
        return;
    changeRow_ = windows_.dialogs->lastChange(*this, scope(), SourceRecord::Letter, row_);
    showChange();
    continueCascade();
}

// Starts from work_ for the lists and rows, then takes the texts from the controls, as the texts
// in work_ are still those loaded by fill.
bool SourceEditorDialog::saveRecord()
{
    SourceFields fields = work_;
    fields.title = longBoxes_[TitleBox]->value();
    fields.publication = longBoxes_[PublicationBox]->value();
    fields.author = longBoxes_[AuthorBox]->value();
    fields.abbreviation = abbreviation_->text();
    fields.text = text_->toPlainText();
    RecordEditing edits(windows_.editor.store, windows_.editor.project);
    const SourceRecord& stored = windows_.editor.store.active().SourceRecords[row_];
    // The change row is handed on only when the stored source has none yet: with ChanRow 0 and
    // changeRow_ 9 SaveSource gets 9, with ChanRow 4 it gets 0. It is worked out before the save,
    // which may alter the record that stored refers to.
    const qint32 madeChange = stored.ChanRow == 0 ? changeRow_ : 0;
    value_ = SaveSource(edits, row_, fields, madeChange).id;
    return true;
}

// Goes back to the id given at the start, which is empty for a new source.
void SourceEditorDialog::restoreValue()
{
    value_ = entryId_;
}

} // namespace rw
