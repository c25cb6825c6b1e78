// One security-pattern preset: its settings as a property subtree (dot pattern, up to three text
// lines and their font), shown in the toolkit's list widgets by its id and label.
#pragma once
#include "properties/Property.h"
#include "ui/components/lists/ListItem.h"

#include <string>

namespace Qvist {

class HspItem : public XUL::ListItem {
public:
    // Empty id and label, default settings.
    HspItem();
    // The settings are a copy of `settings`; the id is its "value", the label its "label".
    explicit HspItem(const Property& settings);
    HspItem(const HspItem& other);
    HspItem& operator=(const HspItem& other);
    ~HspItem() override;

    const std::wstring& getId() const override { return id; }
    // The image held in "ListingImage"; null when there is none or it holds another object.
    SmartPtr<Image> getImage() const override;
    bool hasMask() const override;
    // "#FF0000" with a listing image, black without.
    Colour getMask() const override;
    const std::wstring& getLabel() const override { return label; }
    XUL::ListItemState getState() const override { return XUL::StateNormal; }

    // The text each line prints, chosen by its kind ("String1" to "String3").
    virtual std::wstring getText1() const;
    virtual std::wstring getText2() const;
    virtual std::wstring getText3() const;
    // "FontName", or the shipment's default font when that is empty.
    virtual std::wstring getFont() const;
    // The settings as they stand; a missing key gives the empty text.
    virtual std::wstring getFontSize() const;
    virtual std::wstring getPos() const;
    virtual std::wstring getRepeat() const;
    virtual std::wstring getPattern() const;
    virtual std::wstring getAngle() const;
    virtual std::wstring getTxtOnly() const;
    virtual std::wstring getEffect() const;
    virtual std::wstring getDensity() const;
    virtual std::wstring getVisibleDensity() const;
    virtual std::wstring getInvisibleDensity() const;

    // The id and label are kept in the settings as "value" and "label" too.
    virtual void setId(const std::wstring& value);
    virtual void setLabel(const std::wstring& value);
    // Same preset: the ids are equal, case included.
    virtual bool isSame(const XUL::ListItem& other) const;
    virtual const Property& toProperty() const { return settings; }
    // Empties the id and label and sets every default setting again; other keys stay.
    virtual void reset();

    // The built-in preset without a pattern.
    static const wchar_t* const kNoPatternId;

private:
    std::wstring text(const char* key) const;
    std::wstring lineText(int line) const;

    Property settings;
    std::wstring id;
    std::wstring label;
};

} // namespace Qvist
