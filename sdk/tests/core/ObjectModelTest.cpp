/*
 * Pins down the object model: reference counts that live inside the object, smart pointers that
 * share or hand over a reference, and the zero-filling heap functions beneath them. Most tests
 * give an object a pointer to a counter that its destructor raises, so a missed or doubled delete
 * shows as a wrong number. Heap failures are injected just before the call that should meet them.
 * The last test loads a library at run time and checks that objects, strings and exceptions made
 * there can be used and released here.
 */
#include "core/Allocator.h"
#include "core/DCheck.h"
#include "core/Exceptions.h"
#include "core/Memory.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "testing/PlatformRoot.h"

#include "qvplatform.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

using Qvist::RefCount;
using Qvist::SmartPtr;

namespace {

// Raises the caller's counter when destroyed. The counter must outlive the object, or be null when
// nobody counts.
struct Counted : RefCount {
    explicit Counted(int* d = nullptr) : destroyed(d) {}
    ~Counted() override {
        if (destroyed)
            ++*destroyed;
    }
    int* destroyed;
    // Left uninitialised by the constructor on purpose, so a test can see what the storage held
    // before.
    int payload[8];
};
struct Derived : Counted {};
struct Other : RefCount {};

// Interfaces combined in one object share one count through the virtual base.
struct IfaceA : virtual RefCount {};
struct IfaceB : virtual RefCount {};
struct Both : IfaceA, IfaceB {};

constexpr uint64_t kMinusOne = 0xFFFFFFFFFFFFFFFFull;

} // namespace

TEST(ObjectModel, OwnershipDestroysOnceWhenTheLastReferenceGoes) {
    int destroyed = 0;
    {
        SmartPtr<Counted> p(new Counted(&destroyed));
        EXPECT_EQ(p->getRefCount(), 1u);
        SmartPtr<Counted> q = p;
        EXPECT_EQ(p->getRefCount(), 2u);
        q = p; // same object
        // Going through a reference makes this an assignment of p to itself. Dropping the old
        // reference before taking the new one could delete the object if it were the last.
        SmartPtr<Counted>& self = p;
        p = self; // self-assignment
        EXPECT_EQ(p->getRefCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjectModel, CopiesStartUnownedAndAssignmentLeavesCounts) {
    SmartPtr<Counted> a(new Counted);
    SmartPtr<Counted> b(new Counted);
    // Raises b to 2 so that an assignment that wrongly copied the count would show in a. The
    // relRef() at the end balances it.
    b->addRef();
    // The copy lives on the stack, so its count must start at 0 and no SmartPtr may take it.
    Counted copy(*a);
    EXPECT_EQ(copy.getRefCount(), 0u);
    *a = *b;
    EXPECT_EQ(a->getRefCount(), 1u);
    EXPECT_EQ(b->getRefCount(), 2u);
    b->relRef();
}

TEST(ObjectModel, ConversionToTheWrongKindIsNullAndKeepsTheCount) {
    SmartPtr<RefCount> base(new Counted);
    SmartPtr<Other> wrong(base);
    EXPECT_TRUE(wrong.isNull());
    EXPECT_EQ(base->getRefCount(), 1u);
    SmartPtr<Counted> right(base);
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(base->getRefCount(), 2u);
    // The object's actual type decides: it is a plain Counted, so asking for the more derived kind
    // gives null.
    SmartPtr<Derived> derived(base);
    EXPECT_TRUE(derived.isNull());
}

TEST(ObjectModel, AMoveHandsTheReferenceOverAndLeavesTheSourceNull) {
    int destroyed = 0;
    SmartPtr<Counted> a(new Counted(&destroyed));
    Counted* object = a.get();
    SmartPtr<Counted> b(std::move(a));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.get(), object);
    EXPECT_EQ(object->getRefCount(), 1u);

    SmartPtr<Counted>& self = b;
    // Releasing the held object before reading the source would lose it here, as both are the same
    // pointer.
    b = std::move(self); // a move into itself keeps what it holds
    EXPECT_EQ(b.get(), object);
    EXPECT_EQ(object->getRefCount(), 1u);

    SmartPtr<Counted> other(new Counted(&destroyed));
    other = std::move(b); // what `other` held goes
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(other.get(), object);
    EXPECT_EQ(object->getRefCount(), 1u);

    // Moved as a vector grows, every element keeps its one reference.
    std::vector<SmartPtr<Counted>> list;
    for (int i = 0; i < 33; ++i)
        list.push_back(SmartPtr<Counted>(new Counted(&destroyed)));
    for (const auto& item : list)
        EXPECT_EQ(item->getRefCount(), 1u);
    list.clear();
    // One object went when `other` was overwritten and 33 with the list, which makes 34. The moved
    // object is still held and brings it to 35.
    EXPECT_EQ(destroyed, 34);
    other = nullptr;
    EXPECT_EQ(destroyed, 35);
}

TEST(ObjectModel, AConversionOfAPointerGivenUpTakesItOnlyWhenTheKindIsRight) {
    int destroyed = 0;
    SmartPtr<RefCount> base(new Counted(&destroyed));
    RefCount* object = base.get();
    // A failed conversion must not empty the source, or the object's only reference would be lost.
    SmartPtr<Other> wrong(std::move(base));
    EXPECT_TRUE(wrong.isNull());
    ASSERT_EQ(base.get(), object); // left as it was
    EXPECT_EQ(object->getRefCount(), 1u);
    SmartPtr<Counted> right(std::move(base));
    EXPECT_TRUE(base.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_EQ(right->getRefCount(), 1u);
    SmartPtr<RefCount> back(std::move(right)); // to a base
    EXPECT_TRUE(right.isNull());
    EXPECT_EQ(back.get(), object);
    EXPECT_EQ(object->getRefCount(), 1u);
    back = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjectModel, VirtualBaseGivesOneCountAcrossInterfaces) {
    int destroyed = 0;
    struct Tracked : Both {
        int* d;
        ~Tracked() override { ++*d; }
    };
    auto* t = new Tracked;
    t->d = &destroyed;
    {
        SmartPtr<IfaceA> a(t);
        // Goes from one interface to its sibling, which works only through the type of the whole
        // object. With a base per interface each would count alone, and a would not read 2.
        SmartPtr<IfaceB> b(a);
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(a->getRefCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

// An optimising build sees the delete on the path that a count below zero never takes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
int failedChecks = 0;
void countFailedCheck(const char*, int, const char*) {
    ++failedChecks;
}

TEST(ObjectModel, RelRefBelowZeroDeletesNothingAndSignExtends) {
    // A release below zero is part of the count's contract, not a broken invariant: no debug
    // check fires, in any build, and the results stay as the contract gives them.
    failedChecks = 0;
    Qvist::Debug::CheckHandler previous = Qvist::Debug::setCheckHandler(countFailedCheck);
    // On the heap, so that the optimiser sees no delete of a local object.
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    // The count goes from 0 to -1, returned as 64 one-bits. The calls after it run -1, 0, 1, 0,
    // and only the last step, from 1 to 0, deletes.
    EXPECT_EQ(object->relRef(), kMinusOne);
    Qvist::Debug::setCheckHandler(previous);
    EXPECT_EQ(failedChecks, 0);
    EXPECT_EQ(object->getRefCount(), kMinusOne);
    EXPECT_EQ(object->addRef(), 0u);
    EXPECT_EQ(destroyed, 0);
    object->addRef();
    object->relRef(); // from 1 to 0: deletes
    EXPECT_EQ(destroyed, 1);
}
#pragma GCC diagnostic pop

TEST(ObjectModel, StorageStartsZeroFilled) {
    void* raw = QvistMalloc(256);
    ASSERT_NE(raw, nullptr);
    // Dirties a block and frees it, so that memory handed out again would show 0xCD if it were not
    // cleared.
    std::memset(raw, 0xCD, 256);
    QvistFree(raw);
    auto* c = new Counted;
    for (int v : c->payload)
        EXPECT_EQ(v, 0);
    delete c;
    auto* m = static_cast<unsigned char*>(QvistMalloc(100));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(m[i], 0);
    QvistFree(m);
}

TEST(ObjectModel, ReallocNeverShrinksAndGrowsZeroFilled) {
    void* empty = QvistRealloc(nullptr, 0);
    EXPECT_NE(empty, nullptr);
    QvistFree(empty);
    auto* p = static_cast<unsigned char*>(QvistRealloc(nullptr, 32));
    std::memset(p, 7, 32);
    EXPECT_EQ(QvistRealloc(p, 32), p);
    // A smaller size returns the same block, so the pointer stays valid and all 32 bytes remain.
    EXPECT_EQ(QvistRealloc(p, 4), p);
    // From here on p must not be used, as growing may move the block; only g is valid.
    auto* g = static_cast<unsigned char*>(QvistRealloc(p, 1000));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g[31], 7);
    for (int i = 32; i < 1000; ++i)
        ASSERT_EQ(g[i], 0);
    QvPlatform::Heap::failAfter(0, 1);
    EXPECT_EQ(QvistRealloc(g, 1 << 20), nullptr); // the old block stays valid
    EXPECT_EQ(g[31], 7);
    QvistFree(g);
    QvistFree(nullptr);
}

TEST(ObjectModel, HeapFailureThrowsBadAllocFromNewAndNullFromMalloc) {
    QvPlatform::Heap::failAfter(0, 1);
    EXPECT_THROW(new Counted, std::bad_alloc);
    // Armed again before each call, since the injected failure covers a single allocation.
    QvPlatform::Heap::failAfter(0, 1);
    EXPECT_EQ(QvistMalloc(10), nullptr);
    QvPlatform::Heap::failAfter(0, 1);
    Qvist::Allocator<int> alloc;
    EXPECT_THROW(alloc.allocate(4), std::bad_alloc);
}

TEST(ObjectModel, StrdupCopiesTheTerminator) {
    char* e = QvistStrdup("");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e[0], '\0');
    QvistFree(e);
    wchar_t* w = QvistWStrdup(L"ab");
    EXPECT_EQ(std::wstring(w), L"ab");
    QvistFree(w);
}

TEST(ObjectModel, AllocatorServesStandardContainers) {
    std::map<int, std::basic_string<char, std::char_traits<char>, Qvist::Allocator<char>>, std::less<int>,
             Qvist::Allocator<std::pair<
                 const int, std::basic_string<char, std::char_traits<char>, Qvist::Allocator<char>>>>>
        m;
    for (int i = 0; i < 100; ++i)
        m[i] = "a long enough value to leave the small buffer";
    EXPECT_EQ(m.size(), 100u);
}

TEST(ObjectModel, TwoThreadsDroppingTheLastReferencesDeleteOnce) {
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> destroyed{0};
        struct T : RefCount {
            std::atomic<int>* d;
            ~T() override { ++*d; }
        };
        auto* obj = new T;
        obj->d = &destroyed;
        // Both pointers are built before either thread starts, so the count is 2 when the two
        // deletes race. Repeating the round gives different interleavings a chance.
        auto* a = new SmartPtr<T>(obj);
        auto* b = new SmartPtr<T>(obj);
        std::thread t1([&] { delete a; });
        std::thread t2([&] { delete b; });
        t1.join();
        t2.join();
        ASSERT_EQ(destroyed.load(), 1);
    }
}

TEST(ObjectModel, ObjectsAndExceptionsCrossLibraryBoundaries) {
    std::string path = QvTesting::binDir() + "/crosslib.dll";
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto make = reinterpret_cast<RefCount* (*)(int*)>(dlsym(lib, "crosslib_make"));
    auto thrower = reinterpret_cast<void (*)(const char*)>(dlsym(lib, "crosslib_throw"));
    auto dup = reinterpret_cast<char* (*)(const char*)>(dlsym(lib, "crosslib_strdup"));
    ASSERT_TRUE(make && thrower && dup);

    int destroyed = 0;
    {
        // The block ends the object's life before dlclose, because its destructor's code may lie
        // in the library.
        SmartPtr<RefCount> p(make(&destroyed));
        EXPECT_EQ(p->getRefCount(), 1u);
    }
    EXPECT_EQ(destroyed, 1);

    char* s = dup("crossed");
    EXPECT_STREQ(s, "crossed");
    // Allocated inside the library and freed here, so both sides must use the same heap.
    QvistFree(s);

    try {
        // Catching by type here works only if both sides agree on the type's identity, although
        // the library is loaded with RTLD_LOCAL.
        thrower("corrupted");
        FAIL() << "nothing thrown";
    } catch (const Qvist::Db::DatabaseException& e) {
        EXPECT_EQ(e.name(), "DatabaseException");
        EXPECT_EQ(e.msg(), "Database is corrupted");
    }
    try {
        thrower("bad entry");
        FAIL() << "nothing thrown";
    } catch (const Qvist::Exception& e) {
        EXPECT_EQ(e.repr(), "ArchiveError: bad entry");
    }
    dlclose(lib);
}
