#include "ui/components/peers/headless/HeadlessRangePeers.h"

#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"

namespace Qvist::XUL {

namespace {

// One bound of a range widget, written from its low 32 bits.
void boundLine(const char* trace, const char* format, uint64_t value) {
    HeadlessPeer::Trace scope(trace);
    HeadlessPeer::info(format, static_cast<unsigned>(value));
}

void orientationLine(const char* trace, Orientation orientation) {
    HeadlessPeer::Trace scope(trace);
    HeadlessPeer::info("orient = %d\n", static_cast<int>(orientation));
}

} // namespace

HeadlessProgressBar::HeadlessProgressBar(RawPtr<ProgressBar> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessProgressBar::HeadlessProgressBar");
}

HeadlessProgressBar::~HeadlessProgressBar() {
    Trace trace("Qvist::XUL::HeadlessProgressBar::~HeadlessProgressBar");
}

void HeadlessProgressBar::setValue(int value) {
    Trace trace("Qvist::XUL::HeadlessProgressBar::setValue");
    info("value = %d\n", value);
}

HeadlessScrollBar::HeadlessScrollBar(RawPtr<ScrollBar> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessScrollBar::HeadlessScrollBar");
}

HeadlessScrollBar::~HeadlessScrollBar() {
    Trace trace("Qvist::XUL::HeadlessScrollBar::~HeadlessScrollBar");
}

void HeadlessScrollBar::setMin(uint64_t min) {
    boundLine("Qvist::XUL::HeadlessScrollBar::setMin", "min = %u\n", min);
}

void HeadlessScrollBar::setMax(uint64_t max) {
    boundLine("Qvist::XUL::HeadlessScrollBar::setMax", "max = %u\n", max);
}

void HeadlessScrollBar::setInc(uint64_t inc) {
    boundLine("Qvist::XUL::HeadlessScrollBar::setInc", "inc = %u\n", inc);
}

void HeadlessScrollBar::setPos(uint64_t pos) {
    boundLine("Qvist::XUL::HeadlessScrollBar::setPos", "pos = %u\n", pos);
}

void HeadlessScrollBar::setOrientation(Orientation orientation) {
    orientationLine("Qvist::XUL::HeadlessScrollBar::setOrientation", orientation);
}

HeadlessSlider::HeadlessSlider(RawPtr<Slider> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessSlider::HeadlessSlider");
}

HeadlessSlider::~HeadlessSlider() {
    Trace trace("Qvist::XUL::HeadlessSlider::~HeadlessSlider");
}

void HeadlessSlider::setMin(uint64_t min) {
    boundLine("Qvist::XUL::HeadlessSlider::setMin", "min = %u\n", min);
}

void HeadlessSlider::setMax(uint64_t max) {
    boundLine("Qvist::XUL::HeadlessSlider::setMax", "max = %u\n", max);
}

void HeadlessSlider::setInc(uint64_t inc) {
    boundLine("Qvist::XUL::HeadlessSlider::setInc", "inc = %u\n", inc);
}

void HeadlessSlider::setPos(uint64_t pos) {
    boundLine("Qvist::XUL::HeadlessSlider::setPos", "pos = %u\n", pos);
}

void HeadlessSlider::setOrientation(Orientation orientation) {
    orientationLine("Qvist::XUL::HeadlessSlider::setOrientation", orientation);
}

HeadlessSpinner::HeadlessSpinner(RawPtr<Spinner> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessSpinner::HeadlessSpinner");
}

HeadlessSpinner::~HeadlessSpinner() {
    Trace trace("Qvist::XUL::HeadlessSpinner::~HeadlessSpinner");
}

void HeadlessSpinner::setOrientation(Orientation orientation) {
    orientationLine("Qvist::XUL::HeadlessSpinner::setOrientation", orientation);
}

} // namespace Qvist::XUL
