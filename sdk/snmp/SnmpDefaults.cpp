#include "snmp/SnmpDefaults.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace SnmpDefaults {
namespace {

// Never destroyed: a session may still ask while the process exits.
struct Settings {
    std::mutex lock;
    std::string readCommunity = "public";
};

Settings& settings() {
    static QvPlatform::Immortal<Settings> s;
    return s.get();
}

} // namespace

std::string readCommunity() {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.readCommunity;
}

void setReadCommunity(const std::string& community) {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    s.readCommunity = community;
}

} // namespace SnmpDefaults
