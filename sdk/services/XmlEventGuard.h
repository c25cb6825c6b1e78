// Keeps the first exception raised while an XML parser's events are handled, so that it never
// unwinds through the XML library's own frames; once the parse has returned, its owner raises
// it again. Events that come after it are not handled.
#pragma once
#include <exception>
#include <utility>

namespace Qvist::Services {

class XmlEventGuard {
public:
    template <class F> void run(F&& handle) {
        if (error_)
            return;
        try {
            handle();
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    bool failed() const { return error_ != nullptr; }
    void rethrow() {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    std::exception_ptr error_;
};

} // namespace Qvist::Services
