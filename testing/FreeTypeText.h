// Text outlines straight from FreeType, the reference for the GDI stand-in's text paths: the face
// fontconfig finds for a family, at a pixel height, unhinted, pens moved by whole-pixel advances,
// y pointing down.
#pragma once
#include <string>

namespace QvTesting {

class FreeTypeText {
public:
    FreeTypeText(const std::string& family, int pixelHeight);
    ~FreeTypeText();
    FreeTypeText(const FreeTypeText&) = delete;
    FreeTypeText& operator=(const FreeTypeText&) = delete;

    bool loaded() const { return face_ != nullptr; }

    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        double width() const { return right - left; }
        double height() const { return bottom - top; }
    };
    // The box of the curves of the text (the pen starting at the origin on the baseline) turned
    // counter-clockwise by `degrees` about the origin.
    Box box(const std::u32string& text, double degrees) const;
    // The outline as path text, each glyph decomposed by FT_Outline_Decompose: "F1 ", "M x,y ",
    // runs of "L " and of "C " (quadratic curves as cubic ones), then "z"; coordinates "%g",
    // moved by (dx, dy).
    std::string pathText(const std::u32string& text, float dx, float dy) const;

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

} // namespace QvTesting
