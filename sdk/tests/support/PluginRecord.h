// What the test plug-in libraries do, in the order they do it: one shared library that the tests
// and the plug-in libraries both link, so that calls, destructions and unloading land in one
// place whatever library makes them.
#pragma once
#include <string>
#include <vector>

namespace QvPluginRecord {

void note(const std::string& event);
// The events so far, forgotten here.
std::vector<std::string> take();

} // namespace QvPluginRecord
