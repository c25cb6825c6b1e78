// A failed bus call: an unknown interface or method, a wrong argument count, or the method's own
// failure, whose text it carries unchanged.
#pragma once
#include <stdexcept>
#include <string>

class TesselException : public std::runtime_error {
public:
    explicit TesselException(const std::string& what) : std::runtime_error(what) {}
};
