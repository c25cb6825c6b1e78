// The three numberings of the SNMPv3 protocols: the settings' texts ("MD5"/"SHA";
// "None"/"CBC-DES"/"CFB-AES-128"), the codes between the user file functions and their callers
// (authentication 1 MD5, 2 SHA; privacy 1 none, 2 DES, 4 AES-128) and the codes a status object
// takes (snmp/SnmpDefs.h), and the security level the pass phrases ask for.
#pragma once
#include <string>

namespace Qvist::SnmpProtocols {

// Settings text to user-file code: "SHA" 2, anything else 1 (MD5); "CBC-DES" 2, "CFB-AES-128" 4,
// anything else 1 (none).
int authCodeOf(const std::string& text);
int privCodeOf(const std::string& text);
// User-file code to settings text: "MD5" or "SHA"; "None", "CBC-DES" or "CFB-AES-128". Empty for
// a code outside those.
std::string authTextOf(int code);
std::string privTextOf(int code);

// User-file code to the status object's code.
int statusAuthProtocolOf(int code);
int statusPrivProtocolOf(int code);
// Settings text to the status object's code: "MD5" HMAC-MD5, "SHA" HMAC-SHA, anything else no
// authentication; "CBC-DES" DES, "CFB-AES-128" AES-128, anything else no privacy.
int statusAuthProtocolOf(const std::string& text);
int statusPrivProtocolOf(const std::string& text);

// No authentication without an authentication pass phrase, no privacy without a privacy one.
int securityLevelOf(const std::string& authPassword, const std::string& privPassword);

} // namespace Qvist::SnmpProtocols
