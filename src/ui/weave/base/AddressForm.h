// AddressForm: one address of the address table, as its elements and as a multi-line text. While
// "AutoSync Multi-Line format" is ticked the multi-line text is built from the address elements;
// typing into the multi-line text by hand unticks it, so a hand-made text is never overwritten,
// and ticking it again rebuilds. A place text from the opener splits into city, state, post code
// and country when those are empty. OK writes the row (a new one for a new address) and gives the
// one-line text and, while "Synchronize Place data" is ticked (as it is at opening), the place text
// built from the elements when the city, state, post code or country changed here: an OK that
// leaves them as they were never rewrites or adds the opener's place, which can hold more than
// the elements do (a county, coordinates). Cancel writes nothing.
#pragma once

#include "store/Records.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/AddressText.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace rw {

struct EditorWindows;

struct AddressFormSetup {
    int openerKind = 29;  // 24: the submitter dialog, which takes no place text
    Row editRecNo = 0;    // the address row, 0 for a new address
    QString dialogValue;  // the opener's address text
    QString dialogValue2; // the opener's place text
};

class AddressForm : public StackedDialog {
    Q_OBJECT
public:
    AddressForm(const EditorWindows& windows, QWidget* mainWindow, AddressFormSetup setup,
                QWidget* parent = nullptr);

    // After OK: the row written, the one-line text and the place text (empty unless asked for).
    // After Cancel: row 0 and the texts given.
    Row editRecNo() const { return row_; }
    const QString& dialogValue() const { return value_; }
    const QString& dialogValue2() const { return value2_; }

    AddressElements elements() const;
    PostCodePosition position() const;

    void acceptDialog() override;
    void cancelDialog() override;

private:
    void load();
    void updateMultiLine();

    const EditorWindows& windows_;
    AddressFormSetup setup_;
    Row row_ = 0;
    QString value_;
    QString value2_;
    QString openingPlace_; // the place the elements made at opening
    bool loading_ = false;
    std::array<QLineEdit*, 12> boxes_{}; // Text1(0) to Text1(11)
    QPlainTextEdit* multiLine_ = nullptr;
    QComboBox* position_ = nullptr;
    QCheckBox* autoSync_ = nullptr;
    QCheckBox* placeSync_ = nullptr;
};

} // namespace rw
