// Random bounds, steps, places and typed or committed texts through the integer and decimal
// boxes: nothing may be undefined, and every committed text reads back inside its bounds.
#include "fuzz/support/FuzzSupport.h"
#include "ui/components/Toolkit.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/TextChange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    template <class T> T take() {
        // Past the end of the input the missing bytes are zero: an int taken with three bytes left
        // gets those three and one zero byte. So a take never fails, and short inputs still give
        // defined values.
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T) && at_ < size_; ++i)
            bytes[i] = data_[at_++];
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    float takeFinite() {
        const float f = take<float>();
        // NaN and the infinities become 0, so the bounds can be ordered by a plain comparison.
        return std::isfinite(f) ? f : 0.0f;
    }
    // Up to 24 characters from a small alphabet with the characters the filters care about.
    std::wstring takeText() {
        static const wchar_t alphabet[] = L"0123456789-.x 0\uFFFF9-";
        std::wstring text(take<uint8_t>() % 25, L'0');
        // The length less one leaves out the terminating null, so 18 characters can be chosen.
        // Those listed twice, 0, 9 and the minus, come up more often.
        for (wchar_t& c : text)
            c = alphabet[take<uint8_t>() % (sizeof alphabet / sizeof alphabet[0] - 1)];
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

template <class Box> void type(Box& box, const std::wstring& text, bool commit) {
    // The qualified call stores the raw text through the base class, passing by any setValue of
    // the box's own, so that the listeners of onChange or onInput are what deal with it.
    runTypedChange<TextChangeEventArg>(box, commit ? box.onChange : box.onInput, text, text.size(),
                                       [&box](const std::wstring& t) { box.TextBox::setValue(t); });
}

void integers(Toolkit& toolkit, Input& in) {
    int min = in.take<int>(), max = in.take<int>();
    if (min > max)
        std::swap(min, max);
    SmartPtr<IntegerTextBox> box(
        new IntegerTextBox(SmartPtr<Toolkit>(&toolkit), in.take<int>(), in.take<int>(), min, max));
    // Each round takes at least one byte, so the loop ends after at most as many rounds as there
    // are bytes left.
    while (!in.empty()) {
        switch (in.take<uint8_t>() % 5) {
        case 0:
            box->inc();
            break;
        case 1:
            box->dec();
            break;
        case 2:
            box->setIncrementation(in.take<int>());
            break;
        default: {
            const bool commit = in.take<uint8_t>() & 1;
            type(*box, in.takeText(), commit);
            // Text that is only typed may be unfinished, such as a lone minus, so nothing is asked
            // of it until it is committed.
            if (commit) {
                const int v = box->getIntValue();
                QvFuzz::check(v >= box->getMin() && v <= box->getMax());
                // The text must also be the number's plain form: if "007" is committed and read as
                // 7, the box has to show "7".
                QvFuzz::check(box->getValue() == std::to_wstring(v));
            }
        }
        }
    }
}

void decimals(Toolkit& toolkit, Input& in) {
    float min = in.takeFinite(), max = in.takeFinite();
    if (min > max)
        std::swap(min, max);
    SmartPtr<FloatTextBox> box(new FloatTextBox(SmartPtr<Toolkit>(&toolkit), in.takeFinite(), in.takeFinite(),
                                                min, max, in.take<int8_t>()));
    while (!in.empty()) {
        switch (in.take<uint8_t>() % 6) {
        case 0:
            box->inc();
            break;
        case 1:
            box->dec();
            break;
        case 2:
            box->setDecimalPlaces(in.take<int8_t>());
            break;
        case 3:
            box->setValue(in.takeText());
            break;
        default: {
            const bool commit = in.take<uint8_t>() & 1;
            type(*box, in.takeText(), commit);
            if (commit) {
                const float v = box->getFloatValue();
                // A NaN would fail here too, since both comparisons are false for it. Unlike for
                // integers, the shown text is not compared.
                QvFuzz::check(v >= box->getMinimum() && v <= box->getMaximum());
            }
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, SmartPtr<PeerFactory>()));
    Input in(data, size);
    // The lowest bit of the first byte picks the box. An empty input reads as 0 and makes a
    // decimal box with all values zero, whose loop never runs.
    if (in.take<uint8_t>() & 1)
        integers(*toolkit, in);
    else
        decimals(*toolkit, in);
    return 0;
}
