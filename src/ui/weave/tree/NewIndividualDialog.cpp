/*
 * Asks for the name and sex of a person who already has a row in the store. The constructor
 * preselects the sex from that row but leaves both name boxes blank. Nothing is written while the
 * dialog is open: accept() confirms an unknown sex, then stores everything through RecordEditing
 * and closes. Ask() wraps this in one modal call whose result tells the caller whether the row was
 * filled in.
 */
#include "ui/weave/tree/NewIndividualDialog.h"

#include "core/TextLookup.h"
#include "ui/base/DesktopServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace rw {

namespace {

// Button set, icon and expected answer, as the codes DesktopServices::message works with.
constexpr int YesNo = 4, Question = 32, Yes = 6;

} // namespace

NewIndividualDialog::NewIndividualDialog(RecordEditing& edits, Row person, DesktopServices& desktop,
                                         const TextLookup& text, QWidget* owner)
    : QDialog(owner), edits_(edits), person_(person), desktop_(desktop), text_(text)
{
    setObjectName(QStringLiteral("AddName"));
    setWindowTitle(text.GuiStr(QStringLiteral("Name and sex of new individual")));
    auto* form = new QFormLayout(this);
    given_ = new QLineEdit(this);
    given_->setObjectName(QStringLiteral("Given"));
    surname_ = new QLineEdit(this);
    surname_->setObjectName(QStringLiteral("Surname"));
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("Sex"));
    sex_->addItems({text.GuiStr(QStringLiteral("Male")), text.GuiStr(QStringLiteral("Female")),
                    text.GuiStr(QStringLiteral("Unknown"))});
    const Text& sex = std::as_const(edits.store()).active().IndiRecords[person].Sex;
    // Any value other than M or F, an empty one included, selects entry 2. The order of the
    // entries matters, because accept() hands the index itself to SetSexChoice.
    sex_->setCurrentIndex(sex == u"M" ? 0 : sex == u"F" ? 1 : 2);
    form->addRow(text.GuiStr(QStringLiteral("Given Names")), given_);
    form->addRow(text.GuiStr(QStringLiteral("Surname")), surname_);
    form->addRow(text.GuiStr(QStringLiteral("Sex")), sex_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // QDialog::accept is virtual, so this connection runs the override below with its question and
    // its writes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(380, sizeHint().height());
}

void NewIndividualDialog::accept()
{
    // Returning before QDialog::accept() leaves the dialog open with the typed names intact and
    // the record untouched.
    if (sex_->currentIndex() == 2 &&
        desktop_.message(
            this,
            text_.GuiStr(QStringLiteral("You have not specified a sex for this individual.")) +
                u'\n' + text_.GuiStr(QStringLiteral("Proceed?")),
            text_.GuiStr(QStringLiteral("Are you sure?")), YesNo, Question) != Yes)
        return; // stays open
    NameParts name;
    name.given = given_->text().trimmed();
    name.surname = surname_->text().trimmed();
    // Both writes come before QDialog::accept(), so the record is complete when exec() returns
    // Accepted. Empty names are stored as they are.
    edits_.SetNameParts(person_, name);
    edits_.SetSexChoice(person_, sex_->currentIndex());
    QDialog::accept();
}

bool NewIndividualDialog::Ask(RecordEditing& edits, Row person, DesktopServices& desktop,
                              const TextLookup& text, QWidget* owner)
{
    NewIndividualDialog dialog(edits, person, desktop, text, owner);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace rw
