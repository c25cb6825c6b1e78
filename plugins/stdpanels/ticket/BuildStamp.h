// When the plug-in library was built, as the filter-version part of a ticket gives it: the date
// as "Jun 19 2020" and the time as "13:05:52". Tests may fix both.
#pragma once
#include <optional>
#include <string>

namespace Qvist {

struct BuildStamp {
    std::string date;
    std::string time;
};

BuildStamp buildStamp();
// A fixed stamp in place of the library's own; none gives the library's own back.
void setBuildStamp(std::optional<BuildStamp> stamp);

} // namespace Qvist
