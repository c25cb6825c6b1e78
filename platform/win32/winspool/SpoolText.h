// Text helpers of the spooler stand-in: UTF-16 units held in std::wstring, UTF-8 for its files,
// names compared without case, and the escapes of its state file.
#pragma once
#include "qvplatform/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QvSpool {

using QvPlatform::fromUtf8;
using QvPlatform::toUtf8;

// Printer, server, key, value, form and port names compare without case, as everywhere else.
using QvPlatform::equalNoCase;
using QvPlatform::foldCase;

// UTF-16LE bytes of a text (with its terminator unless asked not to), and back (up to the first
// zero unit).
using QvPlatform::fromUtf16Bytes;
using QvPlatform::toUtf16Bytes;

// Escapes for one field of the state file: '%', whitespace, '=' and control bytes as %XX.
std::string escapeField(const std::string& utf8);
std::string unescapeField(const std::string& field);
std::string toHex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> fromHex(const std::string& hex);

} // namespace QvSpool
