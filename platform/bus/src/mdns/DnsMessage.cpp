#include "tessel/DnsMessage.h"

#include <arpa/inet.h>

#include <cstdio>

namespace TesselBus::Dns {

namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxLabel = 63;
// More jumps than a packet of 64 KB could hold names for means a loop.
constexpr int kMaxJumps = 128;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool u16(size_t& at, uint16_t& value) const {
        if (at + 2 > size_)
            return false;
        value = static_cast<uint16_t>((data_[at] << 8) | data_[at + 1]);
        at += 2;
        return true;
    }
    bool u32(size_t& at, uint32_t& value) const {
        uint16_t high = 0, low = 0;
        if (!u16(at, high) || !u16(at, low))
            return false;
        value = (static_cast<uint32_t>(high) << 16) | low;
        return true;
    }
    // The name at `at`, dotted; `at` moves past it where it lies in place (a pointer counts two
    // bytes). Pointers lead only backwards, so no name can loop.
    bool name(size_t& at, std::string& out) const {
        out.clear();
        size_t pos = at;
        bool jumped = false;
        int jumps = 0;
        size_t written = 0;
        for (;;) {
            if (pos >= size_)
                return false;
            const uint8_t length = data_[pos];
            if ((length & 0xC0) == 0xC0) {
                if (pos + 1 >= size_ || ++jumps > kMaxJumps)
                    return false;
                const size_t target = (static_cast<size_t>(length & 0x3F) << 8) | data_[pos + 1];
                if (target >= pos)
                    return false;
                if (!jumped)
                    at = pos + 2;
                jumped = true;
                pos = target;
                continue;
            }
            if (length & 0xC0)
                return false;
            if (length == 0) {
                if (!jumped)
                    at = pos + 1;
                return true;
            }
            if (length > kMaxLabel || pos + 1 + length > size_)
                return false;
            written += length + 1;
            if (written > kMaxName)
                return false;
            if (!out.empty())
                out += '.';
            for (size_t i = 0; i < length; ++i) {
                const uint8_t c = data_[pos + 1 + i];
                out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
            }
            pos += 1 + length;
        }
    }

private:
    const uint8_t* data_;
    size_t size_;
};

std::string typeName(uint16_t type) {
    switch (type) {
    case kTypeA:
        return "A";
    case kTypePTR:
        return "PTR";
    case kTypeTXT:
        return "TXT";
    case kTypeAAAA:
        return "AAAA";
    case kTypeSRV:
        return "SRV";
    default:
        return std::to_string(type);
    }
}

std::string hex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// The record data as text; false when a name in it is malformed.
bool rdataText(const Reader& reader, const uint8_t* data, uint16_t type, size_t at, size_t length,
               std::string& out) {
    char address[INET6_ADDRSTRLEN] = {};
    if (type == kTypePTR) {
        size_t pos = at;
        return reader.name(pos, out) && pos <= at + length;
    }
    if (type == kTypeA && length == 4 && inet_ntop(AF_INET, data + at, address, sizeof address)) {
        out = address;
        return true;
    }
    if (type == kTypeAAAA && length == 16 && inet_ntop(AF_INET6, data + at, address, sizeof address)) {
        out = address;
        return true;
    }
    out = hex(data + at, length);
    return true;
}

} // namespace

bool writeName(const std::string& name, std::vector<uint8_t>& out) {
    if (name.size() + 2 > kMaxName)
        return false;
    size_t start = 0;
    while (start < name.size()) {
        size_t dot = name.find('.', start);
        if (dot == std::string::npos)
            dot = name.size();
        const size_t length = dot - start;
        if (length == 0 || length > kMaxLabel)
            return false;
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(dot));
        start = dot + 1;
    }
    out.push_back(0);
    return true;
}

std::vector<uint8_t> ptrQuery(const std::string& name) {
    // Id 0, a standard query, one question.
    std::vector<uint8_t> out{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    if (name.empty() || !writeName(name, out))
        return {};
    const uint8_t tail[] = {0, kTypePTR, 0, 1};
    out.insert(out.end(), std::begin(tail), std::end(tail));
    return out;
}

std::optional<std::vector<Answer>> readAnswers(const uint8_t* data, size_t size) {
    if (!data || size < kHeaderSize)
        return std::nullopt;
    const Reader reader(data, size);
    size_t at = 2;
    uint16_t flags = 0, questions = 0, answers = 0;
    reader.u16(at, flags);
    reader.u16(at, questions);
    reader.u16(at, answers);
    // A response, with no error.
    if (!(flags & 0x8000) || (flags & 0x000F))
        return std::nullopt;
    at = kHeaderSize;
    std::string name;
    for (uint16_t i = 0; i < questions; ++i) {
        if (!reader.name(at, name) || at + 4 > size)
            return std::nullopt;
        at += 4;
    }
    std::vector<Answer> out;
    for (uint16_t i = 0; i < answers; ++i) {
        Answer answer;
        uint16_t type = 0, klass = 0, length = 0;
        uint32_t ttl = 0;
        if (!reader.name(at, answer.name) || !reader.u16(at, type) || !reader.u16(at, klass) ||
            !reader.u32(at, ttl) || !reader.u16(at, length) || at + length > size)
            return std::nullopt;
        if (!rdataText(reader, data, type, at, length, answer.rdata))
            return std::nullopt;
        at += length;
        answer.type = typeName(type);
        out.push_back(std::move(answer));
    }
    return out;
}

TesselCore::json answersPayload(const std::vector<Answer>& answers, bool ipv6, const std::string& sender) {
    using TesselCore::json;
    json payload = json::object();
    payload[ipv6 ? "IPv6Address" : "IPv4Address"] = sender;
    json& list = payload["Answers"];
    list = json::array();
    for (const Answer& answer : answers) {
        json entry = json::object();
        entry["Type"] = answer.type;
        entry["Name"] = answer.name;
        entry["RDATA"] = answer.rdata;
        list.push_back(std::move(entry));
    }
    return payload;
}

} // namespace TesselBus::Dns
