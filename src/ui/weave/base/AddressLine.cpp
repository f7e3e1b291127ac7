#include "ui/weave/base/AddressLine.h"

#include "display/PlaceLabels.h"
#include "display/TextPreviews.h"
#include "edit/EventEdits.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/EditorContext.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rw {

namespace {

// The place as the address dialog takes it: without the coordinates in its brackets.
QString BarePlace(const DisplayContext& d, const QString& place)
{
    const std::optional<PlaceLine> parts = PlaceLineParts(d, place);
    return parts ? parts->place : place.trimmed();
}

} // namespace

AddressLine::AddressLine(const EditorWindows& windows, StackedDialog& owner, QLineEdit& box,
                         std::function<QString()> place,
                         std::function<void(const QString&)> setPlace)
    : QObject(&box), windows_(windows), owner_(owner), box_(box), place_(std::move(place)),
      setPlace_(std::move(setPlace))
{
    box_.setReadOnly(true);
    box_.installEventFilter(this);
}

void AddressLine::load(Row addrRow, const QString& place)
{
    DisplayContext& d = windows_.editor.display;
    row_ = d.active().AddrRecords.holds(addrRow) ? addrRow : 0;
    show(AddressBoxText(d, row_, place), row_ && IsComplexAddress(d, row_));
}

void AddressLine::show(const QString& text, bool complex)
{
    complex_ = complex;
    shown_ = text;
    fit();
    box_.setReadOnly(true);
}

// A structured address is shortened to the box as it is now; the box may grow after (its layout
// settles when the dialog is shown, or another language widens it): then it is shortened again.
void AddressLine::fit()
{
    const QString text = shown_;
    const bool complex = complex_;
    box_.setText(
        complex ? TruncateText(windows_.editor.display, text, box_.width() - 8, FontMeasure(box_))
                : text);
    box_.setCursorPosition(0);
}

bool AddressLine::locked() const
{
    return box_.isReadOnly();
}

std::optional<QString> AddressLine::typed() const
{
    if (locked())
        return std::nullopt;
    return box_.text().trimmed();
}

void AddressLine::edit()
{
    const QString place = place_ ? BarePlace(windows_.editor.display, place_()) : QString();
    AddressForm address(windows_, owner_.mainWindow(), {29, row_, box_.text(), place}, &owner_);
    owner_.showChild(address);
    if (address.editRecNo() > 0) {
        if (!address.dialogValue2().isEmpty() && setPlace_)
            setPlace_(address.dialogValue2());
        row_ = address.editRecNo();
        show(address.dialogValue(), IsComplexAddress(windows_.editor.display, row_));
        if (!complex_)
            box_.setReadOnly(false); // a simple address can be typed on
    }
    owner_.continueCascade();
}

// A key in a structured address opens the address dialog and is not typed; in a simple one it
// opens the box for typing. A double-click opens the address dialog either way.
bool AddressLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ && event->type() == QEvent::Resize && complex_ && locked())
        fit();
    if (watched != &box_ || !AsksToChoose(*event))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && !complex_) {
        box_.setReadOnly(false);
        return false;
    }
    edit();
    return true;
}

} // namespace rw
