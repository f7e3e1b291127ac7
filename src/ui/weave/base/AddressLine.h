// AddressLine: the one-line address box of a record dialog with its "Format Address" button. A
// simple address (one line, no structured field) is typed straight into the box; a structured
// one shows as a one-line preview, and any key or a double-click in the box opens the address
// dialog instead of editing it. The address dialog gets the dialog's place text, and a place
// text built from the address comes back to the dialog's place box when the user asked for it.
#pragma once

#include "store/Records.h"

#include <QObject>

#include <functional>
#include <optional>

class QLineEdit;

namespace rw {

class StackedDialog;
struct EditorWindows;

class AddressLine : public QObject {
    Q_OBJECT
public:
    // place: the dialog's place text as the address dialog takes it; setPlace: a place text
    // built from the address.
    AddressLine(const EditorWindows& windows, StackedDialog& owner, QLineEdit& box,
                std::function<QString()> place, std::function<void(const QString&)> setPlace);

    // Shows the address of the row (0 for none) beside the place text.
    void load(Row addrRow, const QString& place);
    // The address dialog over the owner; the cascade goes on afterwards.
    void edit();

    Row row() const { return row_; }
    bool locked() const;
    // What OK stores: the typed text, nothing while the box only shows a structured address.
    std::optional<QString> typed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& text, bool complex);
    void fit();

    const EditorWindows& windows_;
    StackedDialog& owner_;
    QLineEdit& box_;
    std::function<QString()> place_;
    std::function<void(const QString&)> setPlace_;
    Row row_ = 0;
    bool complex_ = false;
    QString shown_; // the whole text a structured address shows shortened
};

} // namespace rw
