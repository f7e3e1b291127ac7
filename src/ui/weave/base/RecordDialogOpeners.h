// RecordDialogOpeners: the record dialogs that other record dialogs open, each registered by the
// dialog's own code, so that a dialog reaches the notes, media, repository citation or change
// record of its record without knowing those dialogs. A dialog whose child is not registered
// disables the button that would open it. Every opener shows its dialog with parent.showChild()
// (the caller goes on with the cascade once it has taken the result) and nests its changes in
// `scope`: Cancel of the parent undoes what a confirmed child wrote.
#pragma once

#include "store/Records.h"

#include <QString>

#include <functional>
#include <optional>

namespace rw {

class EditScope;
class StackedDialog;

struct RecordDialogOpeners {
    // A list of rows of a record (notes, media) edited for the owner ("T12", "B3"): the list to
    // keep, or the list given when cancelled.
    using ListOpener = std::function<QString(StackedDialog& parent, EditScope& scope,
                                             const QString& list, const QString& ownerKey)>;
    // One record of a table edited or made: its row, 0 for none.
    using RowOpener =
        std::function<Row(StackedDialog& parent, EditScope& scope, Row row, Row owner)>;

    ListOpener notes;
    ListOpener media;
    // The long-text editor: the text edited, or the text given when cancelled.
    std::function<QString(StackedDialog& parent, EditScope& scope, const QString& text)> longText;
    // A source's repository citation (owner: the source row).
    RowOpener repositoryCitation;
    // The change record of a record, named by its table letter ("T" a source, "O" a repository)
    // and row: the record's change record afterwards, 0 for none.
    std::function<Row(StackedDialog& parent, EditScope& scope, char16_t letter, Row owner)>
        lastChange;
    // A repository (owner unused); its back references stay as they are.
    RowOpener repository;
    // A submitter (owner unused): its row after OK, the row given after Cancel. Registered by
    // the submitter dialogs.
    RowOpener submitter;
    // The project's submission record: true when OK changed it. Registered by the submitter
    // dialogs.
    std::function<bool(StackedDialog& parent, EditScope& scope)> submission;
    // The records that refer to a note, source, repository, submitter, media entry or place
    // (kind: weave/ReferenceList.h's ReferenceTarget), visited: true when one of them became
    // current in the main window (the opener then closes). The records edited from there nest
    // their changes in `scope` when the opener has one.
    std::function<bool(StackedDialog& parent, EditScope* scope, qint16 kind, const QString& title,
                       const QString& id)>
        references;
    // The source library as a picker (the association editor's source): the identifier chosen,
    // nothing when cancelled. Registered by the source dialogs.
    std::function<std::optional<QString>(StackedDialog& parent, EditScope& scope,
                                         const QString& chosenId)>
        pickSource;
    // The note library as a picker: an association's note (choosing only) or the notes dialog's
    // library (choosing, making and editing notes). The identifier chosen, nothing when
    // cancelled. Registered by the note dialogs.
    std::function<std::optional<QString>(StackedDialog& parent, EditScope& scope, bool choosingOnly,
                                         const QString& chosenId)>
        pickNote;
    // The citations of an owner: its new list after OK, nothing after Cancel. kind is the
    // opener's kind (15 for a place's citations). Registered by the citation dialogs.
    std::function<std::optional<QString>(StackedDialog& parent, EditScope& scope, int kind,
                                         const QString& list, const QString& ownerKey)>
        citations;
};

} // namespace rw
