// One line of text that takes no input beyond clicks, optionally drawn and handled as a link.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/base/Visible.h"

#include <string>

namespace Qvist::XUL {

class Label : public Visible {
public:
    Signal<EventArg<Label>> onClick;

    explicit Label(SmartPtr<Toolkit> toolkit);
    Label(SmartPtr<Toolkit> toolkit, const std::wstring& text);
    ~Label() override;

    void realise() override;
    // "value" is the text; "href" reads as empty once the link flag is set; "click" (value
    // ignored) raises mouseClick and then onClick.
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    // The text as given (localisation references included); the peer gets it localised.
    const std::wstring& getLabel() const { return label; }
    void setLabel(const std::wstring& value);
    // Makes the label a link; the target text is not kept, and the flag cannot be cleared.
    void setHref(const std::wstring& ignored);
    bool isHref() const { return href; }

protected:
    // The peer of `kind`, then the text.
    void realiseAs(const std::string& kind);

    std::wstring label;
    bool href = false;
};

// A label that its peer may shrink to a truncated text.
class LabelV2 : public Label {
public:
    LabelV2(SmartPtr<Toolkit> toolkit, bool truncate);

    bool getTruncate() const { return truncate; }
    // Stored only: the peer reads it when the text is next set.
    void setTruncate(bool value) { truncate = value; }

protected:
    bool truncate;
};

} // namespace Qvist::XUL
