// A request or its answer: variable bindings, the PDU type, the agent's error status and index,
// and the SNMPv3 context and security level a request carries.
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/SnmpDefs.h"
#include "snmp/Vb.h"

#include <cstdint>
#include <vector>

class Pdu {
public:
    Pdu() = default;
    explicit Pdu(const Vb& vb) : vbs_{vb} {}

    Pdu& operator+=(const Vb& vb) {
        vbs_.push_back(vb);
        return *this;
    }
    int get_vb_count() const { return static_cast<int>(vbs_.size()); }
    // The binding at `index`; an invalid binding when there is none.
    Vb get_vb(int index) const;
    void set_vb(const Vb& vb, int index);
    const std::vector<Vb>& vbs() const { return vbs_; }
    void set_vbs(std::vector<Vb> vbs) { vbs_ = std::move(vbs); }
    // The bindings handed over, leaving none.
    std::vector<Vb> take_vbs() { return std::move(vbs_); }
    void clear_vbs() { vbs_.clear(); }
    // A PDU is valid while every binding has a valid identifier.
    bool valid() const;

    uint8_t get_type() const { return type_; }
    void set_type(uint8_t type) { type_ = type; }
    int get_error_status() const { return errorStatus_; }
    int get_error_index() const { return errorIndex_; }
    void set_error(int status, int index) {
        errorStatus_ = status;
        errorIndex_ = index;
    }

    // The request id of a PDU and the message id of the SNMPv3 message it came in (as received).
    int32_t get_request_id() const { return requestId_; }
    void set_request_id(int32_t id) { requestId_ = id; }
    int32_t get_message_id() const { return messageId_; }
    void set_message_id(int32_t id) { messageId_ = id; }

    void set_context_name(const OctetStr& name) { contextName_ = name; }
    const OctetStr& get_context_name() const { return contextName_; }
    void set_context_engine_id(const OctetStr& id) { contextEngineId_ = id; }
    const OctetStr& get_context_engine_id() const { return contextEngineId_; }
    void set_security_level(int level) { securityLevel_ = level; }
    int get_security_level() const { return securityLevel_; }

private:
    std::vector<Vb> vbs_;
    uint8_t type_ = 0;
    int errorStatus_ = 0;
    int errorIndex_ = 0;
    int32_t requestId_ = 0;
    int32_t messageId_ = 0;
    OctetStr contextName_;
    OctetStr contextEngineId_;
    int securityLevel_ = SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV;
};
