/*
 * Holds one named, typed value of the private block and turns it into bytes and back. Numbers of
 * each kind share one 64-bit store, while text is kept apart and can change the field's type by
 * its length. The setters also mark the field as present. A descriptor is the self-describing
 * form, with id, type, name, capacity and value area; reading one checks all of that before a
 * field is built, whereas recordData gives the bare value.
 */
#include "devmode/DevmodeField.h"

#include "core/LittleEndian.h"
#include "devmode/KestDevMode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Qvist {

namespace LE = LittleEndian;

DevmodeField::DevmodeField(uint32_t id, Type type, std::string name, uint32_t capacity)
    : id_(id), type_(type), name_(std::move(name)), capacity_(capacity) {}

// Text kinds give 0. The same number goes into the descriptor's header and is compared when one is
// read back.
uint16_t DevmodeField::numericSize(Type type) {
    switch (type) {
    case Unsigned:
    case Signed:
    case Enum:
        return 4;
    case Real:
        return 8;
    default:
        return 0;
    }
}

double DevmodeField::realValue() const {
    return std::bit_cast<double>(bits_);
}

void DevmodeField::setUnsigned(uint32_t value) {
    bits_ = value;
    present_ = true;
}

// The cast through uint32_t keeps the upper half of the store zero: -1 is held as 0xFFFFFFFF, not
// as 64 set bits.
void DevmodeField::setSigned(int32_t value) {
    bits_ = static_cast<uint32_t>(value);
    present_ = true;
}

void DevmodeField::setReal(double value) {
    bits_ = std::bit_cast<uint64_t>(value);
    present_ = true;
}

// Text ends at its first NUL. The capacity counts the terminator: with a capacity of 8, seven
// characters fit and eight make the field a LongString. A later text that fits makes it a String
// again and drops the outside storage.
void DevmodeField::setText(const std::string& value) {
    text_ = value.substr(0, value.find('\0'));
    if (text_.size() + 1 > capacity_) {
        if (text_.size() + 1 > outsideStorage_)
            outsideStorage_ = text_.size() + 1; // the storage grows; a shorter text reuses it
        type_ = LongString;
    } else {
        outsideStorage_ = 0;
        if (type_ == LongString)
            type_ = String;
    }
    present_ = true;
}

PropertyValue DevmodeField::value() const {
    switch (type_) {
    case Unsigned:
    case Enum:
        return PropertyValue(unsignedValue());
    case Signed:
        return PropertyValue(static_cast<int>(signedValue()));
    case Real:
        return PropertyValue(realValue());
    default:
        return PropertyValue(text_);
    }
}

// The field's type, not the value's, picks the conversion. Text goes through setText and may
// therefore change the type.
void DevmodeField::setValue(const PropertyValue& value) {
    switch (type_) {
    case Unsigned:
    case Enum:
        setUnsigned(static_cast<unsigned int>(value));
        break;
    case Signed:
        setSigned(static_cast<int>(value));
        break;
    case Real:
        setReal(static_cast<double>(value));
        break;
    default:
        setText(static_cast<std::string>(value));
    }
}

// Text is given without a terminator, so an empty text yields no bytes.
std::vector<uint8_t> DevmodeField::recordData() const {
    std::vector<uint8_t> data(numericSize(type_));
    switch (type_) {
    case Unsigned:
    case Signed:
    case Enum:
        LE::storeU32(data.data(), unsignedValue());
        break;
    case Real:
        LE::storeU64(data.data(), bits_);
        break;
    default:
        data.assign(text_.begin(), text_.end());
    }
    return data;
}

// For outside storage of 31 bytes the area is ((31 + 11) & ~7) - 4 = 36 bytes; the rounding cannot
// give less than the storage, so text and terminator fit. A numeric field needs a capacity of at
// least its numericSize, or the store into the area would overrun the vector.
std::vector<uint8_t> DevmodeField::descriptor() const {
    const Type stored = recordType();
    // The area of a text kept outside: its storage rounded as the pool rounds objects.
    const uint32_t capacity =
        type_ == LongString ? static_cast<uint32_t>(((outsideStorage_ + 11) & ~size_t(7)) - 4) : capacity_;
    std::vector<uint8_t> out(kDescriptorSize + capacity, 0);
    uint8_t* at = out.data();
    LE::storeU16(at, KestBlock::kRecordMagic);
    LE::storeU32(at + 4, id_);
    LE::storeU16(at + 10, numericSize(stored));
    LE::storeU16(at + 12, static_cast<uint16_t>(stored));
    LE::storeU32(at + 16, stored);
    // Cutting the name one byte short leaves a zero behind it, which fromDescriptor requires.
    std::memcpy(at + 20, name_.data(), std::min(name_.size(), kNameSize - 1));
    LE::storeU32(at + 80, capacity);
    at[84] = present_ ? 1 : 0;
    uint8_t* area = at + kDescriptorSize;
    if (stored == String)
        std::memcpy(area, text_.data(), text_.size()); // the terminator is among the zeros
    else if (stored == Real)
        LE::storeU64(area, bits_);
    else
        LE::storeU32(area, unsignedValue());
    return out;
}

// On failure the result is empty, `error` says why and `length` is left unchanged. On success
// `length` is the whole descriptor, fixed part and value area.
std::optional<DevmodeField> DevmodeField::fromDescriptor(const uint8_t* data, size_t available,
                                                         size_t& length, std::string& error) {
    if (available < kDescriptorSize) {
        error = "a descriptor runs past the stream";
        return std::nullopt;
    }
    const uint32_t type = LE::loadU32(data + 16);
    const uint32_t capacity = LE::loadU32(data + 80);
    if (type < Unsigned || type > Enum) {
        error = "a descriptor has type " + std::to_string(type);
        return std::nullopt;
    }
    const Type kind = static_cast<Type>(type);
    // Compared by subtraction, which cannot wrap after the first check; adding a huge capacity to
    // the fixed size might.
    if (capacity > available - kDescriptorSize) {
        error = "a descriptor's value area runs past the stream";
        return std::nullopt;
    }
    const uint8_t* area = data + kDescriptorSize;
    const bool text = kind == String;
    // Text needs a NUL inside its area, so the unbounded string read below stops there and the
    // text fits its capacity.
    if (text ? std::memchr(area, 0, capacity) == nullptr : capacity < numericSize(kind)) {
        error = "a descriptor's value area does not hold its value";
        return std::nullopt;
    }
    if (LE::loadU16(data) != KestBlock::kRecordMagic || LE::loadU16(data + 12) != type ||
        LE::loadU16(data + 10) != numericSize(kind)) {
        error = "a descriptor's record header does not match its type";
        return std::nullopt;
    }
    const auto* name = reinterpret_cast<const char*>(data + 20);
    if (std::memchr(name, 0, kNameSize) == nullptr) {
        error = "a descriptor's name has no terminator";
        return std::nullopt;
    }

    DevmodeField field(LE::loadU32(data + 4), kind, std::string(name), capacity);
    if (text)
        field.setText(reinterpret_cast<const char*>(area));
    else if (kind == Real)
        field.setReal(LE::loadDouble(area));
    else
        field.setUnsigned(LE::loadU32(area));
    // Must come after the setters, since each of them marks the field as present.
    field.setPresent(data[84] != 0);
    length = kDescriptorSize + capacity;
    return field;
}

} // namespace Qvist
