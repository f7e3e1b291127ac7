/*
 * Completes a place name while the user types it. The event filter sees each key press before the
 * line edit does and notes whether it was Delete; the textEdited signal that follows runs typed(),
 * which fills in the completion and reports to the callback.
 */
#include "ui/weave/base/PlaceCompleter.h"

#include "display/PlaceLabels.h"
#include "edit/EventEdits.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rw {

PlaceCompleter::PlaceCompleter(QLineEdit& box, DisplayContext& display,
                               std::function<void(bool)> edited)
    : QObject(&box), box_(box), display_(display), edited_(std::move(edited))
{
    box.installEventFilter(this);
    // textEdited comes from the user's edits only, not from setText.
    connect(&box, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
}

void PlaceCompleter::typed(const QString& text)
{
    if (completing_)
        return;
    bool coords = IncludesLatLong(display_, text);
    if (!deletePressed_ && !text.isEmpty()) {
        const PlaceBoxState state = CompletePlace(display_, text);
        coords = state.hasCoords;
        if (state.selectionStart >= 0) {
            completing_ = true;
            box_.setText(state.text);
            box_.setSelection(state.selectionStart, state.selectionLength);
            completing_ = false;
        }
    }
    if (edited_)
        edited_(coords);
}

bool PlaceCompleter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Set anew at every key press, so the next key other than Delete allows completion again.
        deletePressed_ = key->key() == Qt::Key_Delete;
        if (key->key() == Qt::Key_Backspace && box_.hasSelectedText()) {
            // The completed tail goes; the key then takes the character before it.
            const int start = box_.selectionStart();
            completing_ = true;
            // With "is" selected in "Paris" this leaves "Par", and the key then makes it "Pa".
            // Otherwise Backspace would remove only the selection and typed() could complete the
            // same tail again.
            box_.setText(box_.text().left(start));
            box_.setCursorPosition(start);
            completing_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rw
