// The numbers the SNMP layer speaks in: request status codes, value syntaxes, protocol versions
// and the SNMPv3 security protocol codes. Callers compare against these.
#pragma once
#include <cstdint>

// Status of a request: 0 success, negative values the layer's own, positive values the agent's
// error status, 1400 and up the user-based security model's.
constexpr int SNMP_CLASS_SUCCESS = 0;
constexpr int SNMP_CLASS_ERROR = -1;
constexpr int SNMP_CLASS_RESOURCE_UNAVAIL = -2;
constexpr int SNMP_CLASS_INTERNAL_ERROR = -3;
constexpr int SNMP_CLASS_TIMEOUT = -5;
constexpr int SNMP_CLASS_INVALID = -10;
constexpr int SNMP_CLASS_TL_UNSUPPORTED = -20;
constexpr int SNMP_CLASS_TL_IN_USE = -21;
constexpr int SNMP_CLASS_TL_FAILED = -22;
constexpr int SNMP_ERROR_NO_SUCH_NAME = 2;
constexpr int SNMP_ERROR_AUTH_ERR = 16;
constexpr int SNMPv3_USM_UNKNOWN_SECURITY_NAME = 1404;

// Value syntaxes (their BER tags).
constexpr uint8_t sNMP_SYNTAX_INT = 0x02;
constexpr uint8_t sNMP_SYNTAX_BITS = 0x03;
constexpr uint8_t sNMP_SYNTAX_OCTETS = 0x04;
constexpr uint8_t sNMP_SYNTAX_NULL = 0x05;
constexpr uint8_t sNMP_SYNTAX_OID = 0x06;
constexpr uint8_t sNMP_SYNTAX_IPADDR = 0x40;
constexpr uint8_t sNMP_SYNTAX_CNTR32 = 0x41;
constexpr uint8_t sNMP_SYNTAX_GAUGE32 = 0x42;
constexpr uint8_t sNMP_SYNTAX_TIMETICKS = 0x43;
constexpr uint8_t sNMP_SYNTAX_OPAQUE = 0x44;
constexpr uint8_t sNMP_SYNTAX_CNTR64 = 0x46;
constexpr uint8_t sNMP_SYNTAX_NOSUCHOBJECT = 0x80;
constexpr uint8_t sNMP_SYNTAX_NOSUCHINSTANCE = 0x81;
constexpr uint8_t sNMP_SYNTAX_ENDOFMIBVIEW = 0x82;

// PDU types (their BER tags).
constexpr uint8_t sNMP_PDU_GET = 0xA0;
constexpr uint8_t sNMP_PDU_GETNEXT = 0xA1;
constexpr uint8_t sNMP_PDU_RESPONSE = 0xA2;
constexpr uint8_t sNMP_PDU_SET = 0xA3;
constexpr uint8_t sNMP_PDU_GETBULK = 0xA5;
constexpr uint8_t sNMP_PDU_REPORT = 0xA8;

enum snmp_version { version1 = 0, version2c = 1, version3 = 3 };

// SNMPv3 security: the user-based model, its levels and its protocols.
constexpr int SNMP_SECURITY_MODEL_USM = 3;
constexpr int SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV = 1;
constexpr int SNMP_SECURITY_LEVEL_AUTH_NOPRIV = 2;
constexpr int SNMP_SECURITY_LEVEL_AUTH_PRIV = 3;
constexpr int SNMP_AUTHPROTOCOL_NONE = 1;
constexpr int SNMP_AUTHPROTOCOL_HMACMD5 = 2;
constexpr int SNMP_AUTHPROTOCOL_HMACSHA = 3;
constexpr int SNMP_PRIVPROTOCOL_NONE = 1;
constexpr int SNMP_PRIVPROTOCOL_DES = 2;
constexpr int SNMP_PRIVPROTOCOL_AES128 = 4;
