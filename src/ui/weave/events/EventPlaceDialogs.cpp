/*
 * Fills an EventLinkDialogs with the callbacks through which an event editor reaches the place,
 * address, family and restriction dialogs. Each callback works over the dialog that called it and
 * hands the outcome back as its return value. Only the place callback passes the caller's edit
 * scope on.
 */
#include "ui/weave/events/EventPlaceDialogs.h"

#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/notes/PlacesList.h"

namespace rw {

void AddPlaceDialogs(EventLinkDialogs& links, const EditorWindows& windows, QWidget* mainWindow)
{
    // This callback and the address one hold windows by reference and mainWindow as a bare
    // pointer, so both objects must outlive links.
    links.places = [&windows, mainWindow](StackedDialog& owner, EditScope& scope,
                                          const QString& place) {
        PlacesList places(windows, mainWindow, false, place, &owner, &scope);
        owner.showChild(places);
        return places.dialogValue();
    };
    links.address = [&windows,
                     mainWindow](StackedDialog& owner, EditScope&, Row row, const QString& shown,
                                 const QString& place) -> std::optional<EventLinkDialogs::Address> {
        AddressForm address(windows, mainWindow, {29, row, shown, place}, &owner);
        owner.showChild(address);
        // Record number 0 stands for no address; nullopt lets the caller tell that apart from an
        // address whose texts are empty.
        if (address.editRecNo() == 0)
            return std::nullopt;
        return EventLinkDialogs::Address{address.editRecNo(), address.dialogValue(),
                                         address.dialogValue2()};
    };
    links.findFamily = [pick = FamilyFinderPicker(windows, mainWindow)](StackedDialog& owner,
                                                                        EditScope&, bool sealing) {
        return pick(owner, sealing);
    };
    links.restriction = [pick = EventRestrictionPicker(windows, mainWindow)](
                            StackedDialog& owner, EditScope&, const QString& restriction) {
        return pick(owner, restriction);
    };
}

} // namespace rw
