/*
 * Edits the title, text and notes of a private source. loadRecord settles row_, the source row
 * which the notes and the save both work on. The two texts stay in their boxes and the notes list
 * in notes_ until saveRecord writes all three together and takes the identifier it gets back as
 * the dialog's value.
 */
#include "ui/weave/sources/PrivateSourceDialog.h"

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "edit/SourceEdits.h"
#include "store/RefLists.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "weave/EditorContext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

// The caption is chosen while sourceId still holds its text: the base is built before the members,
// and only then is the string moved into entryId_.
PrivateSourceDialog::PrivateSourceDialog(const EditorWindows& windows, QWidget* mainWindow,
                                         EditScope* parentScope, QString sourceId, QWidget* parent)
    : RecordDialog(
          QStringLiteral("AddPrivSource"), windows, mainWindow, parentScope,
          EditorGui(windows, sourceId.isEmpty() ? "New Private Source" : "Edit Private Source"),
          parent),
      entryId_(std::move(sourceId)), value_(entryId_)
{
    build();
}

PrivateSourceDialog::~PrivateSourceDialog() = default;

void PrivateSourceDialog::build()
{
    auto* frame = new QGroupBox(gui("Source"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inside = new QVBoxLayout(frame);
    auto box = [&](int labelIndex, const char* label, const char* name) {
        auto* l = new QLabel(gui(label), frame);
        nameControl(l, QStringLiteral("Label1"), labelIndex);
        auto* edit = new QPlainTextEdit(frame);
        edit->setObjectName(QString::fromLatin1(name));
        // The Tab key goes on to the next control instead of typing a tab into the text.
        edit->setTabChangesFocus(true);
        inside->addWidget(l);
        inside->addWidget(edit, 1);
        return edit;
    };
    description_ = box(0, "Description:", "RichTextBox2");
    text_ = box(3, "Text:", "RichTextBox1");

    auto* side = new QVBoxLayout;
    const SideButton notes =
        AddSideButton(*side, this, 0, 0, gui("Notes"), style()->standardIcon(QStyle::SP_FileIcon),
                      windows_.dialogs && windows_.dialogs->notes);
    connect(notes.button, &QPushButton::clicked, this, [this] { openNotes(); });
    notesMarker_ = notes.marker;

    LayOutRecordDialog(*this, frame, side, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({600, 420});
}

void PrivateSourceDialog::loadRecord()
{
    RecordStore& store = windows_.editor.store;
    // A new source gets its row at load, not at OK, because notes may be opened before OK and need
    // the row for their owner key.
    const Row found = store.GetSTableInd(entryId_);
    // An identifier the index does not know is edited as a new private source, never row 0.
    row_ = !entryId_.isEmpty() && store.active().SourceRecords.holds(found) ? found
                                                                            : NewSourceRow(store);
    // Read only after a new row may have been added, so the reference is to the table as it now
    // stands.
    const SourceRecord& source = store.active().SourceRecords[row_];
    description_->setPlainText(source.Title.toString());
    text_->setPlainText(source.Text.toString());
    notes_ = source.NoteRows.toString();
    notesMarker_->setVisible(!notes_.isEmpty());
}

// The button was set up with the same condition; without a notes dialog nothing happens. For row
// 12 the owner key is "T12". The list answered is kept in notes_ and reaches the source with
// saveRecord.
void PrivateSourceDialog::openNotes()
{
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    notes_ = windows_.dialogs->notes(*this, scope(), notes_,
                                     QStringLiteral("T") + QString::number(row_));
    notesMarker_->setVisible(!notes_.isEmpty());
    continueCascade();
}

bool PrivateSourceDialog::saveRecord()
{
    RecordEditing edits(windows_.editor.store, windows_.editor.project);
    // Until this point a new source's value is the empty identifier it was opened with, which the
    // opener reads as no source.
    value_ =
        SavePrivateSource(edits, row_, {description_->toPlainText(), text_->toPlainText(), notes_})
            .id;
    return true;
}

} // namespace rw
