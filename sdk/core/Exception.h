// The root of every error the framework reports by exception: a type name and a message.
#pragma once
#include "core/Base.h"

#include <iosfwd>
#include <string>

namespace Qvist {

class Exception : public virtual Base {
public:
    Exception(const std::string& name, const std::string& message) : name_(name), message_(message) {}
    explicit Exception(const std::string& name) : name_(name) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    std::string name() const { return name_; }
    std::string msg() const { return message_; }
    std::string repr() const { return name_ + ": " + message_; }

private:
    std::string name_;
    std::string message_;
};

} // namespace Qvist

std::ostream& operator<<(std::ostream& out, const Qvist::Exception& e);
