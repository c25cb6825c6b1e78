// Where held pages go once the held pages of the process in memory reach a bound: one temporary
// file, shared by every held page of the process, that each held form is appended to and read
// back from by its offset. The file is deleted when the last form written to it is released (a
// job's end, a failed job's release of its pages), and by the system if the process ends first;
// past 1 GiB a new file is started and the old one goes with its last form.
#pragma once
#include "core/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist {

class HeldPageSpill {
public:
    class File;

    // One held form in a spill file. It keeps its file open; releasing the last form of a file
    // deletes the file.
    class Form {
    public:
        Form();
        Form(Form&& other) noexcept;
        Form& operator=(Form&& other) noexcept;
        ~Form();
        Form(const Form&) = delete;
        Form& operator=(const Form&) = delete;

        explicit operator bool() const { return file_ != nullptr; }
        size_t size() const { return size_; }
        // The bytes as they were written; false when the file gives back fewer.
        bool read(std::string& out) const;
        void reset();

    private:
        friend class HeldPageSpill;
        SmartPtr<File> file_;
        uint32_t offset_ = 0;
        uint32_t size_ = 0;
    };

    // The bytes of held forms the process may keep in memory; held forms past it are spilled.
    static constexpr size_t kMemoryBound = 128 * 1024;

    // Whether a held form of `size` bytes still fits in memory within the bound, and the count
    // of held bytes kept in memory, which a holder raises while it keeps a form in memory.
    static bool fitsInMemory(size_t size);
    static void countInMemory(size_t size);
    static void forgetInMemory(size_t size);

    // Appends the bytes to the process's spill file; an empty form when no file can be made or
    // the write fails, so that the caller keeps the bytes in memory instead.
    static Form write(const char* bytes, size_t size);

    // The bytes the process's spill files hold for forms not yet released.
    static size_t bytesSpilled();
};

} // namespace Qvist
