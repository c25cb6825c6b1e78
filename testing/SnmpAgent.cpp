#include "testing/SnmpAgent.h"

#include "testing/PlatformRoot.h"
#include "testing/UdpResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace QvTesting {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartWait = 5s;
constexpr auto kStopWait = 2s;
// The SNMPv3 context the driver's sessions name.
constexpr const char* kContext = "MFP";

std::vector<uint32_t> parseOid(const std::string& text) {
    std::vector<uint32_t> ids;
    std::stringstream in(text.starts_with('.') ? text.substr(1) : text);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
            return {};
        ids.push_back(static_cast<uint32_t>(std::stoul(part)));
    }
    return ids;
}

std::string dotted(const std::vector<uint32_t>& oid) {
    std::string text;
    for (uint32_t id : oid)
        text += (text.empty() ? "" : ".") + std::to_string(id);
    return text;
}

std::string hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Whether a UDP port is free on both loopback addresses.
bool freeOnBoth(uint16_t port) {
    for (int family : {AF_INET, AF_INET6}) {
        const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (family == AF_INET) {
            auto* a = reinterpret_cast<sockaddr_in*>(&storage);
            a->sin_family = AF_INET;
            a->sin_port = htons(port);
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
            a->sin6_family = AF_INET6;
            a->sin6_port = htons(port);
            a->sin6_addr = in6addr_loopback;
            length = sizeof *a;
        }
        const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0;
        close(fd);
        if (!ok)
            return false;
    }
    return true;
}

uint16_t pickPort() {
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> range(20000, 60000);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto port = static_cast<uint16_t>(range(random));
        if (freeOnBoth(port))
            return port;
    }
    throw std::runtime_error("SnmpAgent: no free loopback port");
}

std::string snmpdProgram() {
    for (const char* path : {"/usr/sbin/snmpd", "/usr/local/sbin/snmpd"})
        if (access(path, X_OK) == 0)
            return path;
    throw std::runtime_error("SnmpAgent: snmpd is not installed (scripts/setup-deps installs it)");
}

} // namespace

SnmpAgent::SnmpAgent() {
    std::ifstream map(QV_SNMP_OID_MAP);
    std::string line;
    while (std::getline(map, line)) {
        const size_t comma = line.find(',');
        if (comma != std::string::npos)
            names_[line.substr(0, comma)] = line.substr(comma + 1);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-snmpagent-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("SnmpAgent: no folder");
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/persist");
    std::filesystem::create_directories(folder_ + "/mibs");
    writeTable();
    writeControl();
}

SnmpAgent::~SnmpAgent() {
    stop();
    removeTree(folder_);
}

std::string SnmpAgent::oidOf(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? name : it->second;
}

void SnmpAgent::setValue(const std::string& name, const std::string& type, const std::string& value) {
    const std::vector<uint32_t> oid = parseOid(oidOf(name));
    if (oid.empty())
        throw std::invalid_argument("SnmpAgent: no identifier for " + name);
    Entry& entry = table_[oid];
    entry.type = type;
    entry.value = value;
    writeTable();
}

void SnmpAgent::setInteger(const std::string& name, int value) {
    setValue(name, "integer", std::to_string(value));
}

void SnmpAgent::setString(const std::string& name, const std::string& text) {
    setOctets(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void SnmpAgent::setOctets(const std::string& name, const std::vector<uint8_t>& bytes) {
    setValue(name, "octet", hex(bytes));
}

void SnmpAgent::setColumn(const std::string& name, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i)
        setString(oidOf(name) + "." + std::to_string(i + 1), texts[i]);
}

void SnmpAgent::setIntegerColumn(const std::string& name, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        setInteger(oidOf(name) + "." + std::to_string(i + 1), values[i]);
}

void SnmpAgent::acceptSets(const std::string& name, const std::vector<std::string>& refused) {
    readTable();
    auto it = table_.find(parseOid(oidOf(name)));
    if (it == table_.end())
        throw std::invalid_argument("SnmpAgent: no object " + name);
    it->second.writable = true;
    it->second.refused.clear();
    for (const std::string& value : refused)
        it->second.refused.push_back(it->second.type == "integer" ? value
                                                                  : hex({value.begin(), value.end()}));
    writeTable();
}

void SnmpAgent::remove(const std::string& name) {
    table_.erase(parseOid(oidOf(name)));
    writeTable();
}

std::string SnmpAgent::value(const std::string& name) {
    readTable();
    auto it = table_.find(parseOid(oidOf(name)));
    return it == table_.end() ? std::string() : it->second.value;
}

void SnmpAgent::setDelay(std::chrono::milliseconds delay) {
    delay_ = delay;
    writeControl();
}

void SnmpAgent::stopAfter(int requests) {
    stopAfter_ = requests;
    writeControl();
}

// The table file the helper serves; replaced whole, so the helper never reads half of it.
void SnmpAgent::writeTable() {
    {
        std::ofstream out(folder_ + "/table.tmp");
        for (const auto& [oid, entry] : table_) {
            out << dotted(oid) << '\t' << entry.type << '\t' << entry.value << '\t'
                << (entry.writable ? 1 : 0) << '\t';
            for (size_t i = 0; i < entry.refused.size(); ++i)
                out << (i ? "," : "") << entry.refused[i];
            out << '\n';
        }
    }
    std::filesystem::rename(folder_ + "/table.tmp", folder_ + "/table");
}

// What SETs left in the table.
void SnmpAgent::readTable() {
    std::ifstream in(folder_ + "/table");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> parts;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t'))
            parts.push_back(field);
        if (parts.size() < 3)
            continue;
        auto it = table_.find(parseOid(parts[0]));
        if (it != table_.end()) {
            it->second.type = parts[1];
            it->second.value = parts[2];
        }
    }
}

void SnmpAgent::writeControl() {
    {
        std::ofstream out(folder_ + "/control.tmp");
        out << "delay_ms " << delay_.count() << "\nstop_after " << stopAfter_ << "\n";
    }
    std::filesystem::rename(folder_ + "/control.tmp", folder_ + "/control");
}

int SnmpAgent::requests() const {
    std::ifstream in(folder_ + "/requests");
    int n = 0;
    in >> n;
    return n;
}

std::vector<std::string> SnmpAgent::requestLog(size_t from) const {
    std::map<std::string, std::string> byOid;
    for (const auto& [name, oid] : names_)
        byOid[oid] = name;
    std::vector<std::string> log;
    std::ifstream in(folder_ + "/log");
    std::string command;
    std::string oid;
    for (size_t at = 0; in >> command >> oid; ++at) {
        auto it = byOid.find(oid);
        if (at >= from)
            log.push_back(command + " " + (it == byOid.end() ? oid : it->second));
    }
    return log;
}

std::string SnmpAgent::probeAddress() const {
    return listenIPv4.empty() || listenIPv4 == "0.0.0.0" ? "127.0.0.1" : listenIPv4;
}

void SnmpAgent::writeConfiguration(const std::string& file) const {
    const std::string p = std::to_string(port_);
    std::ofstream out(file);
    if (!sysObjectID.empty())
        out << "sysobjectid " << sysObjectID << "\n";
    if (!sysLocation.empty())
        out << "syslocation " << sysLocation << "\n";
    std::string listen;
    if (!listenIPv4.empty())
        listen = "udp:" + listenIPv4 + ":" + p;
    for (const std::string& address : moreIPv4)
        listen += ",udp:" + address + ":" + p;
    if (!listenIPv6.empty())
        listen += (listen.empty() ? "" : ",") + ("udp6:[" + listenIPv6 + "]:" + p);
    // Only an agent on loopback alone keeps its communities to loopback senders.
    const bool loopbackOnly = listenIPv4 == "127.0.0.1" && (listenIPv6.empty() || listenIPv6 == "::1");
    const std::string from4 = loopbackOnly ? "127.0.0.1" : "default";
    const std::string from6 = loopbackOnly ? "::1" : "default";
    out << "agentaddress " << listen << "\n"
        << "view printer included .1.3.6.1.2.1.1\n"
        << "view printer included .1.3.6.1.2.1.43\n"
        << "view printer included .1.3.6.1.4.1.32473\n"
        << "view printer included .1.3.6.1.2.1.25.3.5\n"
        << "rocommunity " << readCommunity << " " << from4 << " -V printer\n"
        << "rwcommunity " << writeCommunity << " " << from4 << " -V printer\n"
        << "rocommunity6 " << readCommunity << " " << from6 << " -V printer\n"
        << "rwcommunity6 " << writeCommunity << " " << from6 << " -V printer\n";
    for (const SnmpUser& user : users) {
        out << "createUser " << user.name << " " << user.auth << " " << user.authPassword;
        if (!user.priv.empty())
            out << " " << user.priv << " " << user.privPassword;
        const char* level = user.priv.empty() ? " auth" : " priv";
        out << "\nrwuser " << user.name << level << " -V printer\n"
            << "rwuser " << user.name << level << " -V printer " << kContext << "\n";
    }
    // The printer's context: the agent hands its requests on to its own default context.
    for (const char* subtree : {".1.3.6.1.2.1.43", ".1.3.6.1.4.1.32473"})
        out << "proxy -Cn " << kContext << " -v 2c -c " << writeCommunity << " " << probeAddress() << ":" << p
            << " " << subtree << "\n";
    if (servedBySnmpd) {
        writeOverrides(out);
        return;
    }
    const std::string helper = std::string("/usr/bin/python3 ") + QV_SNMP_HELPER + " " + folder_;
    // The host resources' printer table is the table's too (the agent's own module is left out).
    out << "pass_persist .1.3.6.1.2.1.43 " << helper << "\n"
        << "pass_persist .1.3.6.1.4.1.32473 " << helper << "\n"
        << "pass_persist .1.3.6.1.2.1.25.3.5 " << helper << "\n";
}

// The table as snmpd's own objects, without a line in the agent's log per request.
void SnmpAgent::writeOverrides(std::ostream& out) const {
    static const std::map<std::string, std::string> kTypes{{"integer", "integer"},
                                                          {"octet", "octet_str"},
                                                          {"gauge", "uinteger"},
                                                          {"counter", "counter"},
                                                          {"objectid", "object_id"}};
    out << "dontLogTCPWrappersConnects yes\n";
    for (const auto& [oid, entry] : table_) {
        auto type = kTypes.find(entry.type);
        if (type == kTypes.end())
            throw std::invalid_argument("SnmpAgent: snmpd serves no " + entry.type + " object");
        // Octets go as hexadecimal, which snmpd reads as bytes.
        const std::string value = entry.type == "octet" ? "0x" + entry.value : entry.value;
        out << "override ." << dotted(oid) << " " << type->second << " " << value << "\n";
    }
}

bool SnmpAgent::answers() const {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    inet_pton(AF_INET, probeAddress().c_str(), &to.sin_addr);
    const auto probe = UdpResponder::getRequest(readCommunity, {1, 3, 6, 1, 2, 1, 1, 3, 0}, 4711);
    sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    pollfd p{fd, POLLIN, 0};
    const bool answered = poll(&p, 1, 50) > 0;
    close(fd);
    return answered;
}

void SnmpAgent::start() {
    if (running())
        return;
    const std::string program = snmpdProgram();
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = fixedPort ? fixedPort : pickPort();
        const std::string conf = folder_ + "/snmpd.conf";
        writeConfiguration(conf);
        const std::string log = folder_ + "/snmpd.log";
        const std::string persistent = "--persistentDir=" + folder_ + "/persist";
        const std::string mibs = folder_ + "/mibs";
        std::vector<std::string> args{program, "-f", "-Lf", log, "-C", "-c",        conf,
                                      "-M",    mibs, "-m",  "",  "-I", "-hr_print", persistent};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The agent writes to its log file only, keeps none of the test's output open, and is
        // killed should the test process die before it stops the agent.
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("SnmpAgent: snmpd does not start");
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            const int null = open("/dev/null", O_RDWR);
            for (int fd : {0, 1, 2})
                dup2(null, fd);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        pid_ = pid;
        const auto until = std::chrono::steady_clock::now() + kStartWait;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            if (answers())
                return;
            std::this_thread::sleep_for(20ms);
        }
        stop();
    }
    throw std::runtime_error("SnmpAgent: snmpd does not answer");
}

void SnmpAgent::stop() {
    // The helpers go first: snmpd waits for a helper's answer before it looks at a signal, so a
    // helper told to stop answering or to delay would hold the agent's end.
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = file.path().filename().string();
        if (!name.starts_with("pid."))
            continue;
        std::ifstream in(file.path());
        pid_t helper = 0;
        if (in >> helper && helper > 0)
            kill(helper, SIGKILL);
        std::filesystem::remove(file.path(), error);
    }
    if (pid_ > 0) {
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + kStopWait;
        int status = 0;
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < until) {
            ended = waitpid(pid_, &status, WNOHANG) == pid_;
            if (!ended)
                std::this_thread::sleep_for(10ms);
        }
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
}

void SnmpAgent::pause() {
    if (pid_ > 0)
        kill(pid_, SIGSTOP);
}

void SnmpAgent::resume() {
    if (pid_ > 0)
        kill(pid_, SIGCONT);
}

} // namespace QvTesting
