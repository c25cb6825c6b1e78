#include "snmp/Vb.h"

void Vb::set_value(int32_t value) {
    set_integer(sNMP_SYNTAX_INT, value);
}

void Vb::set_value(const OctetStr& value) {
    set_bytes(sNMP_SYNTAX_OCTETS, value.data(), value.len());
}

void Vb::set_integer(uint8_t syntax, int64_t value) {
    set_null(syntax);
    integer_ = value;
}

void Vb::set_bytes(uint8_t syntax, const uint8_t* data, size_t size) {
    set_null(syntax);
    bytes_.assign(data, data + size);
}

void Vb::set_object(const Oid& value) {
    set_null(sNMP_SYNTAX_OID);
    object_ = value;
}

void Vb::set_null(uint8_t syntax) {
    syntax_ = syntax;
    integer_ = 0;
    bytes_.clear();
    object_ = Oid();
}

int Vb::get_value(int& out) const {
    if (syntax_ != sNMP_SYNTAX_INT)
        return SNMP_CLASS_INVALID;
    out = static_cast<int>(integer_);
    return SNMP_CLASS_SUCCESS;
}
