#include "testing/UdpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace QvTesting {
namespace {

struct Reader {
    const uint8_t* at;
    const uint8_t* end;

    // One TLV: its tag and contents; false when the bytes do not hold one.
    bool next(uint8_t& tag, Reader& contents) {
        if (end - at < 2)
            return false;
        tag = *at++;
        size_t length = *at++;
        if (length & 0x80) {
            const size_t bytes = length & 0x7F;
            if (bytes == 0 || bytes > 4 || static_cast<size_t>(end - at) < bytes)
                return false;
            length = 0;
            for (size_t i = 0; i < bytes; ++i)
                length = (length << 8) | *at++;
        }
        if (static_cast<size_t>(end - at) < length)
            return false;
        contents = Reader{at, at + length};
        at += length;
        return true;
    }
    int64_t integer() const {
        int64_t value = (at < end && (*at & 0x80)) ? -1 : 0;
        for (const uint8_t* p = at; p < end; ++p)
            value = (value << 8) | *p;
        return value;
    }
};

UdpResponder::Bytes integerTlv(int64_t value) {
    UdpResponder::Bytes bytes;
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    while (bytes.size() > 1 &&
           ((bytes[0] == 0 && !(bytes[1] & 0x80)) || (bytes[0] == 0xFF && (bytes[1] & 0x80))))
        bytes.erase(bytes.begin());
    return UdpResponder::tlv(0x02, bytes);
}

UdpResponder::Bytes oidTlv(const std::vector<uint32_t>& oid) {
    UdpResponder::Bytes bytes;
    if (oid.size() >= 2)
        bytes.push_back(static_cast<uint8_t>(oid[0] * 40 + oid[1]));
    for (size_t i = 2; i < oid.size(); ++i) {
        UdpResponder::Bytes part;
        uint32_t v = oid[i];
        part.insert(part.begin(), static_cast<uint8_t>(v & 0x7F));
        while (v >>= 7)
            part.insert(part.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return UdpResponder::tlv(0x06, bytes);
}

std::vector<uint32_t> readOid(const Reader& r) {
    std::vector<uint32_t> oid;
    if (r.at == r.end)
        return oid;
    oid.push_back(*r.at / 40);
    oid.push_back(*r.at % 40);
    uint32_t v = 0;
    for (const uint8_t* p = r.at + 1; p < r.end; ++p) {
        v = (v << 7) | (*p & 0x7F);
        if (!(*p & 0x80)) {
            oid.push_back(v);
            v = 0;
        }
    }
    return oid;
}

UdpResponder::Bytes concat(std::initializer_list<UdpResponder::Bytes> parts) {
    UdpResponder::Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

UdpResponder::Bytes UdpResponder::tlv(uint8_t tag, const Bytes& contents) {
    Bytes out{tag};
    const size_t n = contents.size();
    if (n < 0x80) {
        out.push_back(static_cast<uint8_t>(n));
    } else if (n < 0x100) {
        out.push_back(0x81);
        out.push_back(static_cast<uint8_t>(n));
    } else {
        out.push_back(0x82);
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(n));
    }
    out.insert(out.end(), contents.begin(), contents.end());
    return out;
}

std::optional<SnmpRequest> UdpResponder::parse(const Bytes& message) {
    Reader all{message.data(), message.data() + message.size()};
    uint8_t tag = 0;
    Reader body{}, field{};
    if (!all.next(tag, body) || tag != 0x30)
        return std::nullopt;
    SnmpRequest request;
    if (!body.next(tag, field) || tag != 0x02)
        return std::nullopt;
    request.version = static_cast<int>(field.integer());
    if (!body.next(tag, field) || tag != 0x04)
        return std::nullopt;
    request.community.assign(field.at, field.end);
    Reader pdu{};
    if (!body.next(request.pduType, pdu))
        return std::nullopt;
    if (!pdu.next(tag, field) || tag != 0x02)
        return std::nullopt;
    request.requestId = static_cast<int32_t>(field.integer());
    pdu.next(tag, field);
    pdu.next(tag, field);
    Reader list{};
    if (!pdu.next(tag, list) || tag != 0x30)
        return std::nullopt;
    Reader vb{};
    while (list.next(tag, vb)) {
        Reader name{};
        if (vb.next(tag, name) && tag == 0x06)
            request.oids.push_back(readOid(name));
    }
    return request;
}

UdpResponder::Bytes UdpResponder::answer(const SnmpRequest& request, uint8_t pduType, int errorStatus,
                                         int errorIndex, const Bytes& value) {
    Bytes bindings;
    for (const auto& oid : request.oids) {
        const Bytes vb = tlv(0x30, concat({oidTlv(oid), value.empty() ? Bytes{0x05, 0x00} : value}));
        bindings.insert(bindings.end(), vb.begin(), vb.end());
    }
    const Bytes pdu = tlv(pduType, concat({integerTlv(request.requestId), integerTlv(errorStatus),
                                           integerTlv(errorIndex), tlv(0x30, bindings)}));
    const Bytes community(request.community.begin(), request.community.end());
    return tlv(0x30, concat({integerTlv(request.version), tlv(0x04, community), pdu}));
}

UdpResponder::Bytes UdpResponder::getRequest(const std::string& community, const std::vector<uint32_t>& oid,
                                             int32_t requestId) {
    SnmpRequest request;
    request.version = 1;
    request.community = community;
    request.requestId = requestId;
    request.oids.push_back(oid);
    return answer(request, 0xA0, 0, 0);
}

UdpResponder::UdpResponder(bool ipv6) : ipv6_(ipv6) {
    fd_ = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        throw std::runtime_error("UdpResponder: no socket");
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *a;
    }
    if (bind(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
        close(fd_);
        throw std::runtime_error("UdpResponder: no loopback port");
    }
    port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                       : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
    thread_ = std::thread([this] { serve(); });
}

UdpResponder::~UdpResponder() {
    stop_ = true;
    thread_.join();
    close(fd_);
}

std::string UdpResponder::address() const {
    return (ipv6_ ? std::string("[::1]") : std::string("127.0.0.1")) + "/" + std::to_string(port_);
}

void UdpResponder::setScript(Script script) {
    std::lock_guard<std::mutex> hold(lock_);
    script_ = std::move(script);
}

void UdpResponder::serve() {
    Bytes buffer(65536);
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n =
            recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0)
            continue;
        ++datagrams_;
        Script script;
        {
            std::lock_guard<std::mutex> hold(lock_);
            script = script_;
        }
        if (!script)
            continue;
        if (std::optional<Bytes> reply = script(Bytes(buffer.begin(), buffer.begin() + n)))
            sendto(fd_, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

} // namespace QvTesting
