// The calls of the net-snmp library of the SNMP layer (snmp/NetSnmpCalls.h), each defined in the
// library's source of its part: set-up and messages, sessions, users.
#pragma once
#include "snmp/NetSnmpCalls.h"

struct snmp_pdu;

namespace SnmpLayer::NetSnmpModule {

void initialise();
// An answer as the layer's PDU: type, error status and index, and every binding with its
// value. Bounded by what net-snmp parsed.
void fromNetSnmp(const snmp_pdu& answer, Pdu& out);
int decodeMessage(const uint8_t* data, size_t size, Message& out);
int encodeGet(const Pdu& pdu, const OctetStr& community, snmp_version version, std::vector<uint8_t>& out);

void* openSession(const SessionSettings& settings, int& error);
void closeSession(void* session);
int exchange(void* session, const Request& request, Answer& answer);

std::string localiseKey(int authProtocol, const std::string& passPhrase, const OctetStr& engineId);
void installUser(const OctetStr& engineId, const std::string& name, int authProtocol, int privProtocol,
                 const std::string& authKey, const std::string& privKey);
void removeUser(const OctetStr& engineId, const std::string& name);
void forgetEngineTime(const OctetStr& engineId);

} // namespace SnmpLayer::NetSnmpModule
