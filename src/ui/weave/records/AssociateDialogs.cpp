/*
 * Edits an individual's associations through a list and through a form for one association, which
 * the list opens to add or change an entry. The form gathers kind, identifier, relationship texts
 * and citation and note lists in its own members and boxes, and hands them to SaveAssociation at
 * OK. The list collects the individuals touched by adding, editing and removing, and passes them
 * to StoreAssociations with the associations held at opening. A kind's position, 0 to 7, indexes
 * the captions, AssocKinds and the choosers alike, so all three must keep one order.
 */
#include "ui/weave/records/AssociateDialogs.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "display/RecordLabels.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/base/RegisteredListDialogs.h"
#include "ui/weave/media/MediaPickers.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "ui/weave/records/SubmitterDialogs.h"
#include "weave/EditorContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rw {

namespace {

// In the order of AssocKinds, because the combo box's index becomes kind_ unchanged: picking "Note
// Record" gives 4 and saves AssocKinds[4]. Positions 0 (the inverse relationship applies) and 7
// (no record to choose) are also tested by number further down.
constexpr const char* KindCaptions[8] = {"Individual", "Family",      "Source Record",
                                         "Repository", "Note Record", "Media Record",
                                         "Submitter",  "Submission"};

} // namespace

AssocDialog::AssocDialog(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                         Row owner, Row assocRow, AssocDialogHooks hooks, EditScope* parentScope,
                         QWidget* parent)
    : RecordDialog(QStringLiteral("AssocForm"), windows, mainWindow, parentScope,
                   EditorGui(windows, assocRow ? "Edit" : "New"), parent),
      edits_(edits), owner_(owner), assocRow_(assocRow), hooks_(std::move(hooks))
{
    // Both come before any widget: the list buttons are enabled by whether their hook is set, and
    // relayout does the same for Find.
    useRegisteredDialogs();
    useEditorChoosers();
    RecordStore& store = edits_.store();
    const SlotTables& t = store.active();
    auto* frame = new QGroupBox(
        gui("Associate of") + u' ' + GetName(windows_.editor.display, owner_, IdMode::Never), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    auto* kindLabel = new Label(elementName(QStringLiteral("Label1"), 10), frame);
    kindLabel->setText(gui("Associated with:"));
    kinds_ = new ComboBox(QStringLiteral("Combo2"), frame);
    for (const char* caption : KindCaptions)
        kinds_->addItem(gui(caption));
    recordLabel_ = new Label(elementName(QStringLiteral("Label1"), 1), frame);
    record_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    record_->setReadOnly(true);
    record_->setMinimumWidth(320);
    // The box takes no typing, so using it starts the same search as the Find button.
    ChooseOnUse(*record_, [this] { find(); });
    auto* findButton = new PictureButton(elementName(QStringLiteral("Command1"), 0), frame);
    findButton->setText(gui("Find"));
    findButton->setToolTip(gui("Find"));
    findButton_ = findButton;
    connect(findButton, &QPushButton::clicked, this, [this] { find(); });
    auto* relationLabel = new Label(elementName(QStringLiteral("Label1"), 0), frame);
    relationLabel->setText(gui("Relationship:"));
    relation_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame);
    inverseLabel_ = new Label(elementName(QStringLiteral("Label1"), 2), frame);
    inverseLabel_->setText(gui("Inverse Relationship:"));
    inverse_ = new TextBox(elementName(QStringLiteral("Text1"), 2), frame);
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(kinds_, 1, 0, 1, 2);
    grid->addWidget(recordLabel_, 2, 0);
    grid->addWidget(record_, 3, 0);
    grid->addWidget(findButton, 3, 1);
    grid->addWidget(relationLabel, 4, 0);
    grid->addWidget(relation_, 5, 0, 1, 2);
    grid->addWidget(inverseLabel_, 6, 0);
    grid->addWidget(inverse_, 7, 0, 1, 2);

    // A new association has row 0, which the table does not hold: the boxes stay empty and kind_
    // keeps its default 0, an individual.
    if (t.AssoRecords.holds(assocRow_)) {
        const AssoRecord& asso = t.AssoRecords[assocRow_];
        chosenId_ = asso.AssocId.toString();
        citeRows_ = asso.CiteRows.toString();
        noteRows_ = asso.NoteRows.toString();
        relation_->setText(asso.Relation.toString());
        kind_ = AssocKindIndex(asso.AssocType.view());
        // The inverse is no field of this association. It is looked up from the owner and the
        // associated individual, so the other kinds have none to show.
        if (kind_ == 0)
            inverse_->setText(FindInverse(store, owner_, asso.AssocId.view()).relation);
    }
    kinds_->setCurrentIndex(kind_);
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this](int k) { setKind(k); });

    // Makes a button that sends one of the row lists through its dialog and keeps the list that
    // comes back. The new list stays in this form until saveRecord passes it on.
    const auto listButton = [&](int index, const char* tip, QString& list,
                                const std::function<QString(const QString&)>& open) {
        auto* b = new PictureButton(elementName(QStringLiteral("Command1"), index), this);
        b->setText(gui(tip));
        b->setToolTip(gui(tip));
        b->setEnabled(bool(open));
        // The references outlive this constructor because both arguments are members. The hooks
        // have exactly the parameter's function type; with another type the reference would bind
        // to a temporary that is gone by the time of the click.
        connect(b, &QPushButton::clicked, this, [&list, &open] { list = open(list); });
        return b;
    };
    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 19800);
    bottom->addWidget(listButton(1, "Source Citations", citeRows_, hooks_.citations));
    bottom->addWidget(listButton(2, "Notes", noteRows_, hooks_.notes));
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // Keeps the window at its layout's size hint, so it shrinks and grows as relayout hides and
    // shows rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    paintColours(frame, &ColourScheme::IndiColor);
    relayout();
    showChosen();
}

// The citations and notes dialogs that the editor registered, where the opener gave none. Their
// links name the association's row, or the one a new one will take.
void AssocDialog::useRegisteredDialogs()
{
    // The owner key is computed when a dialog asks for it, from the tables active at that moment,
    // and not once at opening.
    const ListDialogs lists = RegisteredListDialogs(
        windows_, *this,
        [this] { return OwnerKeyFor(edits_.store().active().AssoRecords, assocRow_); }, 5);
    if (!hooks_.notes)
        hooks_.notes = lists.notes;
    if (!hooks_.citations)
        hooks_.citations = lists.citations;
}

// The choosers of the editor for the kinds the opener gave none for: the finder for an
// individual or a family, the source, repository, note, media and submitter record libraries.
void AssocDialog::useEditorChoosers()
{
    // Turns a finder mode into a chooser. The mode is captured by value since the chooser is
    // called long after this function has returned; a cancelled finder gives an empty identifier.
    const auto finder = [this](qint16 mode) {
        return [this, mode](const QString&) {
            const std::optional<FinderChoice> choice =
                FinderDialog::Ask(windows_, mainWindow(), mode, this);
            return choice ? choice->id : QString();
        };
    };
    // Fills a kind only when the opener left it empty, so a chooser that was handed in takes
    // precedence.
    const auto fill = [this](int kind, AssocChooser chooser) {
        if (!hooks_.choose[size_t(kind)])
            hooks_.choose[size_t(kind)] = std::move(chooser);
    };
    fill(0, finder(FinderMode::Associate));
    fill(1, finder(FinderMode::AssociateFamily));
    // Without a registered picker the kind gets no chooser here, and relayout then turns its Find
    // button off. The same goes for notes below.
    if (const RecordDialogOpeners* dialogs = windows_.dialogs; dialogs && dialogs->pickSource)
        fill(2, [this, dialogs](const QString& shown) {
            return dialogs->pickSource(*this, scope(), shown).value_or(QString());
        });
    if (const RecordDialogOpeners* dialogs = windows_.dialogs; dialogs && dialogs->pickNote)
        fill(4, [this, dialogs](const QString& shown) {
            return dialogs->pickNote(*this, scope(), true, shown).value_or(QString());
        });
    fill(3, [this](const QString& shown) {
        RepositoryLibrary library(windows_, mainWindow(), edits_,
                                  RepositoryLibrary::Role::ChooseForAssociation, shown, &scope(),
                                  this);
        showChild(library);
        return library.result();
    });
    fill(6, [this](const QString&) {
        SubmittersDialog list(windows_, mainWindow(), edits_, SubmittersDialog::Mode::Picker,
                              &scope(), this);
        showChild(list);
        return list.result();
    });
    fill(5, [this](const QString&) {
        // Cancel gives the empty text, which keeps the record shown.
        MediaRecordsWindow media(windows_, mainWindow(), this);
        showChild(media);
        return media.dialogValue();
    });
}

// Fits the form to kind_: kind 0 shows the record row and the inverse relationship, kinds 1 to 6
// the record row alone, and kind 7 neither. It changes no stored value, so a hidden inverse text
// is back when the user returns to kind 0.
void AssocDialog::relayout()
{
    recordLabel_->setText(kinds_->itemText(kind_) + u':');
    const bool submission = kind_ == 7;
    for (QWidget* w :
         {static_cast<QWidget*>(recordLabel_), static_cast<QWidget*>(record_), findButton_})
        w->setVisible(!submission);
    inverseLabel_->setVisible(kind_ == 0);
    inverse_->setVisible(kind_ == 0);
    findButton_->setEnabled(bool(hooks_.choose[size_t(kind_)]));
}

// Reached both from the combo box and from callers, and brings the box, the layout and the shown
// record into line with the new kind.
void AssocDialog::setKind(int kind)
{
    if (kind == kind_)
        return;
    // A chosen record never survives a change of kind; the relation texts do.
    kind_ = kind;
    // An identifier belongs to records of one kind; kept, it would be saved under the type of
    // another.
    chosenId_.clear();
    // Moving the box emits its signal, which calls this method again. As kind_ is already set,
    // that inner call returns at once.
    if (kinds_->currentIndex() != kind)
        kinds_->setCurrentIndex(kind);
    relayout();
    showChosen();
}

// Rebuilds the box's text from kind_ and chosenId_, and has to be called after either of them
// changes.
void AssocDialog::showChosen()
{
    if (kind_ == 7) {
        record_->setText(gui("Submission"));
        return;
    }
    if (chosenId_.isEmpty()) {
        record_->clear();
        return;
    }
    // A temporary record with only the type and identifier filled, so that the form and the list
    // take their wording from the same AssociateText.
    AssoRecord shown;
    shown.AssocId = chosenId_;
    shown.AssocType = QString::fromLatin1(AssocKinds[kind_]);
    // With identifier X7 and the label "Will", a note shows as "Will [X7]". If there is no label
    // the text is " [X7]", and the trim below drops the leading blank.
    QString text = AssociateText(windows_.editor.display, shown);
    // An individual or a family shows its identifier in its label; the other kinds get it here.
    if (kind_ >= 2 || text.isEmpty())
        text += QStringLiteral(" [") + chosenId_ + u']';
    record_->setText(text.trimmed());
}

void AssocDialog::find()
{
    // The Find button is already off in these cases, but the method can be called directly and an
    // empty function must not be invoked.
    const AssocChooser& choose = hooks_.choose[size_t(kind_)];
    if (kind_ == 7 || !choose)
        return;
    const QString id = choose(chosenId_);
    if (!id.isEmpty()) { // nothing chosen: the association keeps its record
        chosenId_ = id;
        showChosen();
    }
    // Runs after an empty choice as well as after a real one.
    continueCascade();
}

bool AssocDialog::saveRecord()
{
    AssocFields fields;
    // Only the fields that the current kind uses are passed: a submission has no identifier, and
    // an inverse typed for an individual is dropped if the kind was changed afterwards.
    fields.assocId = kind_ == 7 ? QString() : chosenId_;
    fields.type = QString::fromLatin1(AssocKinds[kind_]);
    fields.relation = relation_->text();
    fields.inverse = kind_ == 0 ? inverse_->text() : QString();
    fields.citeRows = citeRows_;
    fields.noteRows = noteRows_;
    // With assocRow_ 0 this makes a new association. The result is kept because the list reads the
    // row and the touched individuals from it after the form has closed.
    result_ = SaveAssociation(edits_, owner_, assocRow_, fields);
    return true;
}

void AssocDialog::restoreValue()
{
    result_ = {};
}

AssociatesDialog::AssociatesDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   RecordEditing& edits, Row owner, AssociatesHooks hooks,
                                   EditScope* parentScope, QWidget* parent)
    : PartListDialog(QStringLiteral("Associates"), windows, mainWindow, parentScope,
                     EditorGui(windows, "Associate"), 21700, parent),
      edits_(edits), owner_(owner), hooks_(std::move(hooks)),
      held_(HoldAssocs(edits.store(), owner))
{
    build(
        [this] {
            return gui("Associates of") + u' ' +
                   GetName(windows_.editor.display, owner_, IdMode::Never);
        },
        {"Type", "Associate", "Relationship"}, {1, 2}, true, false);
    // The list works on text entries, here row numbers: row 12 becomes "12", and the overrides
    // below turn it back with toInt.
    QStringList entries;
    for (Row r : held_.rows)
        entries << QString::number(r);
    setEntries(entries);
}

QStringList AssociatesDialog::rowCells(const QString& entry) const
{
    const RecordTable<AssoRecord>& table = edits_.store().active().AssoRecords;
    const Row r = entry.toInt();
    if (!table.holds(r))
        return {};
    const AssoRecord& asso = table[r];
    return {asso.AssocType.toString(), AssociateText(windows_.editor.display, asso),
            asso.Relation.toString()};
}

// Merges the touched individuals without duplicates, since several edits may reach the same one.
void AssociatesDialog::keep(const AssocSave& saved)
{
    for (Row indi : saved.touched)
        if (!touched_.contains(indi))
            touched_.append(indi);
}

QString AssociatesDialog::newEntry()
{
    AssocSave saved;
    if (hooks_.editor) {
        saved = hooks_.editor(0);
    } else {
        AssocDialog dialog(windows_, mainWindow(), edits_, owner_, 0, hooks_.form, &scope(), this);
        // The result is read from the dialog on the stack, so showChild has to return only after
        // the form has closed.
        showChild(dialog);
        saved = dialog.result();
    }
    keep(saved);
    // A cancelled form leaves row 0, which becomes the empty text: no entry to add.
    return saved.row >= 1 ? QString::number(saved.row) : QString();
}

QString AssociatesDialog::editEntry(const QString& entry)
{
    if (hooks_.editor) {
        keep(hooks_.editor(entry.toInt()));
    } else {
        AssocDialog dialog(windows_, mainWindow(), edits_, owner_, entry.toInt(), hooks_.form,
                           &scope(), this);
        showChild(dialog);
        keep(dialog.result());
    }
    // Editing leaves the association in its row, so the entry stays the same and only the cells
    // read from that row differ.
    return entry;
}

void AssociatesDialog::removed(const QString& entry)
{
    const SlotTables& t = edits_.store().active();
    const Row r = entry.toInt();
    if (!t.AssoRecords.holds(r))
        return;
    // The association is removed from the store now, not at OK. The associate returned, if there
    // is one, is noted as touched for the save.
    const Row associate = RemoveAssociation(edits_, owner_, r);
    if (associate && !touched_.contains(associate))
        touched_.append(associate);
}

bool AssociatesDialog::mayGoTo(int row) const
{
    const RecordTable<AssoRecord>& table = edits_.store().active().AssoRecords;
    // List rows count from 1. A row outside the list gives an empty text and so row 0, which is no
    // association.
    const Row r = entries().value(row - 1).toInt();
    return table.holds(r) && (table[r].AssocType == u"INDI" || table[r].AssocType == u"FAM");
}

QList<Row> AssociatesDialog::rows() const
{
    QList<Row> out;
    for (const QString& e : entries())
        out << e.toInt();
    return out;
}

// Passes on the entries as they now stand in the list, in its order, next to those held at
// opening.
bool AssociatesDialog::saveRecord()
{
    StoreAssociations(edits_, held_, rows(), touched_);
    return true;
}

void AssociatesDialog::goTo()
{
    const int row = highlightedRow();
    if (row < 1 || !mayGoTo(row))
        return;
    // A copy, not a reference: its type and identifier are still needed after the save and the
    // unload below.
    const AssoRecord asso = edits_.store().active().AssoRecords[entries()[row - 1].toInt()];
    // Leaving for another record saves as OK does. The dialog is unloaded before the hook runs,
    // and an identifier that finds no row goes nowhere.
    saveRecord();
    keepChanges();
    unload();
    RecordStore& s = edits_.store();
    if (asso.AssocType == u"INDI") {
        const Row target = s.GetITableInd(asso.AssocId.view());
        if (target && hooks_.goToIndi)
            hooks_.goToIndi(target);
    } else {
        const Row target = s.GetFTableInd(asso.AssocId.view());
        if (target && hooks_.goToFam)
            hooks_.goToFam(target);
    }
}

} // namespace rw
