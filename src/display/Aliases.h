// Aliases: alias links (GEDCOM ALIA) kept in both directions, and the reset of a slot's GEDCOM
// header.
#pragma once

#include "display/DisplayContext.h"

#include <functional>

namespace rw {

// What the alias check asks of the editor: mark an individual changed (its change record, the
// report's reload flag, the project's modified flags) and confirm on the status line.
struct AliasHooks {
    std::function<void(Row indi)> SetIndiChange;
    std::function<void(const QString& text)> StatusConfirm;
};

// After the aliases of the current individual changed from oldList to newList (the caller has
// stored newList): every individual that became an alias lists the current one in return, every
// one that stopped being one loses that link. Ids that name no individual are passed over. With
// report, the status line says what was done.
void CheckComplementaryAliases(DisplayContext& d, Row current, const QString& newList,
                               const QString& oldList, bool report, const AliasHooks& hooks);

} // namespace rw
