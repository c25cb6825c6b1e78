#include "core/BackingStore.h"

#include "core/AutoLock.h"
#include "core/DCheck.h"
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/FileHandle.h"
#include "core/FileStore.h"
#include "core/HugePages.h"
#include "core/Memory.h"
#include "core/MemoryStore.h"
#include "core/Mutex.h"
#include "core/TextConv.h"
#include "qvplatform/Immortal.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <set>

namespace Qvist {

namespace {

// Content, positions and caches stay below 2^31 bytes: stores are addressed with 32-bit offsets.
constexpr size_t kLimit = 0x7FFFFFFF;
constexpr int32_t kBudgetCap = 524288000;
constexpr int32_t kInflateHeadroom = 104857600;
constexpr int64_t kLowBudget = 157286400;
constexpr int kMinimumCache = 256;
constexpr size_t kChunk = 4096;

constexpr uint64_t kLowVirtualMemory = 314572800;

// Half of the smaller of the available physical and virtual memory, at most 500 MiB.
int32_t initialBudget() {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return kBudgetCap;
    double half = static_cast<double>(std::min(status.ullAvailPhys, status.ullAvailVirtual)) * 0.5;
    return half >= kBudgetCap ? kBudgetCap : static_cast<int32_t>(half);
}

// The memory every cache of the process may still take; forced allocations may drive it below
// zero. Taken from the memory status when it is first needed, before any stream has a cache.
std::atomic<int32_t>& budget() {
    static std::atomic<int32_t> available(initialBudget());
    return available;
}

// The process-wide lock that guards the spill candidates (streams offered for spilling, lowest
// address first) and every spill and restore. It is never destroyed: a stream held by a static
// that was made before the first stream still goes at exit, after every ordinary static.
struct SpillState {
    Mutex backingStoreLock;
    std::set<BackingStore*> candidates;
};

SpillState& spillState() {
    static QvPlatform::Immortal<SpillState> state;
    return state.get();
}

std::set<BackingStore*>& spillCandidates() {
    return spillState().candidates;
}

class SpillLock : public AutoLock {
public:
    SpillLock() : AutoLock(spillState().backingStoreLock, true) {}
};

void checkLimit(size_t position, size_t len, const char* where) {
    if (len > kLimit || position + len > kLimit)
        throw IOException(std::string(where) + ": offset past 2 GiB");
}

} // namespace

BackingStore::BackingStore(int cacheSize, SmartPtr<Store> store) : m_store(store) {
    spillState();
    if (cacheSize > 0 && !doGlobalReAlloc(cacheSize, false)) {
        deflate(true, nullptr);
        return;
    }
    // A store given here holds the stream's content from the start: the window shows its
    // first bytes and the size is the store's.
    if (m_store) {
        if (!m_store->initialised())
            m_store->init();
        if (m_store->initialised())
            loadBuffer(0);
    }
}

BackingStore::~BackingStore() {
    {
        SpillLock lock;
        spillCandidates().erase(this);
    }
    if (m_cache) {
        QvistFree(m_cache);
        doGlobalRelease(0);
    }
}

// ---- budget and cache block ----

bool BackingStore::doGlobalReAlloc(int newSize, bool force) {
    if (newSize < 0)
        return false;
    const int32_t capacity = static_cast<int32_t>(m_cacheCapacity);
    const int32_t delta = newSize - capacity;
    if (delta == 0)
        return true;
    if (delta > 0 && !force && static_cast<int64_t>(budget().load()) - delta < 0)
        return false;
    budget().fetch_sub(delta);
    if (newSize == 0) {
        QvistFree(m_cache);
        m_cache = nullptr;
    } else {
        const bool fresh = m_cache == nullptr; // a new block comes zeroed
        void* block = QvistRealloc(m_cache, static_cast<size_t>(newSize));
        if (!block) {
            budget().fetch_add(delta);
            return false;
        }
        m_cache = static_cast<char*>(block);
        // The heap keeps a block that is large enough, so bytes of an earlier, larger cache may
        // still lie there: growth always starts from zero bytes.
        if (newSize > capacity && !fresh)
            std::memset(m_cache + capacity, 0, static_cast<size_t>(delta));
    }
    m_cacheCapacity = static_cast<size_t>(newSize);
    m_cacheUsed = std::min(m_cacheUsed, m_cacheCapacity);
    m_cachePos = std::min(m_cachePos, m_cacheCapacity);
    return true;
}

void BackingStore::doGlobalRelease(int amount) {
    budget().fetch_add(amount ? amount : static_cast<int32_t>(m_cacheCapacity));
}

void BackingStore::applyMinimumCache() {
    if (!doGlobalReAlloc(kMinimumCache, true))
        throw std::bad_alloc();
}

int BackingStore::getGlobalPerfMemAvail() {
    return budget().load();
}

bool BackingStore::isLowResource() {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) && status.ullAvailVirtual < kLowVirtualMemory;
}

bool BackingStore::isLowResource(size_t n) {
    return static_cast<int64_t>(budget().load()) - static_cast<int64_t>(n) < kLowBudget;
}

// ---- window over the store ----

bool BackingStore::hasStore() const {
    return m_store && m_store->initialised();
}

void BackingStore::ensureStore() {
    if (hasStore())
        return;
    if (!m_store)
        m_store = new FileStore;
    m_store->init();
    if (!m_store->initialised()) {
        m_store = new MemoryStore;
        m_store->init();
    }
}

// Moves the store to pos for a write; a store that stops at its end gets the gap as zero bytes.
void BackingStore::seekStoreForWrite(size_t pos) {
    m_store->seek(static_cast<int32_t>(pos), 0);
    size_t at = m_store->tell();
    static const char zeros[kChunk] = {};
    while (at < pos) {
        size_t n = m_store->write(zeros, std::min(kChunk, pos - at));
        if (n == 0)
            break;
        at += n;
    }
}

void BackingStore::flushCache(bool force) {
    // A window without a store holds the only copy of its content and always counts as changed.
    if (!force && (m_cacheUsed == 0 || (!m_dirty && hasStore())))
        return;
    ensureStore();
    if (m_cache && m_cacheUsed > 0) {
        seekStoreForWrite(m_cacheStart);
        m_store->write(m_cache, m_cacheUsed);
    }
    m_dirty = false;
}

void BackingStore::loadBuffer(size_t start) {
    if (hasStore()) {
        m_store->seek(static_cast<int32_t>(start), 0);
        size_t n = 0;
        if (m_cache) {
            n = std::min(m_store->read(m_cache, m_cacheCapacity), m_cacheCapacity);
            std::memset(m_cache + n, 0, m_cacheCapacity - n);
        }
        m_cacheUsed = n;
        m_cached = true;
        m_size = m_store->size();
    } else {
        if (m_cache)
            std::memset(m_cache, 0, m_cacheUsed);
        m_cacheUsed = 0;
    }
    m_cachePos = 0;
    m_cacheStart = start;
    m_dirty = false;
    checkWindow();
}

void BackingStore::checkWindow() const {
    QV_DCHECK(m_cacheUsed <= m_cacheCapacity && m_cachePos <= m_cacheCapacity);
}

void BackingStore::moveWindow(size_t start) {
    flushCache(false);
    loadBuffer(start);
}

// After the cache grew under a window over a store, the window takes the store's following
// bytes, so that it always holds a run of content without holes.
void BackingStore::fillWindow() {
    if (!hasStore() || m_cacheUsed >= m_cacheCapacity || m_cacheStart + m_cacheUsed >= m_size)
        return;
    m_store->seek(static_cast<int32_t>(m_cacheStart + m_cacheUsed), 0);
    size_t want = std::min(m_cacheCapacity - m_cacheUsed, m_size - m_cacheStart - m_cacheUsed);
    m_cacheUsed += std::min(m_store->read(m_cache + m_cacheUsed, want), want);
    checkWindow();
}

void BackingStore::commitCacheWrite() {
    m_dirty = true;
    m_cacheUsed = std::max(m_cacheUsed, m_cachePos);
    m_size = std::max(m_size, m_cacheStart + m_cacheUsed);
    checkWindow();
}

// ---- reading and writing ----

size_t BackingStore::read(char* data, size_t len) {
    if (len == 0 || len > kLimit)
        return 0;
    return m_cached ? readCached(data, len) : readDirect(data, len);
}

size_t BackingStore::readDirect(char* data, size_t len) {
    m_store->seek(static_cast<int32_t>(m_cacheStart), 0);
    size_t n = m_store->read(data, len);
    m_cacheStart += n;
    return n;
}

size_t BackingStore::readCached(char* data, size_t len) {
    // The window holds the rest of the content, or enough of it.
    if (m_cacheUsed > 0 && m_cachePos <= m_cacheUsed &&
        (m_cacheStart + m_cacheUsed >= m_size || m_cacheUsed - m_cachePos >= len)) {
        size_t n = std::min(len, m_cacheUsed - m_cachePos);
        std::memcpy(data, m_cache + m_cachePos, n);
        m_cachePos += n;
        return n;
    }
    if (!hasStore())
        return 0; // the window holds everything there is
    if (!m_cache) {
        // No cache to move a window through: the store serves the read.
        size_t n = readDirect(data, len);
        m_size = std::max(m_size, m_cacheStart);
        return n;
    }
    if (m_cachePos >= m_cacheUsed)
        moveWindow(tell());
    size_t total = 0;
    for (;;) {
        size_t avail = m_cachePos < m_cacheUsed ? m_cacheUsed - m_cachePos : 0;
        size_t n = std::min(avail, len - total);
        std::memcpy(data + total, m_cache + m_cachePos, n);
        m_cachePos += n;
        total += n;
        if (total == len || tell() >= m_size)
            break;
        moveWindow(tell());
        if (m_cacheUsed == 0)
            break;
    }
    return total;
}

int BackingStore::read() {
    if (m_cached && m_cachePos < m_cacheUsed)
        return static_cast<unsigned char>(m_cache[m_cachePos++]);
    char c;
    return read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
}

size_t BackingStore::write(const char* data, size_t len) {
    if (len == 0)
        return 0;
    checkLimit(tell(), len, "BackingStore::write");
    if (m_cached)
        return writeCached(data, len);
    seekStoreForWrite(m_cacheStart);
    size_t n = m_store->write(data, len);
    m_cacheStart += n;
    m_size = std::max(m_size, m_cacheStart);
    return n;
}

size_t BackingStore::writeCached(const char* data, size_t len) {
    const size_t need = m_cachePos + len;
    if (budget().load() > 0 && need > m_cacheCapacity) {
        size_t grown = need > 2 * m_cacheCapacity ? m_cacheCapacity + need : 2 * m_cacheCapacity;
        if (doGlobalReAlloc(static_cast<int>(std::min(grown, kLimit)), false))
            fillWindow();
    }
    if (m_cacheCapacity == 0) {
        applyMinimumCache();
        fillWindow();
    }
    size_t done = 0;
    while (len - done > m_cacheCapacity - m_cachePos) {
        size_t room = m_cacheCapacity - m_cachePos;
        if (room) {
            std::memcpy(m_cache + m_cachePos, data + done, room);
            m_cachePos += room;
            done += room;
            commitCacheWrite();
        }
        moveWindow(m_cacheStart + m_cacheCapacity);
    }
    size_t rest = len - done;
    if (rest) {
        std::memcpy(m_cache + m_cachePos, data + done, rest);
        m_cachePos += rest;
        commitCacheWrite();
    }
    return len;
}

void BackingStore::write(char c) {
    if (m_cached && m_cachePos < m_cacheCapacity && m_cacheStart + m_cachePos < kLimit) {
        m_cache[m_cachePos++] = c;
        commitCacheWrite();
        return;
    }
    write(&c, 1);
}

// ---- positioning ----

void BackingStore::seekStart(size_t pos) {
    if (static_cast<int64_t>(pos) < 0)
        pos = 0;
    else if (pos > kLimit)
        throw IOException("BackingStore::seekStart: offset past 2 GiB");
    if (!m_cached) {
        m_cacheStart = pos; // every pass-through read or write seeks the store first
        return;
    }
    if (pos >= m_cacheStart && pos <= m_cacheStart + m_cacheCapacity)
        m_cachePos = pos - m_cacheStart;
    else
        moveWindow(pos);
    checkWindow();
}

void BackingStore::seekEnd(size_t back) {
    size_t total = size();
    seekStart(back > total ? 0 : total - back);
}

void BackingStore::seekCurrent(int64_t delta) {
    int64_t target = static_cast<int64_t>(tell()) + delta;
    seekStart(target < 0 ? 0 : static_cast<size_t>(target));
}

size_t BackingStore::tell() const {
    return m_cached ? m_cacheStart + m_cachePos : m_cacheStart;
}

size_t BackingStore::size() const {
    return m_cached ? m_size : m_store->size();
}

// ---- whole content ----

size_t BackingStore::reserve(size_t n) {
    if (!m_cached)
        return size();
    checkLimit(tell(), n, "BackingStore::reserve");
    if (m_cacheCapacity - m_cachePos < n) {
        bool grown = doGlobalReAlloc(static_cast<int>(m_cachePos + n), true);
        if (!grown && !m_cache)
            applyMinimumCache();
        fillWindow();
    }
    // Room reserved is about to be written: large pages fault it in with far fewer faults.
    HugePages::advise(m_cache + m_cachePos, m_cacheCapacity - m_cachePos);
    return m_cacheCapacity - m_cachePos;
}

size_t BackingStore::resizeCache(size_t n) {
    if (n == static_cast<size_t>(-1))
        n = size();
    if (n > kLimit)
        throw IOException("BackingStore::resizeCache: offset past 2 GiB");
    size_t pos = tell();
    if (n == m_cacheCapacity)
        return m_cacheCapacity - m_cachePos;
    const bool backed = hasStore();
    if (backed)
        flushCache(false); // the window is reloaded below
    if (!doGlobalReAlloc(static_cast<int>(n), false))
        return m_cacheCapacity - m_cachePos;
    if (backed) {
        // Only the window changes: the content stays in the store.
        size_t start = m_cacheStart;
        if (start + m_cacheCapacity > m_size)
            start = m_size > m_cacheCapacity ? m_size - m_cacheCapacity : 0;
        loadBuffer(start);
    } else {
        // A memory-only stream is truncated or extended (with zero bytes) to the cache.
        m_cacheUsed = n;
        m_size = m_cacheStart + n;
        m_dirty = true;
        pos = std::min(pos, m_size);
    }
    seekStart(pos);
    return m_cacheCapacity - m_cachePos;
}

bool BackingStore::shrinkCache() {
    if (!m_cached || m_cacheCapacity <= size())
        return false;
    seekStart(0);
    return resizeCache(size()) == size();
}

char* BackingStore::getBuffer() {
    return getBuffer(nullptr);
}

char* BackingStore::getBuffer(size_t* sizeOut) {
    size_t total = size();
    if (!m_cached || total != m_cacheUsed) {
        if (m_cached)
            flushCache(false);
        if (!doGlobalReAlloc(static_cast<int>(std::min(total, kLimit)), true))
            throw std::bad_alloc();
        loadBuffer(0);
    }
    if (sizeOut)
        *sizeOut = total;
    return m_cache;
}

const char* BackingStore::contiguousBytes(size_t* sizeOut) const {
    if (!m_cached || m_cacheStart != 0 || m_cacheUsed != m_size)
        return nullptr;
    *sizeOut = m_size;
    return m_cache ? m_cache : "";
}

size_t BackingStore::readFrom(SmartPtr<BackingStore> source, int count) {
    if (!source || source.get() == this)
        return 0;
    const size_t srcSize = source->size();
    const size_t srcPos = source->tell();
    if (srcPos >= srcSize)
        return 0;
    size_t want = srcSize - srcPos;
    if (count >= 0 && static_cast<size_t>(count) < want)
        want = static_cast<size_t>(count);
    checkLimit(tell(), want, "BackingStore::readFrom");
    if (m_cached) {
        // Let the source's window cover the bytes wanted, within the budget.
        if (source->m_cached && source->hasStore() && source->m_cachePos + want > source->m_cacheCapacity)
            source->resizeCache(source->m_cachePos + want);
        reserve(want);
    }
    size_t copied = 0;
    char buffer[kChunk];
    while (copied < want) {
        size_t left = want - copied;
        size_t n;
        if (m_cached && m_cachePos < m_cacheCapacity) {
            // Straight into this stream's window: a copy from the source's window or its store.
            n = source->read(m_cache + m_cachePos, std::min(left, m_cacheCapacity - m_cachePos));
            if (n) {
                m_cachePos += n;
                commitCacheWrite();
            }
        } else {
            n = source->read(buffer, std::min(left, kChunk));
            if (n && write(buffer, n) < n)
                n = 0;
        }
        if (n == 0)
            break;
        copied += n;
    }
    return copied;
}

void BackingStore::clear() {
    m_size = 0;
    m_cacheStart = 0;
    m_cachePos = 0;
    m_cacheUsed = 0;
    m_dirty = false;
    m_store = nullptr;
    if (m_cache)
        std::memset(m_cache, 0, m_cacheCapacity);
    m_cached = true;
}

// ---- files ----

namespace {

bool writeAll(HANDLE file, const char* data, size_t len) {
    while (len) {
        DWORD put = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(std::min<size_t>(len, 0x40000000)), &put, nullptr) ||
            put == 0)
            return false;
        data += put;
        len -= put;
    }
    return true;
}

} // namespace

bool BackingStore::load(const File& file) {
    const std::wstring path = file;
    FileHandle in(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.valid())
        return false;
    DWORD high = 0;
    DWORD low = GetFileSize(in.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return false;
    const uint64_t length = (static_cast<uint64_t>(high) << 32) | low;
    if (length == 0)
        return true;
    const size_t entry = tell();
    checkLimit(entry, length > kLimit ? kLimit + 1 : static_cast<size_t>(length), "BackingStore::load");
    reserve(static_cast<size_t>(length));
    bool ok = true;
    if (m_cached && m_cacheCapacity - m_cachePos >= length) {
        DWORD got = 0;
        ok = ReadFile(in.get(), m_cache + m_cachePos, static_cast<DWORD>(length), &got, nullptr);
        if (got) {
            m_cachePos += got;
            commitCacheWrite();
        }
    } else {
        char chunk[kChunk];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(in.get(), chunk, sizeof chunk, &got, nullptr)) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            write(chunk, got);
        }
    }
    seekStart(entry);
    return ok;
}

bool BackingStore::save(const File& file) {
    const std::wstring path = file;
    FileHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        throw Exception("BackingStore::save", "cannot open file " + narrow(path));
    const size_t entry = tell();
    seekStart(0);
    bool ok = true;
    if (m_cached && !hasStore() && m_cache && m_cacheUsed > 0 && m_cacheStart == 0) {
        ok = writeAll(out.get(), m_cache, m_cacheUsed);
    } else {
        char chunk[kChunk];
        while (size_t n = read(chunk, sizeof chunk)) {
            if (!writeAll(out.get(), chunk, n)) {
                ok = false;
                break;
            }
        }
    }
    seekStart(entry);
    return out.close() && ok;
}

// ---- spilling ----

void BackingStore::deflate(bool now, SmartPtr<Store> store) {
    SpillLock lock;
    deflateLocked(now, store);
}

void BackingStore::deflateLocked(bool now, SmartPtr<Store> store) {
    if (!m_cached)
        return;
    if (!now && budget().load() > 0) {
        spillCandidates().insert(this);
        return;
    }
    spillCandidates().erase(this);
    if (store)
        m_store = store;
    flushCache(true);
    m_cacheStart += m_cachePos;
    m_cachePos = 0;
    doGlobalReAlloc(0, false);
    m_cacheUsed = 0;
    m_cached = false;
}

void BackingStore::inflate() {
    SpillLock lock;
    auto& candidates = spillCandidates();
    candidates.erase(this);
    if (m_cached)
        return;
    for (;;) {
        const size_t content = m_store->size();
        const int64_t delta = static_cast<int64_t>(content) - static_cast<int64_t>(m_cacheCapacity);
        if (delta == 0)
            break;
        if (content <= kLimit && (delta < 0 || budget().load() >= delta) &&
            doGlobalReAlloc(static_cast<int>(content), true))
            break;
        if (candidates.empty())
            break; // keep the cache there is; the rest stays in the store
        // Spill offered streams, lowest address first, until the headroom is back; when the
        // budget already has it and still does not cover the content, spill one more.
        do {
            BackingStore* victim = *candidates.begin();
            candidates.erase(candidates.begin());
            victim->deflateLocked(true, nullptr);
        } while (!candidates.empty() && budget().load() < kInflateHeadroom);
    }
    if (m_cacheCapacity == 0)
        applyMinimumCache();
    m_cached = true;
    loadBuffer(0);
    if (m_cacheUsed >= m_size) {
        // The cache holds the whole content: it becomes the only copy.
        m_store = nullptr;
        m_dirty = true;
    }
}

} // namespace Qvist
