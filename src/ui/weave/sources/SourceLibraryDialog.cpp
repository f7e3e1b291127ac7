/*
 * Adapts the general library dialog to shared sources. SourceLook turns the pick mode into the
 * texts, colour and permissions the base class is built with; after that the base reaches this
 * class through the overridden hooks. Both record hooks run a SourceEditorDialog as a child inside
 * this dialog's edit scope, so undoing that scope covers the child's edits too. The last source
 * chosen is kept in the editor context, from where it supplies the default choice of a later
 * dialog.
 */
#include "ui/weave/sources/SourceLibraryDialog.h"

#include "core/RunContext.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/sources/SourceEditorDialog.h"
#include "weave/EditorContext.h"
#include "weave/ReferenceList.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace rw {

namespace {

LibraryLook SourceLook(const EditorWindows& windows, SourcePick mode)
{
    const auto gui = [&windows](const char* english) { return EditorGui(windows, english); };
    const bool library = mode == SourcePick::Library;
    LibraryLook look;
    look.name = QStringLiteral("AllSource");
    look.stackWord = library ? gui("Source") : gui("Select Source");
    look.captionTitle = library ? gui("Sources") : gui("Select Source");
    look.frameTitle = library ? gui("Source Library") : gui("Select Source...");
    look.usedHeading = "Cited";
    look.helpContext = SourceLibraryDialog::HelpContext;
    look.colour = &ColourScheme::SourceColor;
    look.referenceKind = ReferenceTarget::Source;
    look.changeKind = ChangeKind::Sources;
    look.libraryMode = library;
    // An association picks among the sources that exist, so its dialog offers no creation; the
    // library and the citation picker do.
    look.canCreate = mode != SourcePick::Association;
    return look;
}

} // namespace

SourceLibraryDialog::SourceLibraryDialog(const EditorWindows& windows, QWidget* mainWindow,
                                         EditScope* parentScope, SourcePick mode, QString chosenId,
                                         QWidget* parent)
    : LibraryDialog(windows, mainWindow, parentScope, LibraryKind::Sources,
                    SourceLook(windows, mode), std::move(chosenId), parent)
{
    web_ = new QPushButton(gui("WWW"), frame());
    web_->setObjectName(QStringLiteral("cmdWeb"));
    web_->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    // Hidden until highlightChanged finds a link on the highlighted line.
    web_->setVisible(false);
    buttonRow()->addWidget(web_);
    connect(web_, &QPushButton::clicked, this, [this] {
        // A negative line means that nothing is highlighted, so there is no link to look up.
        if (highlighted() >= 0)
            OpenRecordLink(windows_, this, library().link(highlighted()));
    });
    connect(&grid(), &QTableView::clicked, this, [this](const QModelIndex& at) {
        // Shift with the click opens the title's web address.
        if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier)
            OpenRecordLink(windows_, this, library().link(at.row()));
    });
}

QString SourceLibraryDialog::defaultChoice() const
{
    return windows_.editor.LastChosenSourceId;
}

void SourceLibraryDialog::chosen(const QString& id)
{
    // An empty answer leaves the earlier choice in place as the next default.
    if (!id.isEmpty())
        windows_.editor.LastChosenSourceId = id;
}

Row SourceLibraryDialog::createRecord()
{
    SourceEditorDialog editor(windows_, mainWindow(), &scope(), QString(), this);
    showChild(editor);
    // The editor was given an empty identifier and hands it back after Cancel, so an empty value
    // means that no source was made; 0 then stands for no row.
    return editor.dialogValue().isEmpty() ? 0 : editor.sourceRow();
}

void SourceLibraryDialog::changeRecord(const QString& id)
{
    SourceEditorDialog editor(windows_, mainWindow(), &scope(), id, this);
    showChild(editor);
}

void SourceLibraryDialog::highlightChanged(int line)
{
    // The sign is tested first, so link() is not asked about a negative line.
    const bool link = line >= 0 && !library().link(line).isEmpty();
    web_->setVisible(link);
    QPalette colours = grid().palette();
    colours.setColor(QPalette::Highlight, LinkSelectionColour(link));
    // Highlighted text takes the ordinary text colour, so the palette marks the selection by its
    // background alone.
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    grid().setPalette(colours);
}

} // namespace rw
