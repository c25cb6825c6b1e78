// Whether the current settings feed paper from the bypass tray, so that the user is asked to
// confirm it before printing.
#pragma once

namespace Qvist {

class Model;
class UIHost;

// The rule over the model's paper size, document size, paper type and product model values.
bool isBypassRequired(Model& model);
bool isBypassRequired(UIHost& host);

} // namespace Qvist
