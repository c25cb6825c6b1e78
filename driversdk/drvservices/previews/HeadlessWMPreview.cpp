#include "previews/HeadlessWMPreview.h"

namespace Qvist::XUL {

void HeadlessWMPreview::setTextPos(eWMTexPos) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setTextPos");
}
void HeadlessWMPreview::setTextAngle(int32_t) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setTextAngle");
}
void HeadlessWMPreview::setRepeating(bool) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setRepeating");
}
void HeadlessWMPreview::setTextColour(Colour) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setTextColour");
}
void HeadlessWMPreview::setOpacity(double) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setOpacity");
}
void HeadlessWMPreview::setFontSize(double) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setFontSize");
}
void HeadlessWMPreview::setFontFamily(std::wstring) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setFontFamily");
}
void HeadlessWMPreview::setImage(SmartPtr<Image>) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setImage");
}
void HeadlessWMPreview::setText(std::wstring) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setText");
}
void HeadlessWMPreview::setStyleBold(bool) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setStyleBold");
}
void HeadlessWMPreview::setStyleItalic(bool) {
    traceCall("Qvist::XUL::HeadlessWMPreview::setStyleItalic");
}

} // namespace Qvist::XUL
