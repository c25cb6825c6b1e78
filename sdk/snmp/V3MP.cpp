/*
 * Registers at most one v3MP as the one in service, through a pointer guarded by the session
 * layer's lock. An object made while another is registered gets an error status and stays without
 * ownership, so its get_usm gives null.
 */
#include "snmp/V3MP.h"

#include "snmp/NetSnmp.h"
#include "snmp/SnmpDefs.h"

namespace {
v3MP* inService = nullptr;
}

v3MP::v3MP(const OctetStr&, unsigned int, int& status) {
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    SnmpLayer::initialise();
    if (inService) {
        status = SNMP_CLASS_ERROR;
        return;
    }
    inService = this;
    owner_ = true;
    status = SNMP_CLASS_SUCCESS;
}

v3MP::~v3MP() {
    std::lock_guard<std::mutex> hold(SnmpLayer::lock());
    // An object that never came into service must not unregister the one that did. The lock is
    // released when this body ends, before usm_ is destroyed; that matters because the USM
    // destructor takes the same lock.
    if (inService == this)
        inService = nullptr;
}

v3MP* v3MP::current() {
    return inService;
}
