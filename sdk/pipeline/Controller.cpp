#include "pipeline/Controller.h"

namespace Qvist {

Controller::Controller() = default;
Controller::~Controller() = default;

} // namespace Qvist
