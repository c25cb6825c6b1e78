#include "properties/RuleExpression.h"

#include "services/logger/Logger.h"

#include <cstring>

namespace Qvist::State::RuleExpression {

namespace {

uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

uint64_t readU64(const unsigned char* p) {
    return static_cast<uint64_t>(readU32(p)) << 32 | readU32(p + 4);
}

// Rule blobs come from downloaded packages; one outside the format is logged as an engine
// warning and evaluates to false.
void reportBadBlob(const char* kind, size_t size) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (!logger)
        return;
    logger->setFilter(Services::Logger::kEngine | Services::Logger::kWarning);
    logger->printf(Services::Logger::kWarning, "Malformed rule %s blob of %zu bytes evaluates to false\n",
                   kind, size);
    logger->clearFilter();
}

// A double's bit pattern as an integer that follows the order of the doubles; -0.0 and 0.0
// both give 0.
int64_t orderedBits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr uint64_t sign = 0x8000000000000000ULL;
    if (bits & sign)
        return -static_cast<int64_t>(bits & ~sign);
    return static_cast<int64_t>(bits);
}

} // namespace

bool checkExpression(const Blob& expr) {
    if (expr.size() % 4 == 0)
        return true;
    reportBadBlob("expression", expr.size());
    return false;
}

int32_t wordAt(const Blob& expr, size_t index) {
    return static_cast<int32_t>(readU32(expr.data() + index * 4));
}

int compareUlps(double left, double right) {
    const int64_t a = orderedBits(left);
    const int64_t b = orderedBits(right);
    // Both lie within ±(2^63 - 1), so the distance fits an unsigned 64-bit integer.
    const uint64_t distance = a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                                     : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    if (distance <= 1024)
        return 0;
    return a < b ? -1 : 1;
}

bool decodeCondition(const Blob& blob, Condition& condition) {
    if (blob.empty()) {
        reportBadBlob("condition", 0);
        return false;
    }
    condition.type = blob[0] >> 4;
    condition.op = blob[0] & 0x0F;
    const size_t size = blob.size();
    bool whole = false;
    switch (condition.type) {
    case Condition::Integer:
        if ((whole = size >= 5))
            condition.integer = static_cast<int32_t>(readU32(blob.data() + 1));
        break;
    case Condition::Double:
        if ((whole = size >= 9)) {
            const uint64_t bits = readU64(blob.data() + 1);
            std::memcpy(&condition.number, &bits, sizeof bits);
        }
        break;
    case Condition::Text:
        if (size >= 5) {
            const size_t length = readU32(blob.data() + 1);
            if ((whole = length <= size - 5))
                condition.text.assign(reinterpret_cast<const char*>(blob.data() + 5), length);
        }
        break;
    default:
        break;
    }
    if (!whole || condition.op < 1 || condition.op > 6) {
        reportBadBlob("condition", size);
        return false;
    }
    return true;
}

namespace {

int compareText(const std::string& left, const std::string& right) {
    const size_t common = std::min(left.size(), right.size());
    if (const int c = std::memcmp(left.data(), right.data(), common); c != 0)
        return c < 0 ? -1 : 1;
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

} // namespace

bool testCondition(const Condition& condition, const PropertyValue& value) {
    int order = 0;
    switch (condition.type) {
    case Condition::Integer: {
        const int32_t v = static_cast<int>(value);
        order = v < condition.integer ? -1 : (v > condition.integer ? 1 : 0);
        break;
    }
    case Condition::Double:
        order = compareUlps(static_cast<double>(value), condition.number);
        break;
    case Condition::Text:
        order = compareText(static_cast<std::string>(value), condition.text);
        break;
    default:
        return false;
    }
    switch (condition.op) {
    case 1:
        return order == 0;
    case 2:
        return order != 0;
    case 3:
        return order < 0;
    case 4:
        return order <= 0;
    case 5:
        return order > 0;
    case 6:
        return order >= 0;
    default:
        return false;
    }
}

} // namespace Qvist::State::RuleExpression
