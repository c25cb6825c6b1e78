// A debugging allocator: blocks with guard bytes around them, the places they were allocated
// and freed, freed blocks kept poisoned, and a report of leaks and corruption.
#pragma once
#include "core/Base.h"
#include "core/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <string>

namespace Qvist {

class MemoryValidator : public Base {
public:
    MemoryValidator();
    ~MemoryValidator();
    MemoryValidator(const MemoryValidator&) = delete;
    MemoryValidator& operator=(const MemoryValidator&) = delete;

    // Tracking runs while every disable() has been matched by an enable().
    void enable();
    void disable();

    void* allocate(size_t size, const char* file, int line, const char* function);
    void* reallocate(void* p, size_t size, const char* file, int line, const char* function);
    void deallocate(void* p, const char* file, int line, const char* function);
    // Releases the blocks freed at least once and forgets every record; blocks never freed
    // stay allocated, untracked.
    void cleanup();
    void dumpInfo(std::ostream& out);

private:
    struct Record {
        std::string allocatedAt;
        std::list<std::string> freedAt;
        int64_t time = 0;
        size_t size = 0;
        uint8_t* block = nullptr;
    };
    class Busy;

    // A guarded block for `size` bytes, recorded; returns the user pointer.
    void* track(size_t size, std::string location);
    // Releases a tracked block and forgets it.
    void release(std::map<void*, Record>::iterator it);

    Mutex mutex_;
    std::map<void*, Record> records_;
    std::list<std::string> unknownFrees_;
    int64_t created_;
    int disabled_ = 0;
};

} // namespace Qvist
