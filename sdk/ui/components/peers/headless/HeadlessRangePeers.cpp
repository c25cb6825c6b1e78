/*
 * Logs the progress bar's value and the spinner's orientation as signed numbers; the orientation
 * is cast to int for the %d format.
 */
#include "ui/components/peers/headless/HeadlessRangePeers.h"

namespace Qvist::XUL {

void HeadlessProgressBar::setValue(int value) {
    traceSigned("Qvist::XUL::HeadlessProgressBar::setValue", "value = %d\n", value);
}

void HeadlessSpinner::setOrientation(Orientation orientation) {
    traceSigned("Qvist::XUL::HeadlessSpinner::setOrientation", "orient = %d\n",
                static_cast<int>(orientation));
}

} // namespace Qvist::XUL
