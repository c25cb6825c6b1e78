// Critical sections: a futex lock word plus owner and recursion count, all inside the
// structure, so initialising one allocates nothing.
#include "processthreadsapi.h"
#include "synchapi.h"

#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void futex(LONG volatile* word, int op, int value) {
    syscall(SYS_futex, const_cast<LONG*>(word), op | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}

DWORD owner(LPCRITICAL_SECTION cs) {
    return static_cast<DWORD>(
        reinterpret_cast<uintptr_t>(__atomic_load_n(&cs->OwningThread, __ATOMIC_ACQUIRE)));
}

void setOwner(LPCRITICAL_SECTION cs, DWORD tid) {
    __atomic_store_n(&cs->OwningThread, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(tid)),
                     __ATOMIC_RELEASE);
}

// The lock word: 0 free, 1 held, 2 held with (possible) waiters.
void lockWord(LONG volatile* word) {
    LONG c = 0;
    if (__atomic_compare_exchange_n(word, &c, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
        return;
    if (c != 2)
        c = __atomic_exchange_n(word, 2, __ATOMIC_ACQUIRE);
    while (c != 0) {
        futex(word, FUTEX_WAIT, 2);
        c = __atomic_exchange_n(word, 2, __ATOMIC_ACQUIRE);
    }
}

void unlockWord(LONG volatile* word) {
    if (__atomic_fetch_sub(word, 1, __ATOMIC_RELEASE) != 1) {
        __atomic_store_n(word, 0, __ATOMIC_RELEASE);
        futex(word, FUTEX_WAKE, 1);
    }
}

} // namespace

extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    cs->DebugInfo = nullptr;
    cs->LockCount = 0;
    cs->RecursionCount = 0;
    cs->OwningThread = nullptr;
    cs->LockSemaphore = nullptr;
    cs->SpinCount = 0;
}

extern "C" BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    InitializeCriticalSection(cs);
    cs->SpinCount = spinCount;
    return TRUE;
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    DWORD me = GetCurrentThreadId();
    if (owner(cs) == me) {
        ++cs->RecursionCount;
        return;
    }
    lockWord(&cs->LockCount);
    setOwner(cs, me);
    cs->RecursionCount = 1;
}

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
    DWORD me = GetCurrentThreadId();
    if (owner(cs) == me) {
        ++cs->RecursionCount;
        return TRUE;
    }
    LONG expected = 0;
    if (!__atomic_compare_exchange_n(&cs->LockCount, &expected, 1, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED))
        return FALSE;
    setOwner(cs, me);
    cs->RecursionCount = 1;
    return TRUE;
}

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    if (owner(cs) != GetCurrentThreadId() || cs->RecursionCount <= 0)
        return; // leaving a section one does not hold is ignored rather than breaking the lock
    if (--cs->RecursionCount == 0) {
        setOwner(cs, 0);
        unlockWord(&cs->LockCount);
    }
}

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    InitializeCriticalSection(cs);
}
