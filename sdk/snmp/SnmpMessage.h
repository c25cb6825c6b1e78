// One encoded SNMP message: a GET request the layer encodes for sending raw, or a datagram
// received raw, decoded on request (SNMPv1 and v2c with their community, SNMPv3 through the
// process's users).
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpDefs.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SnmpMessage {
public:
    // Encodes a GET of the PDU's identifiers (values null) with the PDU's request id:
    // SNMP_CLASS_SUCCESS, or SNMP_CLASS_ERROR for SNMPv3 or a PDU that cannot be encoded.
    int load(const Pdu& pdu, const OctetStr& community, snmp_version version);
    // Takes a received datagram: SNMP_CLASS_SUCCESS when it is one whole BER sequence led by an
    // SNMP version number, else SNMP_CLASS_ERROR (and the message is empty).
    int load(const uint8_t* data, size_t size);

    bool valid() const { return !bytes_.empty(); }
    bool is_v3_message() const { return valid() && version_ == version3; }
    const uint8_t* data() const { return bytes_.data(); }
    size_t len() const { return bytes_.size(); }

    // Decodes an SNMPv1 or v2c message into the PDU, its community and its version:
    // SNMP_CLASS_SUCCESS, else SNMP_CLASS_ERROR. Exported for the IPX receive path under its
    // own name; unload is the same.
    int unloadIPX(Pdu& pdu, OctetStr& community, snmp_version& version) const;
    int unload(Pdu& pdu, OctetStr& community, snmp_version& version) const;
    // Decodes an SNMPv3 message: its PDU, the security engine ID, user and model;
    // SNMP_CLASS_SUCCESS or the decoding's status (an unknown user 1404, a failed
    // authentication 16, -1 otherwise).
    int unloadv3(Pdu& pdu, snmp_version& version, OctetStr& engineId, OctetStr& securityName,
                 int& securityModel) const;

private:
    std::vector<uint8_t> bytes_;
    snmp_version version_ = version1;
};
