// The store invariant checker as a test assertion: success, or every finding one a line.
#pragma once

#include "edit/StoreInvariants.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

namespace rw::testing {

inline ::testing::AssertionResult StoreConsistent(RecordStore& store)
{
    const std::vector<StoreFinding> findings = CheckStoreInvariants(store);
    if (findings.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const StoreFinding& f : findings)
        failure << StoreFaultName(f.fault).toStdString() << ": " << f.text.toStdString() << '\n';
    return failure;
}

} // namespace rw::testing
