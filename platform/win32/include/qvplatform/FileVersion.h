// Test control of file version information: which files carry a version block. The table
// belongs to the calling process; paths are Windows paths, compared without case and with
// "/" and "\" alike.
#pragma once
#include <cstdint>
#include <string>

namespace QvPlatform::FileVersion {

// Gives the file a version block with this file version (most and least significant halves).
void set(const std::wstring& path, uint32_t versionMS, uint32_t versionLS);
void remove(const std::wstring& path);
void reset();

} // namespace QvPlatform::FileVersion
