// A store in an anonymous temporary file, created when the store is made ready.
//
// The store is the file's only user, so it keeps the position and the size itself: moving the
// position costs no system call, and the file is moved only when a read or write finds it
// elsewhere. A sequential run of writes is one system write each.
#pragma once
#include "core/SmartPtr.h"
#include "core/Store.h"
#include "core/TmpFile.h"

namespace Qvist {

class FileStore : public Store {
public:
    FileStore() = default;

    // Creates the temporary file once; the store is ready when the file is open.
    void init() override;
    // Releases the file, which deletes it.
    void shutdown() override;
    size_t read(void* data, size_t len) override;
    size_t write(const void* data, size_t len) override;
    // 0 on success, 1 when the position would fall before the start or past 4 GiB.
    int32_t seek(int32_t offset, int32_t origin) override;
    size_t tell() override;
    // Leaves the position at the end of the file.
    size_t size() override;

private:
    bool isOpen() const { return file_ && file_->isOpen(); }
    // Moves the file to the store's position; false when the system refuses.
    bool placeFile();
    // Takes position and size from the file again, after a transfer that failed part-way.
    void resync();

    SmartPtr<TmpFileV2> file_;
    size_t position_ = 0;
    // Where the file's own position is; kUnknown when it must be set before the next transfer.
    size_t filePosition_ = 0;
    size_t size_ = 0;
    static constexpr size_t kUnknown = ~size_t(0);
};

} // namespace Qvist
