#include "services/logger/FileLogger.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "services/logger/LoggerEvents.h"

namespace Qvist::Services {

namespace {

// The list that leaves the file to its owner alone: one entry granting the current user read,
// write and delete, so no other account can alter or erase the log. Freed with LocalFree.
PACL ownerOnlyList() {
    wchar_t trustee[] = L"CURRENT_USER";
    EXPLICIT_ACCESSW ea{};
    ea.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE;
    ea.grfAccessMode = SET_ACCESS;
    ea.grfInheritance = NO_INHERITANCE;
    ea.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    ea.Trustee.TrusteeType = TRUSTEE_IS_USER;
    ea.Trustee.ptstrName = trustee;
    PACL dacl = nullptr;
    return SetEntriesInAclW(1, &ea, nullptr, &dacl) == ERROR_SUCCESS ? dacl : nullptr;
}

// The owner-only list as the protected list of a file being created, so the file is never
// open to others, not even for a moment.
class OwnerOnly {
public:
    OwnerOnly() : dacl_(ownerOnlyList()) {
        InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
        if (dacl_) {
            SetSecurityDescriptorDacl(&descriptor_, TRUE, dacl_, FALSE);
            SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        }
        attributes_.lpSecurityDescriptor = &descriptor_;
    }
    ~OwnerOnly() {
        if (dacl_)
            LocalFree(dacl_);
    }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    LPSECURITY_ATTRIBUTES attributes() { return &attributes_; }
    // Restricts a file that exists already (made by someone else, or before this rule).
    void restrict(const std::wstring& path) {
        if (!dacl_)
            return;
        std::wstring name = path;
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, dacl_, nullptr);
    }

private:
    PACL dacl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

} // namespace

FileLogger::FileLogger(const File& file) : path_(narrow(std::wstring(file))) {}
FileLogger::FileLogger(const std::string& path) : path_(path) {}
FileLogger::FileLogger() = default;

FileLogger::~FileLogger() {
    if (stream_ != INVALID_HANDLE_VALUE)
        CloseHandle(stream_);
}

bool FileLogger::open(const std::string& path) {
    if (getLogLevel() == 0)
        return true;
    std::lock_guard<std::mutex> lock(streamMutex_);
    if (stream_ != INVALID_HANDLE_VALUE)
        return false;
    File file(path);
    std::wstring wide = file;
    if (!path.empty()) {
        File folder = file.path();
        if (!std::wstring(folder).empty() && !folder.exists())
            folder.mkdirs();
        OwnerOnly ownerOnly;
        if (!file.exists()) {
            HANDLE created = CreateFileW(wide.c_str(), GENERIC_ALL, 0, ownerOnly.attributes(), CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
            if (created != INVALID_HANDLE_VALUE)
                CloseHandle(created);
        }
        if (file.exists())
            ownerOnly.restrict(wide);
        stream_ = CreateFileW(wide.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, ownerOnly.attributes(),
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (stream_ == INVALID_HANDLE_VALUE) {
        LoggerEvents::report(EVENTLOG_ERROR_TYPE, L"File could not be opened!");
        return false;
    }
    return true;
}

// The file is opened once: threads writing their first lines at once wait for that one try.
void FileLogger::init() {
    if (getLogLevel() == 0 || ready())
        return;
    std::call_once(openOnce_, [this] { setReady(open(path_)); });
}

void FileLogger::doPrint(const std::string& line) {
    init();
    if (!ready())
        return;
    std::lock_guard<std::mutex> lock(streamMutex_);
    DWORD written = 0;
    if (!line.empty())
        WriteFile(stream_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Every line goes to the system as it is written; nothing is held back.
void FileLogger::flush() {}

} // namespace Qvist::Services
