// GlobalAlloc and its family over the C heap. Every block is kept in one table, so the census
// names the blocks left behind, a stale handle is refused, and readers of a block can be bounded
// by its end.
#include "GlobalMemory.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Windows.h"
#include "winbase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Block {
    char* data = nullptr;
    size_t size = 0;
    UINT flags = 0;
    int locks = 0;
};

struct Table {
    std::mutex lock;
    // By address; a moveable block's handle is its entry in `moveable`.
    std::map<uintptr_t, Block> blocks;
    std::map<uintptr_t, uintptr_t> moveable;
    uintptr_t nextHandle = 0x7A000000;
};

Table& table() {
    static QvPlatform::Immortal<Table> t;
    return t.get();
}

// The block of a handle, or null (the table lock held).
Block* blockOf(Table& t, HGLOBAL mem) {
    auto value = reinterpret_cast<uintptr_t>(mem);
    auto handle = t.moveable.find(value);
    auto it = t.blocks.find(handle != t.moveable.end() ? handle->second : value);
    return it == t.blocks.end() ? nullptr : &it->second;
}

// Runs `use` on the live block of a handle under the table lock; `failed` with
// ERROR_INVALID_HANDLE for any other handle.
template <class R, class Use> R withBlock(HGLOBAL mem, R failed, Use use) {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    Block* b = blockOf(t, mem);
    if (!b) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failed;
    }
    return use(*b);
}

void releaseBlock(Table& t, uintptr_t address) {
    std::free(t.blocks[address].data);
    t.blocks.erase(address);
}

} // namespace

namespace QvWin32::Global {

std::vector<std::string> liveBlocks() {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    std::vector<std::string> out;
    for (auto& [address, b] : t.blocks) {
        char line[96];
        std::snprintf(line, sizeof line, "%zu bytes (GlobalAlloc flags 0x%X), locked %d", b.size, b.flags,
                      b.locks);
        out.push_back(line);
    }
    return out;
}

void forgetBlocks() {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    for (auto& [address, b] : t.blocks)
        std::free(b.data);
    t.blocks.clear();
    t.moveable.clear();
}

size_t bytesToEnd(const void* address) {
    Table& t = table();
    auto value = reinterpret_cast<uintptr_t>(address);
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.blocks.upper_bound(value);
    if (it == t.blocks.begin())
        return 0;
    --it;
    size_t offset = value - it->first;
    return offset < it->second.size ? it->second.size - offset : 0;
}

} // namespace QvWin32::Global

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (bytes > (SIZE_MAX >> 1)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A block of 0 bytes still has an address of its own.
    auto* data = static_cast<char*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                                            : std::malloc(bytes ? bytes : 1));
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto address = reinterpret_cast<uintptr_t>(data);
    t.blocks[address] = Block{data, bytes, flags, 0};
    if (!(flags & GMEM_MOVEABLE))
        return data;
    uintptr_t handle = t.nextHandle += 8;
    t.moveable[handle] = address;
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL mem) {
    return withBlock(mem, static_cast<LPVOID>(nullptr), [](Block& b) -> LPVOID {
        ++b.locks;
        return b.data;
    });
}

BOOL GlobalUnlock(HGLOBAL mem) {
    return withBlock(mem, FALSE, [](Block& b) -> BOOL {
        if (b.locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        if (--b.locks > 0)
            return TRUE;
        SetLastError(NO_ERROR);
        return FALSE;
    });
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    Table& t = table();
    std::unique_lock<std::mutex> hold(t.lock);
    auto value = reinterpret_cast<uintptr_t>(mem);
    auto handle = t.moveable.find(value);
    uintptr_t address = handle != t.moveable.end() ? handle->second : value;
    if (!mem || !t.blocks.count(address)) {
        hold.unlock();
        SetLastError(ERROR_INVALID_HANDLE);
        if (mem)
            QvPlatform::Windows::recordFault("stale global memory", "GlobalFree of a block that is not live");
        return mem;
    }
    if (handle != t.moveable.end())
        t.moveable.erase(handle);
    releaseBlock(t, address);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    return withBlock(mem, SIZE_T(0), [](Block& b) { return b.size; });
}

} // extern "C"
