// A byte stream kept in a file. Every read and write runs under a named system mutex derived
// from the file's path, so that threads and processes of the system never see a half-written
// file; a write goes to a temporary file beside the target that then replaces it.
#pragma once
#include "core/File.h"
#include "services/BackingStoreIO.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Qvist::Services {

class FileBackingStoreIO : public BackingStoreIO {
public:
    FileBackingStoreIO(const File& file, bool deleteOnClose);
    FileBackingStoreIO(const std::string& path, bool deleteOnClose);
    ~FileBackingStoreIO() override;

    // The complete content; a file that cannot be opened reads as an empty store. Throws
    // IOException when the file's lock cannot be had.
    SmartPtr<BackingStore> read() override;
    // The same read of a file that exists and is no folder; null, and nothing made, otherwise.
    SmartPtr<BackingStore> readExisting();
    // Replaces the content; throws IOException when the file cannot be written (the old content
    // then stays as it was).
    void write(SmartPtr<BackingStore> store) override;
    // The same write, reporting in `usedPath` where the data went when the system redirected it.
    void write(SmartPtr<BackingStore> store, std::wstring& usedPath);
    // Replaces each file with its store, as write does, in one step: every new content reaches
    // the disk before any file is replaced, and each folder is flushed once, after its last
    // replace. The files of `then` follow in the same step, replaced only once those of `files`
    // are (their folders flushed). Throws IOException when a file cannot be written: files not
    // yet replaced then keep their old content.
    using Contents = std::vector<std::pair<File, SmartPtr<BackingStore>>>;
    static void writeAll(const Contents& files, const Contents& then = {});
    void close() override;
    // The name of the mutex guarding `path`: a hash of the path made absolute, with "/" as "\"
    // and without case, so that every spelling of one file has one mutex.
    virtual std::wstring getMutexName(std::wstring path);

    // Holds the file's lock until the returned object goes, for a read, change and write of the
    // file that no other writer may come between; this thread's own reads and writes still run.
    std::shared_ptr<void> hold();

    // Protected mode on when the process runs at low integrity.
    void checkForProtectedMode();
    // Files this store creates from now on are left to their owner alone (core/OwnerOnly.h),
    // from the moment they exist.
    void setOwnerOnly() { flags_ |= kOwnerOnly; }

    // How long a read or write waits for the file's lock (before scaling for tests).
    static constexpr uint32_t kLockWaitMs = 30000;

private:
    static constexpr uint32_t kProtectedMode = 0x1;
    static constexpr uint32_t kOwnerOnly = 0x2;

    bool protectedMode() const { return (flags_ & kProtectedMode) != 0; }
    bool ownerOnly() const { return (flags_ & kOwnerOnly) != 0; }
    bool deleteOnClose() const { return (flags_ & FILE_FLAG_DELETE_ON_CLOSE) != 0; }
    DWORD openFlags() const { return flags_ & ~(kProtectedMode | kOwnerOnly); }
    // The content read under the file's lock, the file opened with `disposition`; null when it
    // cannot be opened.
    SmartPtr<BackingStore> readOpened(DWORD disposition);
    void writeKept(SmartPtr<BackingStore> store);
    void replace(SmartPtr<BackingStore> store, std::wstring* usedPath);

    File file_;
    HANDLE handle_ = nullptr;
    uint32_t flags_;
};

} // namespace Qvist::Services
