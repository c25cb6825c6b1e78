// The SNMPv3 message processing model of the process, with its user-based security model.
// There is one at a time: a second made while one exists reports SNMP_CLASS_ERROR and serves
// nothing. Who shares it decides when it goes (see MFPStatus).
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/USM.h"

#include <memory>

class v3MP {
public:
    v3MP(const OctetStr& engineId, unsigned int engineBoots, int& status);
    ~v3MP();
    v3MP(const v3MP&) = delete;
    v3MP& operator=(const v3MP&) = delete;

    USM* get_usm() { return owner_ ? &usm_ : nullptr; }
    // The one in service, or null; for the session layer, under its lock.
    static v3MP* current();

private:
    USM usm_;
    bool owner_ = false;
};
