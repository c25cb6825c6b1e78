// A brush of one colour, element "SolidColorBrush", its colour in "Color".
#pragma once
#include "dom/Brush.h"

namespace Qvist::Dom {

class SolidColourBrush : public Brush, public ISolidColourBrush {
public:
    static const std::string cTypeName;

    void setColour(Colour c) override;
    // Channels set for drawing: opaque (alpha 255).
    void setColour(unsigned char r, unsigned char g, unsigned char b) override;
    void setColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override;
    // Strict; "#RRGGBB" text reads as opaque.
    Colour getColour() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit SolidColourBrush(unsigned int type) : Brush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
