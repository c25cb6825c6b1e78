// A store in an anonymous temporary file, created when the store is made ready.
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
    // 0 on success, 1 when the file position cannot be moved.
    int32_t seek(int32_t offset, int32_t origin) override;
    size_t tell() override;
    // Leaves the position at the end of the file.
    size_t size() override;

private:
    SmartPtr<TmpFileV2> file_;
};

} // namespace Qvist
