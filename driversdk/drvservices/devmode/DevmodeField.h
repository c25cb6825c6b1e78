// One field of the private DEVMODE block: its id (the hash of its name), type, names, value
// and present flag, and its descriptor in the definition cache stream.
#pragma once
#include "properties/PropertyValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qvist {

class DevmodeField {
public:
    enum Type : uint32_t { Unsigned = 1, Signed = 2, Real = 3, String = 4, Enum = 5, LongString = 6 };

    static constexpr size_t kDescriptorSize = 88;
    static constexpr size_t kNameSize = 60; // 59 bytes of the name and a terminator
    static constexpr uint32_t kNumericCapacity = 16;
    static constexpr uint32_t kStringCapacity = 80;

    // `name` is the whole name, kept for the property side; the descriptor holds its first 59
    // bytes. `type` is 1 to 5.
    DevmodeField(uint32_t id, Type type, std::string name, uint32_t capacity);

    uint32_t id() const { return id_; }
    // 6 while a string is kept outside the value area.
    Type type() const { return type_; }
    // The type of the field's records: 6 is written as 4.
    Type recordType() const { return type_ == LongString ? String : type_; }
    const std::string& name() const { return name_; }
    uint32_t capacity() const { return capacity_; }
    bool present() const { return present_; }
    void setPresent(bool present) { present_ = present; }

    // The number of value bytes of a numeric type (4, or 8 for a double); 0 for strings.
    static uint16_t numericSize(Type type);

    uint32_t unsignedValue() const { return static_cast<uint32_t>(bits_); }
    int32_t signedValue() const { return static_cast<int32_t>(static_cast<uint32_t>(bits_)); }
    double realValue() const;
    const std::string& text() const { return text_; }
    // Each setter marks the field present.
    void setUnsigned(uint32_t value);
    void setSigned(int32_t value);
    void setReal(double value);
    // Keeps the text up to its first zero byte; a text that no longer fits the value area with
    // its terminator moves out of it (type 6), a shorter one moves back (type 4).
    void setText(const std::string& value);

    // The value as a variant of the field's type (an enumeration as its unsigned value).
    PropertyValue value() const;
    // Sets the value from a variant, converted to the field's type.
    void setValue(const PropertyValue& value);
    // The record data of the value: the number in 4 or 8 bytes, or the text's bytes.
    std::vector<uint8_t> recordData() const;

    // The descriptor and value area, as the definition cache stream holds them; a string kept
    // outside the value area is written as type 4 with an area that holds it.
    std::vector<uint8_t> descriptor() const;
    // A field from the descriptor at `data`, which has `available` bytes; its length goes to
    // `length`. Nothing when the descriptor does not fit or does not describe a field (the
    // reason goes to `error`).
    static std::optional<DevmodeField> fromDescriptor(const uint8_t* data, size_t available, size_t& length,
                                                      std::string& error);

private:
    uint32_t id_;
    Type type_;
    std::string name_;
    uint32_t capacity_;
    bool present_ = false;
    uint64_t bits_ = 0; // the unsigned, signed or enumeration value, or the double's bits
    std::string text_;
    size_t outsideStorage_ = 0; // bytes of the storage of a text outside the value area
};

} // namespace Qvist
