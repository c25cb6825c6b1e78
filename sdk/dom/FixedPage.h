// The root of one page, element "FixedPage": its size, language and boxes, and the page's
// scope of settings.
#pragma once
#include "core/Rect.h"
#include "dom/ScopeNode.h"

#include <string>

namespace Qvist::Dom {

class IFixedPage {
public:
    virtual ~IFixedPage() = default;
    virtual void setBleedBox(const Rect& box) = 0;
    virtual Rect getBleedBox() const = 0;
    virtual void setContentBox(const Rect& box) = 0;
    virtual Rect getContentBox() const = 0;
    virtual void setHeight(float height) = 0;
    virtual float getHeight() const = 0;
    virtual void setLang(const std::string& lang) = 0;
    virtual std::string getLang() const = 0;
    virtual void setWidth(float width) = 0;
    virtual float getWidth() const = 0;
};

// "Width", "Height" and "lang" are strict: a missing one raises AttributeException with its
// name. A missing box is (0, 0, width, height) at the time of the call.
class FixedPage : public ScopeNode, public IFixedPage {
public:
    static const std::string cTypeName;

    void setBleedBox(const Rect& box) override;
    Rect getBleedBox() const override;
    void setContentBox(const Rect& box) override;
    Rect getContentBox() const override;
    void setHeight(float height) override;
    float getHeight() const override;
    void setLang(const std::string& lang) override;
    std::string getLang() const override;
    void setWidth(float width) override;
    float getWidth() const override;

protected:
    // A page of the same type with this page's attributes; its settings are not copied.
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    // A4 at 96 units per inch, language "en-US".
    explicit FixedPage(unsigned int type);
    Rect box(const char* name) const;
};

} // namespace Qvist::Dom
