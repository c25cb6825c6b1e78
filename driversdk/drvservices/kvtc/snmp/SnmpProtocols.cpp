#include "kvtc/snmp/SnmpProtocols.h"

#include "snmp/SnmpDefs.h"

namespace Qvist::SnmpProtocols {

namespace {

constexpr int kMD5 = 1;
constexpr int kSHA = 2;
constexpr int kNoPrivacy = 1;
constexpr int kDES = 2;
constexpr int kAES128 = 4;

} // namespace

int authCodeOf(const std::string& text) {
    return text == "SHA" ? kSHA : kMD5;
}

int privCodeOf(const std::string& text) {
    return text == "CBC-DES" ? kDES : text == "CFB-AES-128" ? kAES128 : kNoPrivacy;
}

std::string authTextOf(int code) {
    return code == kMD5 ? "MD5" : code == kSHA ? "SHA" : "";
}

std::string privTextOf(int code) {
    return code == kNoPrivacy ? "None" : code == kDES ? "CBC-DES" : code == kAES128 ? "CFB-AES-128" : "";
}

int statusAuthProtocolOf(int code) {
    return code == kSHA ? SNMP_AUTHPROTOCOL_HMACSHA : SNMP_AUTHPROTOCOL_HMACMD5;
}

int statusPrivProtocolOf(int code) {
    return code == kDES      ? SNMP_PRIVPROTOCOL_DES
           : code == kAES128 ? SNMP_PRIVPROTOCOL_AES128
                             : SNMP_PRIVPROTOCOL_NONE;
}

int statusAuthProtocolOf(const std::string& text) {
    return text == "MD5"   ? SNMP_AUTHPROTOCOL_HMACMD5
           : text == "SHA" ? SNMP_AUTHPROTOCOL_HMACSHA
                           : SNMP_AUTHPROTOCOL_NONE;
}

int statusPrivProtocolOf(const std::string& text) {
    return statusPrivProtocolOf(privCodeOf(text));
}

int securityLevelOf(const std::string& authPassword, const std::string& privPassword) {
    if (authPassword.empty())
        return SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV;
    return privPassword.empty() ? SNMP_SECURITY_LEVEL_AUTH_NOPRIV : SNMP_SECURITY_LEVEL_AUTH_PRIV;
}

} // namespace Qvist::SnmpProtocols
