// An anonymous scratch file in the user's temporary folder, deleted by the system when it is
// closed, even when the process ends without closing it.
#pragma once
#include "core/Base.h"
#include "core/RefCount.h"

#include <cstddef>

namespace Qvist {

class TmpFile : public virtual Base {
public:
    TmpFile();
    ~TmpFile();
    TmpFile(const TmpFile&) = delete;
    TmpFile& operator=(const TmpFile&) = delete;

    bool isOpen() const;
    // One system read or write at the position; the count, or 0 on failure.
    size_t read(void* data, size_t len);
    size_t write(const void* data, size_t len);
    // Origin 1 from the position, 2 from the end, any other from the start; 0 on success,
    // 1 when the system refuses the move.
    int seek(int offset, int origin);
    // The low 32 bits of the position; 0xFFFFFFFF when the system call fails.
    size_t tell();

private:
    void* handle_;
};

// A reference-counted temporary file.
class TmpFileV2 : public TmpFile, public RefCount {};

} // namespace Qvist

// The temporary file as a plain-function interface for callers that cannot use the class.
extern "C" {
Qvist::TmpFile* TempFile_create();
void TempFile_destroy(Qvist::TmpFile* file);
bool TempFile_isOpen(Qvist::TmpFile* file);
int TempFile_read(Qvist::TmpFile* file, void* data, int len);
int TempFile_write(Qvist::TmpFile* file, const void* data, int len);
int TempFile_seek(Qvist::TmpFile* file, int offset, int origin);
size_t TempFile_tell(Qvist::TmpFile* file);
}
