// A scroll bar: its peer reports every scroll action through inc, dec or setPos and then
// raises onChange.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/peers/ScrollBarPeer.h"
#include "ui/components/range/RangeWidget.h"

namespace Qvist::XUL {

class ScrollBar : public RangeWidget<ScrollBarPeer, true> {
public:
    Signal<EventArg<ScrollBar>> onChange;

    explicit ScrollBar(SmartPtr<Toolkit> toolkit);
    ScrollBar(SmartPtr<Toolkit> toolkit, uint64_t min, uint64_t max, uint64_t inc, uint64_t pos);

    // "min", "max", "increment" and "value" (the position) in unsigned decimal.
    std::wstring getAttribute(const std::wstring& key) override;
    // The numbers are read as int and widened with their sign, so "-1" asks for the largest
    // position; "click" raises onChange.
    void setAttribute(const std::wstring& key, const std::wstring& value) override;
};

} // namespace Qvist::XUL
