// The name resolver behind "ws2_32.dll": numeric texts, the hosts table of the platform root
// ("<root>/network/hosts": a name and its addresses on each line), and the host's resolver
// when more than loopback may be reached.
#include "qvplatform/Resolver.h"

#include "qvplatform.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"
#include "qvplatform/Winsock.h"
#include "winsock2.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

namespace QvPlatform::Resolver {
namespace {

struct State {
    // Guards `failures` and the reading and rewriting of the hosts file. `lookups` is atomic
    // because lookup() counts before it takes the lock.
    std::mutex lock;
    std::map<std::string, int> failures; // folded name: Windows error
    std::atomic<int> lookups{0};
};

State& state() {
    static Immortal<State> s;
    return s.get();
}

std::string fold(const std::string& name) {
    return toUtf8(foldCase(fromUtf8(name)));
}

std::string hostsFile() {
    return root() + "/network/hosts";
}

// The hosts table: folded name, then its addresses.
std::map<std::string, std::vector<std::string>> readHosts() {
    std::map<std::string, std::vector<std::string>> hosts;
    std::string bytes;
    // A missing or unreadable file counts as an empty table.
    if (StateFile::read(hostsFile(), bytes) != StateFile::ReadResult::Read)
        return hosts;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name))
            continue;
        // Lines whose names differ only in case add to one entry. A name with no address after it
        // still gets an entry, which lookup() treats as known but without data.
        std::vector<std::string>& addresses = hosts[fold(name)];
        for (std::string address; words >> address;)
            addresses.push_back(address);
    }
    return hosts;
}

// A numeric IPv4 or IPv6 text as a socket address.
bool numeric(const std::string& text, sockaddr_storage& out) {
    // Clearing the structure first leaves the port and the other unused fields at zero.
    out = sockaddr_storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        return true;
    }
    return false;
}

// AF_UNSPEC takes addresses of both families; otherwise a different family is dropped without an
// error, and the caller checks for an empty result.
void keep(Answer& answer, const sockaddr_storage& address, int family) {
    if (family == AF_UNSPEC || address.ss_family == family)
        answer.addresses.push_back(address);
}

// The host's resolver, for a name the table does not hold.
Answer hostLookup(const std::string& name, int family) {
    Answer answer;
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM; // one entry per address
    addrinfo* found = nullptr;
    // Whatever the reason for the failure, the caller sees WSAHOST_NOT_FOUND.
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) {
        answer.error = WSAHOST_NOT_FOUND;
        return answer;
    }
    // Addresses are copied out because the list is freed below; the copy length is limited to the
    // size of the destination.
    for (addrinfo* a = found; a; a = a->ai_next) {
        sockaddr_storage address{};
        std::memcpy(&address, a->ai_addr, std::min<size_t>(a->ai_addrlen, sizeof address));
        keep(answer, address, family);
    }
    ::freeaddrinfo(found);
    if (answer.addresses.empty())
        answer.error = WSANO_DATA;
    return answer;
}

} // namespace

// Replaces the name's whole address list instead of adding to it. The lock covers reading,
// changing and writing, so two threads adding hosts can't lose each other's entry. The file is
// written anew with folded names in sorted order.
void addHost(const std::string& name, const std::vector<std::string>& addresses) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    auto hosts = readHosts();
    hosts[fold(name)] = addresses;
    std::string text;
    for (const auto& [host, list] : hosts) {
        text += host;
        for (const std::string& address : list)
            text += " " + address;
        text += "\n";
    }
    std::filesystem::create_directories(std::filesystem::path(hostsFile()).parent_path());
    StateFile::replace(hostsFile(), text);
}

// An error of 0 lifts an earlier failure. A set failure wins over the hosts table, but numeric
// texts are answered before it is looked at.
void failName(const std::string& name, int error) {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (error)
        s.failures[fold(name)] = error;
    else
        s.failures.erase(fold(name));
}

int lookups() {
    return state().lookups.load();
}

void hideAddressInfo() {
    for (const char* name : {"getaddrinfo", "getnameinfo", "freeaddrinfo"})
        Libraries::setMissingProc(L"ws2_32.dll", name);
}

// Clears failures and the count only; the hosts file and the procedures hidden by
// hideAddressInfo() stay as they are.
void reset() {
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.failures.clear();
    s.lookups = 0;
}

// Sources are tried in a fixed order: numeric text, set failure, hosts table, then the host's
// resolver. Each call is counted, including numeric and failing ones.
Answer lookup(const std::string& name, int family) {
    State& s = state();
    ++s.lookups;
    Answer answer;
    sockaddr_storage address;
    if (numeric(name, address)) {
        keep(answer, address, family);
        // A numeric text of the other family, such as an IPv6 text when AF_INET is asked for, ends
        // here with WSANO_DATA and is not looked up as a name.
        if (answer.addresses.empty())
            answer.error = WSANO_DATA;
        return answer;
    }
    const std::string key = fold(name);
    std::vector<std::string> listed;
    bool inTable = false;
    {
        // The addresses are copied out so the lock is released before hostLookup(), which may wait
        // on the network.
        std::lock_guard<std::mutex> hold(s.lock);
        if (auto failure = s.failures.find(key); failure != s.failures.end()) {
            answer.error = failure->second;
            return answer;
        }
        auto hosts = readHosts();
        if (auto host = hosts.find(key); host != hosts.end()) {
            inTable = true;
            listed = host->second;
        }
    }
    // A name in the table is never passed on to the host, even if its list is empty or holds no
    // address of the wanted family.
    if (!inTable)
        return Winsock::loopbackOnly() ? Answer{WSAHOST_NOT_FOUND, {}} : hostLookup(name, family);
    // Table entries that are not numeric addresses are skipped.
    for (const std::string& text : listed)
        if (numeric(text, address))
            keep(answer, address, family);
    if (answer.addresses.empty())
        answer.error = WSANO_DATA;
    return answer;
}

} // namespace QvPlatform::Resolver
