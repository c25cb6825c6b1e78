// A variable binding: an object identifier with a typed value (none, an integer, bytes or an
// object identifier, by its syntax).
#pragma once
#include "snmp/OctetStr.h"
#include "snmp/Oid.h"
#include "snmp/SnmpDefs.h"

#include <cstdint>
#include <string>

class Vb {
public:
    Vb() = default;
    explicit Vb(const Oid& oid) : oid_(oid) {}
    explicit Vb(Oid&& oid) : oid_(std::move(oid)) {}

    void set_oid(const Oid& oid) { oid_ = oid; }
    const Oid& get_oid() const { return oid_; }
    bool valid() const { return oid_.valid(); }
    uint8_t get_syntax() const { return syntax_; }

    // An INTEGER (Integer32).
    void set_value(int32_t value);
    // An OCTET STRING.
    void set_value(const OctetStr& value);
    // A value of any syntax as it came from an agent (the receive path).
    void set_integer(uint8_t syntax, int64_t value);
    void set_bytes(uint8_t syntax, const uint8_t* data, size_t size);
    void set_object(const Oid& value);
    void set_null(uint8_t syntax = sNMP_SYNTAX_NULL);

    // SNMP_CLASS_SUCCESS with the value of an INTEGER; SNMP_CLASS_INVALID for any other syntax,
    // `out` unchanged.
    int get_value(int& out) const;
    // The value as text: integers in decimal, identifiers and IP addresses dotted, octets as
    // their text without trailing NULs (as hexadecimal digits when they hold another control
    // character); empty for null and the exception syntaxes.
    std::string get_printable_value() const;
    int64_t integer() const { return integer_; }
    // The bytes of an octet-like value (OCTET STRING, BITS, IpAddress, Opaque).
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const Oid& object() const { return object_; }

private:
    Oid oid_;
    uint8_t syntax_ = sNMP_SYNTAX_NULL;
    int64_t integer_ = 0;
    std::vector<uint8_t> bytes_;
    Oid object_;
};
