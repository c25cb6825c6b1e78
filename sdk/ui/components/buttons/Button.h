// A push button: a container (so it may hold child widgets laid out inside it) with a label, an
// optional picture and a type that decides the dialog control it stands for. Activation is
// reported through onClick, after the widget base's mouseClick.
#pragma once
#include "core/Colour.h"
#include "core/EventArg.h"
#include "core/Signal.h"
#include "resources/Image.h"
#include "ui/components/base/Container.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

enum class ButtonType : int32_t {
    Normal = 0,
    Accept = 1, // a dialog's OK button
    Cancel = 2,
    Help = 3,
};

class Button : public Container {
public:
    Signal<EventArg<Button>> onClick;

    // Lays the children out in an HBox without gap.
    explicit Button(SmartPtr<Toolkit> toolkit);
    Button(SmartPtr<Toolkit> toolkit, const std::wstring& label);
    // A dialog button; it gets no layout.
    Button(SmartPtr<Toolkit> toolkit, const std::wstring& label, ButtonType type);
    ~Button() override;

    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    void realise() override;
    // "label", "image" (the picture's resource id), "click" (the value is ignored).
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;
    // True: a disabled button keeps its picture in colour.
    virtual void DisabledButtonImageColor(bool colour);

    // The label as given (localisation references included); the peer gets it localised.
    const std::wstring& getLabel() const { return label; }
    void setLabel(const std::wstring& value);
    SmartPtr<Image> getImage() const { return image; }
    void setImage(SmartPtr<Image> value);
    ButtonType getType() const { return type; }
    const Colour& getMaskColour() const { return maskColour; }
    // Read by the peer when it draws.
    void setMaskColour(const Colour& colour) { maskColour = colour; }
    bool getDisabledButtonImageColor() const { return disabledButtonImageColor; }

    // What a click does ("click" and the peer's click notification): mouseClick with a fresh
    // MouseEventArg, then onClick; onClick follows even a suppressed mouseClick.
    void clickSequence();

protected:
    std::wstring label;
    SmartPtr<Image> image;
    bool disabledButtonImageColor = false;
    ButtonType type = ButtonType::Normal;
    Colour maskColour{255, 0, 0, 0};
};

// A button drawn and handled as a link. What a click opens is left to the onClick slots.
class ButtonHref : public Button {
public:
    ButtonHref(SmartPtr<Toolkit> toolkit, bool href);

    void setHref(bool value) { href = value; }
    bool isHref() const { return href; }

protected:
    bool href;
};

} // namespace Qvist::XUL
