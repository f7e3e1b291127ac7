// AddName for a new individual: "Name and sex of new individual", the given names, the surname
// and the sex of a person just made from the family view. OK stores the name and the sex; an
// unknown sex is asked about first. Cancel leaves the person as made, for the caller to remove.
#pragma once

#include "edit/RecordEdits.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace rw {

class DesktopServices;
class TextLookup;

class NewIndividualDialog : public QDialog {
    Q_OBJECT
public:
    NewIndividualDialog(RecordEditing& edits, Row person, DesktopServices& desktop,
                        const TextLookup& text, QWidget* owner);

    // Shows the dialog modally: true when the name and sex were stored.
    static bool Ask(RecordEditing& edits, Row person, DesktopServices& desktop,
                    const TextLookup& text, QWidget* owner);

    void accept() override;

private:
    RecordEditing& edits_;
    Row person_;
    DesktopServices& desktop_;
    const TextLookup& text_;
    QLineEdit* given_ = nullptr;
    QLineEdit* surname_ = nullptr;
    QComboBox* sex_ = nullptr;
};

} // namespace rw
