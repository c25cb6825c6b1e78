#include "dom/FixedPage.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

namespace {
const PageElementAccess::ConstantName kLang("lang"), kWidth("Width"), kHeight("Height");
} // namespace

const std::string FixedPage::cTypeName = "FixedPage";

FixedPage::FixedPage(unsigned int type) : ScopeNode(type, &cTypeName) {
    // Room for exactly the three set here: most pages made, sheets and tiles, have no others.
    // The new page holds none yet, so each is appended without a search.
    reserveAttrs(3);
    kLang.append(*this, Attribute("en-US", 5));
    kWidth.append(*this, Attribute(static_cast<double>(793.7008f)));
    kHeight.append(*this, Attribute(static_cast<double>(1122.5197f)));
}

SmartPtr<INode> FixedPage::internalClone() const {
    return new FixedPage(getType());
}

void FixedPage::setWidth(float width) {
    setAttr("Width", Attribute(static_cast<double>(width)));
}
float FixedPage::getWidth() const {
    return getAttr("Width").toFloat();
}
void FixedPage::setHeight(float height) {
    setAttr("Height", Attribute(static_cast<double>(height)));
}
float FixedPage::getHeight() const {
    return getAttr("Height").toFloat();
}
void FixedPage::setLang(const std::string& lang) {
    setAttr("lang", Attribute(lang));
}
std::string FixedPage::getLang() const {
    return getAttr("lang").toString();
}

void FixedPage::setBleedBox(const Rect& box) {
    setAttr("BleedBox", Attribute(box));
}
Rect FixedPage::getBleedBox() const {
    return box("BleedBox");
}
void FixedPage::setContentBox(const Rect& box) {
    setAttr("ContentBox", Attribute(box));
}
Rect FixedPage::getContentBox() const {
    return box("ContentBox");
}

// The height is asked first, so a page missing both sizes names "Height".
Rect FixedPage::box(const char* name) const {
    if (containsAttr(name))
        return getAttr(name).toRect();
    const float height = getHeight();
    return Rect(0, 0, getWidth(), height);
}

} // namespace Qvist::Dom
