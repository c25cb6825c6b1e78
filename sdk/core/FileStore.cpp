/*
 * Keeps its own record of where the store is, where the file is and how long the file is. seek
 * changes only the first; read and write bring the file into line through placeFile, transfer,
 * then advance both positions. When a write falls short, or a read yields nothing before the end,
 * resync takes the figures from the file again.
 */
#include "core/FileStore.h"

#include <algorithm>
#include <cstdint>

namespace Qvist {

// A later call keeps the existing file, even one that failed to open; shutdown must come first for
// a new one.
void FileStore::init() {
    if (file_)
        return;
    file_ = new TmpFileV2;
    position_ = filePosition_ = size_ = 0;
    setInitialised(file_->isOpen());
}

void FileStore::shutdown() {
    file_ = nullptr;
    position_ = filePosition_ = size_ = 0;
    setInitialised(false);
}

bool FileStore::placeFile() {
    if (filePosition_ == position_)
        return true;
    if (file_->seek(static_cast<int>(position_), 0) != 0) {
        // After a refused move the file's position is uncertain, so the next transfer must seek
        // again.
        filePosition_ = kUnknown;
        return false;
    }
    filePosition_ = position_;
    return true;
}

void FileStore::resync() {
    position_ = filePosition_ = file_->tell();
    file_->seek(0, 2);
    size_ = file_->tell();
    file_->seek(static_cast<int>(position_), 0);
}

size_t FileStore::read(void* data, size_t len) {
    if (!isOpen() || !placeFile())
        return 0;
    const size_t n = file_->read(data, len);
    if (n == 0 && len > 0 && position_ < size_) {
        resync();
        return 0;
    }
    position_ += n;
    filePosition_ = position_;
    return n;
}

size_t FileStore::write(const void* data, size_t len) {
    if (!isOpen() || !placeFile())
        return 0;
    const size_t n = file_->write(data, len);
    if (n != len) {
        // Part of the bytes may have reached the file before the failure.
        resync();
        return n;
    }
    position_ += n;
    filePosition_ = position_;
    size_ = std::max(size_, position_);
    return n;
}

int32_t FileStore::seek(int32_t offset, int32_t origin) {
    if (!isOpen())
        return 0;
    const int64_t base = origin == 1   ? static_cast<int64_t>(position_)
                         : origin == 2 ? static_cast<int64_t>(size_)
                                       : 0;
    // Worked in 64 bits so the sum cannot wrap: from position 10, an offset of -20 gives -10 and
    // is refused, leaving the position as it was.
    const int64_t target = base + offset;
    if (target < 0 || target >= static_cast<int64_t>(UINT32_MAX))
        return 1;
    position_ = static_cast<size_t>(target);
    return 0;
}

size_t FileStore::tell() {
    return isOpen() ? static_cast<uint32_t>(position_) : 0;
}

size_t FileStore::size() {
    if (!isOpen())
        return 0;
    position_ = size_;
    return size_;
}

} // namespace Qvist
