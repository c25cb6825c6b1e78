#include "core/FileStore.h"

namespace Qvist {

void FileStore::init() {
    if (file_)
        return;
    file_ = new TmpFileV2;
    setInitialised(file_->isOpen());
}

void FileStore::shutdown() {
    file_ = nullptr;
    setInitialised(false);
}

size_t FileStore::read(void* data, size_t len) {
    return file_ ? file_->read(data, len) : 0;
}
size_t FileStore::write(const void* data, size_t len) {
    return file_ ? file_->write(data, len) : 0;
}
int32_t FileStore::seek(int32_t offset, int32_t origin) {
    return file_ ? file_->seek(offset, origin) : 0;
}
size_t FileStore::tell() {
    return file_ ? file_->tell() : 0;
}

size_t FileStore::size() {
    seek(0, 2);
    return tell();
}

} // namespace Qvist
