// Recording peers of the text and range widgets, with the user actions their platform peers
// report: typing into a text box, pressing a spinner's arrows, scrolling a scroll bar or a
// slider.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/peers/MultiLineEditBoxPeer.h"
#include "ui/components/peers/ProgressBarPeer.h"
#include "ui/components/peers/ScrollBarPeer.h"
#include "ui/components/peers/SliderPeer.h"
#include "ui/components/peers/SpinnerPeer.h"
#include "ui/components/peers/TextBoxPeer.h"

#include <cstdint>
#include <string>

namespace QvTesting {

// The ways a text box peer reports a typed change: while the user types, or when editing ends.
enum class Typed { Input, Commit };

class RecordingTextBoxPeer : public RecordingPeer, public Qvist::XUL::TextBoxPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setValue(const std::wstring& value) override;
    void setMaxLen(uint64_t length) override;
    void setPassword(bool password) override;
    void setReadonly(bool readonly) override;
    void setCarat(uint64_t position) override;
    void setSelection(int start, int end) override;

    // The control now holds `text` with the caret at `caret`: the change runs through the
    // model's onInput or onChange, and the model's result is written back.
    void type(const std::wstring& text, uint64_t caret, Typed how = Typed::Input);
};

class RecordingMultiLineEditBoxPeer : public RecordingPeer, public Qvist::XUL::MultiLineEditBoxPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setValue(const std::wstring& value) override;
    void setMaxLen(uint64_t length) override;
    void setCarat(uint64_t position) override;
    void setSelection(int start, int end) override;

    void type(const std::wstring& text, uint64_t caret, Typed how = Typed::Input);
};

class RecordingProgressBarPeer : public RecordingPeer, public Qvist::XUL::ProgressBarPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setValue(int value) override;
};

// The scroll actions of a scroll bar or a slider: a line or a page either way, or the thumb
// let go at a position.
enum class Scroll { LineUp, LineDown, PageUp, PageDown, Thumb };

// The range operations of a scroll bar's or a slider's peer, recorded.
template <class Interface> class RecordingRangePeer : public RecordingPeer, public Interface {
public:
    using RecordingPeer::RecordingPeer;
    void setMin(uint64_t min) override;
    void setMax(uint64_t max) override;
    void setInc(uint64_t inc) override;
    void setPos(uint64_t pos) override;
    void setOrientation(Qvist::XUL::Orientation orientation) override;
};

class RecordingScrollBarPeer : public RecordingRangePeer<Qvist::XUL::ScrollBarPeer> {
public:
    using RecordingRangePeer::RecordingRangePeer;
    // Moves the model, then raises its onChange.
    void scroll(Scroll action, uint64_t position = 0);
};

class RecordingSliderPeer : public RecordingRangePeer<Qvist::XUL::SliderPeer> {
public:
    using RecordingRangePeer::RecordingRangePeer;
    // Moves the model; a slider raises no signal of its own.
    void scroll(Scroll action, uint64_t position = 0);
};

class RecordingSpinnerPeer : public RecordingPeer, public Qvist::XUL::SpinnerPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setOrientation(Qvist::XUL::Orientation orientation) override;

    // One press: a positive delta steps up, a negative one down, 0 neither; then the model's
    // onChange with the delta.
    void press(int delta);
};

// Registers the kinds "TextBox", "MultiLineEditBox", "ProgressBar", "ScrollBar", "Slider" and
// "Spinner".
void addTextAndRangeKinds(RecordingPeerFactory& factory);

} // namespace QvTesting
