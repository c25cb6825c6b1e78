/*
 * Stores a variable's value in one of three members, chosen by its syntax, and renders it as text.
 * The setters for integers, bytes and identifiers go through set_null first, so the members not in
 * use are back at their defaults and nothing of an earlier value remains. The object identifier
 * that names the variable is not touched by any of this.
 */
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

// The source must not be this binding's own bytes, because set_null clears them before the copy.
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
    // Only INTEGER qualifies: counters, gauges and time ticks also sit in integer_ but are refused
    // here.
    if (syntax_ != sNMP_SYNTAX_INT)
        return SNMP_CLASS_INVALID;
    out = static_cast<int>(integer_);
    return SNMP_CLASS_SUCCESS;
}

std::string Vb::get_printable_value() const {
    switch (syntax_) {
    case sNMP_SYNTAX_INT:
    case sNMP_SYNTAX_CNTR32:
    case sNMP_SYNTAX_GAUGE32:
    case sNMP_SYNTAX_TIMETICKS:
    case sNMP_SYNTAX_CNTR64:
        return std::to_string(integer_);
    case sNMP_SYNTAX_OID:
        return object_.get_printable();
    case sNMP_SYNTAX_IPADDR: {
        std::string text;
        for (uint8_t b : bytes_)
            text += (text.empty() ? "" : ".") + std::to_string(b);
        return text;
    }
    case sNMP_SYNTAX_OCTETS:
    case sNMP_SYNTAX_BITS:
    case sNMP_SYNTAX_OPAQUE: {
        // Only NULs at the end are dropped: 41 42 00 gives "AB", and a value made up of NULs gives
        // an empty text. A NUL further in stays and counts as a control character below.
        size_t end = bytes_.size();
        while (end > 0 && bytes_[end - 1] == 0)
            --end;
        const std::vector<uint8_t> kept(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(end));
        // One control character other than tab, carriage return or line feed turns the whole
        // trimmed value into hexadecimal. Bytes of 0x7F and above pass as text.
        for (uint8_t b : kept)
            if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
                return OctetStr(kept).get_printable_hex();
        return std::string(kept.begin(), kept.end());
    }
    default:
        return {};
    }
}
