// The backing stores' memory budget for a test. The budget is taken from the memory status
// once per process; every test runs in a process of its own, so a test sets the status it
// needs before the first stream exists.
#pragma once
#include "core/BackingStore.h"

#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace QvTesting {

// Makes the budget half of `available`; false when this process fixed its budget before.
inline bool budgetFrom(uint64_t available) {
    QvPlatform::Memory::setAvailable(available, available);
    return Qvist::BackingStore::getGlobalPerfMemAvail() == static_cast<int>(available / 2);
}

} // namespace QvTesting

#define NEEDS_BUDGET(available)                                                                              \
    if (!QvTesting::budgetFrom(available))                                                                   \
    GTEST_SKIP() << "the budget was fixed earlier in this process; run this test on its own"
