/*
 * Checks that ResourceTransform finds entries by the identity of the resource object and holds
 * counted references to its resources. The tests read getRefCount: 1 means that just the test's
 * own pointer is left, 2 that the table holds one too. Looking up an unknown key inserts it
 * without a value, so a lookup can make the table grow.
 */
#include "services/ResourceTransform.h"

#include "resources/ColorProfileResource.h"
#include "sdk/tests/support/StoreText.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {
SmartPtr<Resource> profile(const std::string& bytes) {
    return new ColorProfileResource("p.icc", QvTesting::storeWithText(bytes));
}
} // namespace

TEST(ResourceTransform, KeysAreObjectsNotContents) {
    Services::ResourceTransform table;
    SmartPtr<Resource> a = profile("same"), b = profile("same"), to = profile("to");
    table.addTransform(a, to);
    EXPECT_TRUE(table.containsTransform(a));
    EXPECT_FALSE(table.containsTransform(b)); // equal content, another object
    // Assigning through the index adds the missing key, so a resource can be a key in one entry
    // and the value in another.
    table[b] = a;
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.getTransform(a).get(), to.get());
    EXPECT_EQ(table.getTransform(b).get(), a.get());
}

TEST(ResourceTransform, EntriesHoldTheirResourcesUntilReplacedOrRemoved) {
    Services::ResourceTransform table;
    SmartPtr<Resource> from = profile("from"), first = profile("1"), second = profile("2");
    table.addTransform(from, first);
    EXPECT_EQ(first->getRefCount(), 2u);
    table.addTransform(from, second); // the old value is released
    EXPECT_EQ(first->getRefCount(), 1u);
    EXPECT_EQ(table.getTransform(from).get(), second.get());

    SmartPtr<Resource> never = profile("never");
    EXPECT_EQ(table.getTransform(never).get(), nullptr); // looked up, and added with no value
    EXPECT_TRUE(table.containsTransform(never));
    EXPECT_TRUE(table.removeTransform(never));
    EXPECT_FALSE(table.removeTransform(never));
    // What remains is the entry for from: adding it twice replaced the value and made no second
    // entry.
    EXPECT_EQ(table.size(), 1u);

    table.clear();
    EXPECT_EQ(from->getRefCount(), 1u);
    EXPECT_EQ(second->getRefCount(), 1u);
}
