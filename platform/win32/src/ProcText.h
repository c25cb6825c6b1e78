// The start of a /proc file, read with plain system calls: a process's files vanish when it ends,
// and a stream read of them then fails with an exception in place of a short read.
#pragma once
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace QvWin32 {

// The file's first 4 KiB (which hold every line read here); empty when it cannot be read, as when
// the process it describes has ended.
inline std::string procText(const std::string& path) {
    char buffer[4096];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

} // namespace QvWin32
