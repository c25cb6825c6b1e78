// The SNMP settings fixed when the driver is built: the SNMPv3 user file's Blowfish key and
// initialisation vector and the installer's
// hand-over keys under HKEY_LOCAL_MACHINE.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Qvist::SnmpBuildSettings {

const std::array<uint8_t, 16>& userFileKey();
const std::array<uint8_t, 8>& userFileIV();
// The hand-over key of every printer, and of the partner edition's printers.
const std::wstring& handOverKey();
const std::wstring& partnerHandOverKey();

} // namespace Qvist::SnmpBuildSettings
