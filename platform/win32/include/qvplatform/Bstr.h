// One automation string, freed when the holder goes: made from a text to pass in, or filled
// through out() by a call that hands one out.
#pragma once
#include "oleauto.h"

#include <new>
#include <string>
#include <utility>

namespace QvPlatform {

class Bstr {
public:
    Bstr() = default;
    // Throws std::bad_alloc when the string cannot be made.
    explicit Bstr(const std::wstring& text)
        : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
        if (!text_)
            throw std::bad_alloc();
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    ~Bstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    BSTR* out() {
        SysFreeString(std::exchange(text_, nullptr));
        return &text_;
    }
    std::wstring text() const { return text_ ? std::wstring(text_, SysStringLen(text_)) : std::wstring(); }

private:
    BSTR text_ = nullptr;
};

} // namespace QvPlatform
