// The variant value of every setting: nothing, a bool, a 32-bit integer (signed or not), a
// double, an owned UTF-8 text or one counted reference to a framework object. Texts of up to
// kShortText bytes are held in the value itself, longer ones in a block of their own.
#pragma once
#include "core/Base.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>

namespace Qvist {

class PropertyValue : public virtual Base {
public:
    // The kind numbers are part of the interface: propertyType() returns them.
    enum PropertyType : int32_t {
        Empty = 0,
        Bool = 1,
        Int = 2,
        UInt = 3,
        Double = 4,
        String = 5,
        Object = 6
    };

    PropertyValue();
    PropertyValue(const PropertyValue& other);
    // Takes other's payload; other is left Empty.
    PropertyValue(PropertyValue&& other) noexcept;
    PropertyValue(const char* text);
    PropertyValue(const bool& value);
    PropertyValue(const int& value);
    PropertyValue(const unsigned int& value);
    PropertyValue(const double& value);
    PropertyValue(const float& value);
    PropertyValue(const std::string& text);
    PropertyValue(const std::wstring& text);
    PropertyValue(const wchar_t* text);
    PropertyValue(SmartPtr<RefCount> object);
    virtual ~PropertyValue();

    PropertyValue& operator=(const PropertyValue& other);
    PropertyValue& operator=(const bool& value);
    PropertyValue& operator=(const int& value);
    PropertyValue& operator=(const unsigned int& value);
    PropertyValue& operator=(const double& value);
    PropertyValue& operator=(const float& value);
    PropertyValue& operator=(const std::string& text);
    PropertyValue& operator=(const char* text);
    PropertyValue& operator=(const std::wstring& text);
    PropertyValue& operator=(const wchar_t* text);

    // Same kind and same payload; two Empty values are neither equal nor unequal.
    bool operator==(const PropertyValue& other) const;
    bool operator!=(const PropertyValue& other) const;
    // Equality across kinds; symmetric (see the definition for the rules).
    bool equivalent(const PropertyValue& other) const;

    operator bool() const;
    operator int() const;
    operator unsigned int() const;
    operator double() const;
    operator float() const;
    operator std::string() const;
    operator std::wstring() const;
    operator SmartPtr<RefCount>() const;

    PropertyType propertyType() const { return type; }
    // The text of a String, the object of an Object, else the address of the stored number.
    const void* toPtr() const;

protected:
    // Releases the text or the reference and nulls the payload; the kind stays.
    void dropString();

private:
    static constexpr size_t kShortText = 15;

    union Payload {
        bool b;
        int32_t i;
        uint32_t u;
        double d;
        char* s;
        RefCount* o;
        char text[kShortText + 1];
    };

    void release();
    void setText(const char* text, size_t length);
    // The text of a String, wherever it is held.
    const char* textData() const { return longText ? payload.s : payload.text; }

    Payload payload;
    PropertyType type;
    // Whether a String's text is in the block at payload.s rather than in payload.text.
    bool longText = false;
};

} // namespace Qvist
