/*
 * Holds one BER-encoded message and checks or decodes it through the SnmpLayer functions. Both
 * load overloads empty the message first and fill it only on success, so a failed load leaves
 * valid() false. The raw overload checks just the outer sequence and the version number; the rest
 * is parsed when one of the unload methods is called. The version found at load decides which of
 * them applies: unloadIPX and unload refuse SNMPv3, unloadv3 refuses everything else.
 */
#include "snmp/SnmpMessage.h"

#include "snmp/NetSnmp.h"

namespace {

// The length of the BER element at `at` (tag, length, contents), or 0 when the bytes do not
// hold one whole element.
size_t elementLength(const uint8_t* at, size_t size, size_t& header) {
    if (size < 2)
        return 0;
    size_t length = at[1];
    header = 2;
    // Long form: the low seven bits count the length bytes that follow. For 30 82 01 2C that is
    // two bytes, giving a length of 300, a header of 4 and an element of 304 bytes. A count of 0,
    // the indefinite form, is refused, as are more than four bytes.
    if (length & 0x80) {
        const size_t bytes = length & 0x7F;
        if (bytes == 0 || bytes > 4 || size < 2 + bytes)
            return 0;
        length = 0;
        for (size_t i = 0; i < bytes; ++i)
            length = (length << 8) | at[2 + i];
        header = 2 + bytes;
    }
    // Subtracting the header, which the checks above keep within size, avoids adding an unchecked
    // length that could wrap around where size_t has 32 bits.
    return size - header < length ? 0 : header + length;
}

} // namespace

int SnmpMessage::load(const Pdu& pdu, const OctetStr& community, snmp_version version) {
    bytes_.clear();
    // Encoded into a local buffer, so nothing a failed encoding wrote ends up in the message.
    std::vector<uint8_t> encoded;
    if (SnmpLayer::encodeGet(pdu, community, version, encoded) != SNMP_CLASS_SUCCESS)
        return SNMP_CLASS_ERROR;
    bytes_ = std::move(encoded);
    version_ = version;
    return SNMP_CLASS_SUCCESS;
}

int SnmpMessage::load(const uint8_t* data, size_t size) {
    bytes_.clear();
    size_t header = 0;
    // The element must fill the datagram exactly: trailing bytes are refused just like a truncated
    // sequence, for which elementLength gives 0.
    if (!data || size == 0 || data[0] != 0x30 || elementLength(data, size, header) != size)
        return SNMP_CLASS_ERROR;
    // The version: a one-byte INTEGER 0 (v1), 1 (v2c) or 3 (v3).
    const uint8_t* version = data + header;
    size_t inner = 0;
    if (size - header < 3 || version[0] != 0x02 || elementLength(version, size - header, inner) != 3 ||
        (version[2] != 0 && version[2] != 1 && version[2] != 3))
        return SNMP_CLASS_ERROR;
    version_ = version[2] == 0 ? version1 : version[2] == 1 ? version2c : version3;
    bytes_.assign(data, data + size);
    return SNMP_CLASS_SUCCESS;
}

int SnmpMessage::unloadIPX(Pdu& pdu, OctetStr& community, snmp_version& version) const {
    if (!valid() || is_v3_message())
        return SNMP_CLASS_ERROR;
    SnmpLayer::Message message;
    if (SnmpLayer::decodeMessage(bytes_.data(), bytes_.size(), message) != SNMP_CLASS_SUCCESS)
        return SNMP_CLASS_ERROR;
    pdu = message.pdu;
    community = message.community;
    version = message.version;
    return SNMP_CLASS_SUCCESS;
}

int SnmpMessage::unload(Pdu& pdu, OctetStr& community, snmp_version& version) const {
    return unloadIPX(pdu, community, version);
}

// Passes the decoder's status on unchanged, where unloadIPX reduces any failure to
// SNMP_CLASS_ERROR, so the caller can tell an unknown user from a failed authentication. The
// output arguments are written only on success.
int SnmpMessage::unloadv3(Pdu& pdu, snmp_version& version, OctetStr& engineId, OctetStr& securityName,
                          int& securityModel) const {
    if (!is_v3_message())
        return SNMP_CLASS_ERROR;
    SnmpLayer::Message message;
    if (int status = SnmpLayer::decodeMessage(bytes_.data(), bytes_.size(), message);
        status != SNMP_CLASS_SUCCESS)
        return status;
    pdu = message.pdu;
    version = message.version;
    engineId = message.engineId;
    securityName = OctetStr(message.securityName);
    securityModel = message.securityModel;
    return SNMP_CLASS_SUCCESS;
}
