/*
 * Holds the process-wide default communities in one locked settings object. Each public function
 * passes a pointer to the member it means to a shared get or set, which takes the lock.
 */
#include "snmp/SnmpDefaults.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace SnmpDefaults {
namespace {

// Never destroyed: a session may still ask while the process exits.
struct Settings {
    std::mutex lock;
    std::string read = "public";
    std::string write = "private";
};

Settings& settings() {
    static QvPlatform::Immortal<Settings> s;
    return s.get();
}

// Returns a copy made under the lock, so a later set cannot change the string a caller is using.
std::string get(std::string Settings::*field) {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.*field;
}

void set(std::string Settings::*field, const std::string& value) {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    s.*field = value;
}

} // namespace

std::string readCommunity() {
    return get(&Settings::read);
}

void setReadCommunity(const std::string& community) {
    set(&Settings::read, community);
}

std::string writeCommunity() {
    return get(&Settings::write);
}

void setWriteCommunity(const std::string& community) {
    set(&Settings::write, community);
}

} // namespace SnmpDefaults
