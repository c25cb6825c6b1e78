// Named file mappings over POSIX shared memory. The host object's name is a hash of the
// platform root and the section's name, so tests with their own roots never meet. The process
// that made a section unlinks the host object when its last handle and view are gone.
#include "KernelObject.h"
#include "LockFile.h"
#include "Utf.h"

#include "handleapi.h"
#include "memoryapi.h"
#include "qvplatform.h"
#include "qvplatform/Immortal.h"
#include "winbase.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

namespace QvWin32 {
namespace {

// One host object as this process holds it.
class SectionState {
public:
    SectionState(std::wstring name, std::string hostName, int fd, size_t size, bool owner)
        : name_(std::move(name)), hostName_(std::move(hostName)), fd_(fd), size_(size), owner_(owner) {}
    // Unlinks under the lock, so that no one finds the name free while the object still exists.
    ~SectionState();
    SectionState(const SectionState&) = delete;
    SectionState& operator=(const SectionState&) = delete;
    const std::wstring& name() const { return name_; }
    int fd() const { return fd_; }
    size_t size() const { return size_; }

private:
    const std::wstring name_;
    const std::string hostName_;
    const int fd_;
    const size_t size_;
    const bool owner_;
};

class Section : public KernelObject {
public:
    explicit Section(std::shared_ptr<SectionState> state) : state(std::move(state)) {}
    const std::shared_ptr<SectionState> state;
};

struct View {
    std::shared_ptr<SectionState> section;
    size_t length = 0;
};

struct Sections {
    std::recursive_mutex lock;
    std::map<std::wstring, std::weak_ptr<SectionState>> named; // sections this process made
    std::map<const void*, View> views;
};
Sections& sections() {
    static QvPlatform::Immortal<Sections> s;
    return s.get();
}

SectionState::~SectionState() {
    std::lock_guard<std::recursive_mutex> hold(sections().lock);
    ::close(fd_);
    if (owner_) {
        ::shm_unlink(hostName_.c_str());
        if (auto it = sections().named.find(name_); it != sections().named.end() && it->second.expired())
            sections().named.erase(it);
    }
}

std::string hostNameOf(const std::wstring& name) {
    char host[64];
    std::snprintf(host, sizeof host, "/qv-%016llx-%016llx",
                  static_cast<unsigned long long>(nameHash(fromUtf8(QvPlatform::root()))),
                  static_cast<unsigned long long>(nameHash(name)));
    return host;
}

size_t sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

HANDLE handleFor(std::shared_ptr<SectionState> state, DWORD error) {
    HANDLE h = HandleTable::insert(std::make_shared<Section>(std::move(state)));
    SetLastError(error);
    return h;
}

// With the lock held: a handle to the section of that name, made when `create` (of `size`
// bytes) and none exists.
HANDLE findOrMake(const std::wstring& name, bool create, size_t size) {
    Sections& s = sections();
    if (auto it = s.named.find(name); it != s.named.end()) {
        if (auto state = it->second.lock())
            return handleFor(state, create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    }
    const std::string host = hostNameOf(name);
    if (create) {
        int fd = ::shm_open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
                ::close(fd);
                ::shm_unlink(host.c_str());
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            auto state = std::make_shared<SectionState>(name, host, fd, size, true);
            s.named[name] = state;
            return handleFor(state, ERROR_SUCCESS);
        }
        if (errno != EEXIST) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    }
    int fd = ::shm_open(host.c_str(), O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto state = std::make_shared<SectionState>(name, host, fd, sizeOf(fd), false);
    return handleFor(state, create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
}

} // namespace
} // namespace QvWin32

using namespace QvWin32;

extern "C" HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh,
                                     DWORD sizeLow, LPCWSTR name) {
    const uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
    if (file != INVALID_HANDLE_VALUE || size == 0 ||
        (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(sections().lock);
    if (!name || !*name) {
        // An unnamed section: a host object unlinked at once, private to this process.
        const std::string host =
            hostNameOf(L"unnamed-" + std::to_wstring(reinterpret_cast<uintptr_t>(&size)) + L"-" +
                       std::to_wstring(::getpid()));
        int fd = ::shm_open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            if (fd >= 0)
                ::close(fd);
            ::shm_unlink(host.c_str());
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        ::shm_unlink(host.c_str());
        return handleFor(std::make_shared<SectionState>(L"", host, fd, size, false), ERROR_SUCCESS);
    }
    return findOrMake(name, true, size);
}

extern "C" HANDLE OpenFileMappingW(DWORD, BOOL, LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(sections().lock);
    return findOrMake(name, false, 0);
}

extern "C" LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                                SIZE_T bytes) {
    auto section = HandleTable::get<Section>(mapping);
    if (!section)
        return nullptr;
    const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    const size_t size = section->state->size();
    if (offset >= size || offset % static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) != 0 ||
        (bytes != 0 && bytes > size - offset)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const size_t length = bytes != 0 ? bytes : static_cast<size_t>(size - offset);
    const int protection = (access & FILE_MAP_WRITE) ? PROT_READ | PROT_WRITE : PROT_READ;
    void* at =
        ::mmap(nullptr, length, protection, MAP_SHARED, section->state->fd(), static_cast<off_t>(offset));
    if (at == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(sections().lock);
    sections().views[at] = View{section->state, length};
    SetLastError(ERROR_SUCCESS);
    return at;
}

extern "C" BOOL UnmapViewOfFile(LPCVOID address) {
    View view;
    {
        std::lock_guard<std::recursive_mutex> hold(sections().lock);
        auto it = sections().views.find(address);
        if (it == sections().views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(it->second);
        sections().views.erase(it);
    }
    ::munmap(const_cast<void*>(address), view.length);
    return TRUE;
}
