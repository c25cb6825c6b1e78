// A library loaded at run time by the object-model tests: it makes objects and throws
// framework exceptions that the main program must own and catch.
#include "core/Exceptions.h"
#include "core/Memory.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <string>

namespace {
class LibraryObject : public Qvist::RefCount {
public:
    explicit LibraryObject(int* destroyed) : destroyed_(destroyed) {}
    ~LibraryObject() override { ++*destroyed_; }

private:
    int* destroyed_;
};
} // namespace

extern "C" Qvist::RefCount* crosslib_make(int* destroyed) {
    return new LibraryObject(destroyed);
}

extern "C" void crosslib_throw(const char* which) {
    std::string w(which);
    if (w == "corrupted")
        throw Qvist::Db::DatabaseCorrupted("Database is corrupted");
    throw Qvist::Services::ArchiveError(w);
}

extern "C" char* crosslib_strdup(const char* text) {
    return QvistStrdup(text);
}
