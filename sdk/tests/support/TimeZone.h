// Runs a test in a given time zone and puts the process's zone back afterwards.
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace QvTesting {

// "UTC0", and a zone east of UTC with daylight saving from the last Sunday of March to the last
// Sunday of October.
inline constexpr const char* kUtcZone = "UTC0";
inline constexpr const char* kDaylightZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

} // namespace QvTesting
