// An output stream into a new file (an existing one of that name is replaced).
#pragma once
#include "core/File.h"
#include "core/OutputStream.h"

#include <windows.h>

namespace Qvist {

class FileOStream : public OutputStream {
public:
    // Creates the file's folders as needed, then the file, written through to the disk.
    // When the file cannot be created the stream stays usable and every write returns 0.
    FileOStream(const File& file);
    ~FileOStream() override;
    FileOStream(const FileOStream&) = delete;
    FileOStream& operator=(const FileOStream&) = delete;

    using OutputStream::write;
    size_t write(const char* data, size_t len) override;
    // Whether the file was created.
    bool isOpen() const { return handle_ != nullptr; }

private:
    File file_;
    HANDLE handle_;
};

} // namespace Qvist
