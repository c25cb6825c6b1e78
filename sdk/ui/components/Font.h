// The font a widget shows its text in: face, size and style, and the GDI font made from them
// on first use.
#pragma once
#include "core/RefCount.h"

#include "wingdi.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class Font : public RefCount {
public:
    // An empty name stands for the system's dialog font.
    Font();
    Font(const std::string& name, int size, bool bold, bool italic);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Changes the description only: a handle made earlier stays, since windows may still use it.
    void setFont(const std::string& name, int size, bool bold, bool italic);
    std::string& name() { return name_; }
    int32_t& size() { return size_; }
    bool& bold() { return bold_; }
    bool& italic() { return italic_; }

    // The user-interface locale ("ja", "zh-cn", "ru", ...), which chooses the character set of
    // the dialog font on East Asian systems. Like setFont, it leaves an existing handle alone.
    void setLocale(const std::wstring& locale) { locale_ = locale; }

    // The GDI font, made on the first call that succeeds and kept until the font is destroyed.
    // Null while creation fails. Never throws.
    HFONT getFontHandle();

private:
    HFONT createNamed() const;
    HFONT createEastAsian(bool japanese) const;
    HFONT createMessageFont() const;

    std::string name_;
    int32_t size_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    HFONT handle_ = nullptr;
    std::wstring locale_;
};

} // namespace Qvist::XUL
