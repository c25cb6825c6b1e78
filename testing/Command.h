// Shell commands run by tests, with their standard output captured.
#pragma once
#include <string>

namespace QvTesting {

// Runs a shell command and returns its standard output (empty when it cannot be started).
std::string capture(const std::string& command);

} // namespace QvTesting
