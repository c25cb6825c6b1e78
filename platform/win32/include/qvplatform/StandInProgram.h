// What the stand-ins of outside programs share: the folder a program was started from, the
// misbehaviour a test asks of it through a mode file in that folder, a request kept there for the
// test to read back, and a result file written through the file calls the real program would use.
#pragma once
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace QvPlatform::StandInProgram {

// The host folder of the program started as `program` (argv[0]), "." when it names none.
inline std::string folderOf(const char* program) {
    const std::string host = Paths::toHost(fromUtf8(program));
    const size_t slash = host.find_last_of('/');
    return slash == std::string::npos ? "." : host.substr(0, slash);
}

// The first line of `folder`/`modeFile`; empty when there is none.
inline std::string modeOf(const std::string& folder, const std::string& modeFile) {
    std::ifstream in(folder + "/" + modeFile);
    std::string mode;
    std::getline(in, mode);
    return mode;
}

// Keeps the request read from `section` as `folder`/received/`section`.bin.
inline void keepRequest(const std::string& folder, const std::string& section, const uint8_t* bytes,
                        size_t size) {
    const std::string dir = folder + "/received";
    ::mkdir(dir.c_str(), 0700);
    std::ofstream(dir + "/" + section + ".bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
}

// Creates (or replaces) `path` holding `bytes`; false when it cannot be written whole.
inline bool writeWholeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

} // namespace QvPlatform::StandInProgram
