// The id that names a file belonging to one application's use of the driver: "P.T", the client
// application's process id from the print system's execution data with T "0", or else this
// process's id and the thread that owns the top-level window above the foreground window (0
// when there is none).
#pragma once
#include <string>

namespace Qvist {

std::string getUniqueFileID();

} // namespace Qvist
