// The downloads program's steps: its command line read, the printer's configuration loaded and
// one package synchronisation run. A library, so that the tests also run them in process.
#pragma once
#include <functional>
#include <string>

namespace Qvist {

class Printer;
class Property;

namespace Downloads {

using ConfigurationLoader = std::function<void(Printer printer, Property& config)>;

struct Arguments {
    std::wstring remote;
    std::wstring printer;
};

// The "/remote=" and "/printer=" values of the split command line (the last of each wins), with
// every double quote removed; false when the split gave fewer than two elements.
bool readArguments(const std::wstring& commandLine, Arguments& out);

// The program: exit code 1 after "Error: wrong number of arguments" on the standard error
// stream, or after any error (logged, and the download status '2' written where the
// configuration names the user's folder); 0 after a run.
int run(const std::wstring& commandLine, const ConfigurationLoader& loader);

} // namespace Downloads

} // namespace Qvist
