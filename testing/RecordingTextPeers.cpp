/*
 * Model and peer meet here in both directions. Setters write their arguments to the log as text,
 * while the user actions (type, scroll, press) fetch the model behind the peer, change it through
 * its own methods and, except for the slider, go through its signals. The log therefore shows what
 * a model told its peer, and the actions themselves add no entry of their own.
 */
#include "testing/RecordingTextPeers.h"

#include "core/TextConv.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChange.h"

#include <stdexcept>

using namespace Qvist;
using namespace Qvist::XUL;

namespace QvTesting {

namespace {
template <class Model> Model& modelOf(const RecordingPeer& peer) {
    Model* model = dynamic_cast<Model*>(peer.getComponent().get());
    // A null owner ends here too, since dynamic_cast of a null pointer gives null.
    if (!model)
        throw std::logic_error("recording peer of " + peer.kind() + " without its model");
    return *model;
}

std::string orientationText(Orientation orientation) {
    // Every value other than Horizontal is logged as "vertical".
    return orientation == Orientation::Horizontal ? "horizontal" : "vertical";
}

std::string pairText(int a, int b) {
    // No blank after the comma: 2 and 5 give "2,5", so a test must compare against exactly that.
    return std::to_string(a) + "," + std::to_string(b);
}

// The model moves as a scroll bar's or a slider's platform control tells it.
template <class Model> void moveBy(Model& model, Scroll action, uint64_t position) {
    // Line and page actions take the same single step, so PageDown moves the model no further than
    // LineDown. The position counts for Thumb alone and is ignored otherwise.
    switch (action) {
    case Scroll::LineUp:
    case Scroll::PageUp:
        model.dec();
        break;
    case Scroll::LineDown:
    case Scroll::PageDown:
        model.inc();
        break;
    case Scroll::Thumb:
        // Passed on as given; no range is checked on this side.
        model.setPos(position);
        break;
    }
}
} // namespace

void RecordingTextBoxPeer::setValue(const std::wstring& value) {
    record("setValue", narrow(value));
}
void RecordingTextBoxPeer::setMaxLen(uint64_t length) {
    record("setMaxLen", std::to_string(length));
}
void RecordingTextBoxPeer::setPassword(bool password) {
    record("setPassword", stringify(password));
}
void RecordingTextBoxPeer::setReadonly(bool readonly) {
    record("setReadonly", stringify(readonly));
}
void RecordingTextBoxPeer::setCarat(uint64_t position) {
    record("setCarat", std::to_string(position));
}
void RecordingTextBoxPeer::setSelection(int start, int end) {
    record("setSelection", pairText(start, end));
}

void RecordingTextBoxPeer::type(const std::wstring& text, uint64_t caret, Typed how) {
    TextBox& box = modelOf<TextBox>(*this);
    // The caller's choice picks the signal: Input goes through onInput, Commit through onChange.
    // The qualified TextBox::setValue runs that class's own version even if the model's class
    // derives from TextBox and overrides it.
    runTypedChange<TextChangeEventArg>(box, how == Typed::Input ? box.onInput : box.onChange, text, caret,
                                       [&box](const std::wstring& t) { box.TextBox::setValue(t); });
}

void RecordingMultiLineEditBoxPeer::setValue(const std::wstring& value) {
    record("setValue", narrow(value));
}
void RecordingMultiLineEditBoxPeer::setMaxLen(uint64_t length) {
    record("setMaxLen", std::to_string(length));
}
void RecordingMultiLineEditBoxPeer::setCarat(uint64_t position) {
    record("setCarat", std::to_string(position));
}
void RecordingMultiLineEditBoxPeer::setSelection(int start, int end) {
    record("setSelection", pairText(start, end));
}

void RecordingMultiLineEditBoxPeer::type(const std::wstring& text, uint64_t caret, Typed how) {
    MultiLineEditBox& box = modelOf<MultiLineEditBox>(*this);
    // Same path as the single-line box with its own event type, but setValue is called unqualified
    // here, so an override in a derived model would take part if the method is virtual.
    runTypedChange<MultiLineEditTextChangeEventArg>(box, how == Typed::Input ? box.onInput : box.onChange,
                                                    text, caret,
                                                    [&box](const std::wstring& t) { box.setValue(t); });
}

void RecordingProgressBarPeer::setValue(int value) {
    record("setValue", std::to_string(value));
}

template <class Interface> void RecordingRangePeer<Interface>::setMin(uint64_t min) {
    record("setMin", std::to_string(min));
}
template <class Interface> void RecordingRangePeer<Interface>::setMax(uint64_t max) {
    record("setMax", std::to_string(max));
}
template <class Interface> void RecordingRangePeer<Interface>::setInc(uint64_t inc) {
    record("setInc", std::to_string(inc));
}
template <class Interface> void RecordingRangePeer<Interface>::setPos(uint64_t pos) {
    record("setPos", std::to_string(pos));
}
template <class Interface> void RecordingRangePeer<Interface>::setOrientation(Orientation orientation) {
    record("setOrientation", orientationText(orientation));
}
// The template's members are defined in this source file, so other files can link only against the
// interfaces instantiated here. A peer for a further range interface needs its own line.
template class RecordingRangePeer<ScrollBarPeer>;
template class RecordingRangePeer<SliderPeer>;

void RecordingScrollBarPeer::scroll(Scroll action, uint64_t position) {
    ScrollBar& bar = modelOf<ScrollBar>(*this);
    moveBy(bar, action, position);
    // Raised after the move, so handlers see the new position, and raised even if the move changed
    // nothing. The event carries 0 for every action, so the position has to be read from the bar.
    bar.onChange.emit(EventArg<ScrollBar>(SmartPtr<ScrollBar>(&bar), 0));
}

void RecordingSliderPeer::scroll(Scroll action, uint64_t position) {
    moveBy(modelOf<Slider>(*this), action, position);
}

void RecordingSpinnerPeer::setOrientation(Orientation orientation) {
    record("setOrientation", orientationText(orientation));
}

void RecordingSpinnerPeer::press(int delta) {
    Spinner& spinner = modelOf<Spinner>(*this);
    // Only the sign decides the step: press(3) calls inc() once, yet the event below carries 3.
    // press(0) leaves the value alone and still raises onChange.
    if (delta > 0)
        spinner.inc();
    else if (delta < 0)
        spinner.dec();
    spinner.onChange.emit(SpinnerEventArg(SmartPtr<Spinner>(&spinner), delta));
}

// Each name serves as the key its builder is registered under and as the kind handed to the peers
// it builds, which modelOf puts in its error text.
void addTextAndRangeKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingTextBoxPeer>("TextBox");
    factory.addKind<RecordingMultiLineEditBoxPeer>("MultiLineEditBox");
    factory.addKind<RecordingProgressBarPeer>("ProgressBar");
    factory.addKind<RecordingScrollBarPeer>("ScrollBar");
    factory.addKind<RecordingSliderPeer>("Slider");
    factory.addKind<RecordingSpinnerPeer>("Spinner");
}

} // namespace QvTesting
