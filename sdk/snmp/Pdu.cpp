/*
 * Reads and replaces a PDU's bindings with the index checked, and tests them all for validity; an
 * empty PDU passes.
 */
#include "snmp/Pdu.h"

#include <algorithm>

Vb Pdu::get_vb(int index) const {
    if (index < 0 || index >= get_vb_count())
        return Vb();
    return vbs_[static_cast<size_t>(index)];
}

void Pdu::set_vb(const Vb& vb, int index) {
    if (index >= 0 && index < get_vb_count())
        vbs_[static_cast<size_t>(index)] = vb;
}

bool Pdu::valid() const {
    return std::all_of(vbs_.begin(), vbs_.end(), [](const Vb& vb) { return vb.valid(); });
}
