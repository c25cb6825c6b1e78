// A real SNMP agent for tests and benchmarks: Debian's snmpd on free ports of 127.0.0.1 and
// [::1], with a generated configuration (a view of the printer's objects, a read and a write
// community, SNMPv3 users with MD5 or SHA and DES or AES, its own persistent folder), serving
// the printer's objects from a table the test writes by object name (the driver's object-name
// map gives the identifiers). start() waits until the agent answers; stop() (and the
// destructor) ends it by its process id, within a bounded time; an agent whose test process
// dies is killed with it. Start and stop it on one thread. pause() and resume() stop and
// continue the agent's process, for tests of a device that stops answering.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <iosfwd>
#include <string>
#include <sys/types.h>
#include <vector>

namespace QvTesting {

struct SnmpUser {
    std::string name;
    std::string auth; // "MD5" or "SHA"
    std::string authPassword;
    std::string priv; // "DES", "AES" or empty (authentication only)
    std::string privPassword;
};

class SnmpAgent {
public:
    // The users every agent knows unless a test changes `users` before start().
    static SnmpUser shaAesUser() {
        return {"printer-sha", "SHA", "sha-pass-phrase", "AES", "aes-pass-phrase"};
    }
    static SnmpUser md5DesUser() {
        return {"printer-md5", "MD5", "md5-pass-phrase", "DES", "des-pass-phrase"};
    }

    SnmpAgent();
    ~SnmpAgent();
    SnmpAgent(const SnmpAgent&) = delete;
    SnmpAgent& operator=(const SnmpAgent&) = delete;

    std::string readCommunity = "public";
    std::string writeCommunity = "private";
    std::vector<SnmpUser> users{shaAesUser(), md5DesUser()};
    // The device identity (sysObjectID.0) the agent reports; empty: the agent's own.
    std::string sysObjectID;
    // sysLocation.0; empty: the agent's own.
    std::string sysLocation;
    // Where the agent listens: an IPv4 and an IPv6 address (empty: not on that family;
    // "0.0.0.0" and "::" every address, as an agent that answers broadcasts and multicasts
    // must), at `fixedPort` (0: a free loopback port the agent picks). Requests are taken from
    // any sender unless the agent listens on 127.0.0.1 and ::1 only.
    std::string listenIPv4 = "127.0.0.1";
    std::string listenIPv6 = "::1";
    uint16_t fixedPort = 0;
    // Further IPv4 addresses the agent listens on at the same port: one agent answering as many
    // devices.
    std::vector<std::string> moreIPv4;
    // The table served by snmpd itself (its override objects) instead of the helper: answers as
    // fast as the agent's own objects, for benchmarks. The table is fixed at start() and read
    // only; delays, stopAfter, requests() and requestLog() do not apply. Types "integer",
    // "octet", "gauge", "counter" and "objectid" only.
    bool servedBySnmpd = false;

    // The table, by the driver's object names (or dotted identifiers). Types are pass_persist's:
    // "integer", "octet" (bytes), "gauge", "counter", "timeticks", "objectid", "ipaddress".
    void setInteger(const std::string& name, int value);
    void setString(const std::string& name, const std::string& text);
    void setOctets(const std::string& name, const std::vector<uint8_t>& bytes);
    void setValue(const std::string& name, const std::string& type, const std::string& value);
    // A walked column: rows name.1 to name.N.
    void setColumn(const std::string& name, const std::vector<std::string>& texts);
    void setIntegerColumn(const std::string& name, const std::vector<int>& values);
    // SETs of the object are accepted, except those of the refused values (as the agent would
    // store them: the decimal text of an integer, the text of a string).
    void acceptSets(const std::string& name, const std::vector<std::string>& refused = {});
    void remove(const std::string& name);
    // The object's value now (hexadecimal for octets): what an accepted SET left there.
    std::string value(const std::string& name);

    // Each answer waits this long; after `requests` answers the agent answers no more.
    void setDelay(std::chrono::milliseconds delay);
    void stopAfter(int requests);

    void start();
    void stop();
    void pause();
    void resume();
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    uint16_t port() const { return port_; }
    std::string address4() const { return probeAddress() + "/" + std::to_string(port_); }
    std::string address6() const { return "[::1]/" + std::to_string(port_); }
    // The get, getnext and set requests the printer's objects have been asked so far.
    int requests() const;
    // Those requests in turn from the `from`th on, each as its command and the object's name
    // ("get OID_..."; the dotted identifier for an object the driver's map does not name).
    std::vector<std::string> requestLog(size_t from = 0) const;
    // The identifier a name stands for in the driver's object-name map (the name itself when
    // the map has none).
    std::string oidOf(const std::string& name) const;

private:
    struct Entry {
        std::string type;
        std::string value;
        bool writable = false;
        std::vector<std::string> refused;
    };
    // The IPv4 address start() asks and the printer's context is handed on to.
    std::string probeAddress() const;
    void writeConfiguration(const std::string& file) const;
    void writeOverrides(std::ostream& out) const;
    void writeTable();
    void writeControl();
    bool answers() const;
    void readTable();

    std::map<std::string, std::string> names_;
    std::map<std::vector<uint32_t>, Entry> table_;
    std::string folder_;
    uint16_t port_ = 0;
    pid_t pid_ = -1;
    std::chrono::milliseconds delay_{0};
    int stopAfter_ = -1;
};

} // namespace QvTesting
