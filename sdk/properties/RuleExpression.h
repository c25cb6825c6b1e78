// The two blob encodings of the feature rules and their evaluators.
//
// An option expression is a sequence of big-endian signed 32-bit words: 0 ends a term, 1 and
// -1 set the term to true or false, n > 1 is the literal "id n is selected" and n < -1 the
// literal "id -n is not selected". The expression is true when one of its terms is.
//
// A condition compares a feature's value with a constant. Byte 0 holds the constant's type
// in its high four bits (1 integer, 2 double, 3 text) and the operator in its low four bits
// (1 ==, 2 !=, 3 <, 4 <=, 5 >, 6 >=); the constant follows big-endian (a text as a 32-bit
// length and its bytes).
//
// The blobs come from rule databases inside downloaded packages: a blob outside the format
// evaluates to false, is logged, and no byte past its end is read.
//
// `Cache` is the state engine's StateCache, or anything with its isSelected and getValue.
#pragma once
#include "properties/PropertyValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::State::RuleExpression {

using Blob = std::vector<unsigned char>;

// A decoded condition blob.
struct Condition {
    enum Type { Integer = 1, Double = 2, Text = 3 };
    int type = 0;
    int op = 0;
    int32_t integer = 0;
    double number = 0.0;
    std::string text;
};

// Whether the blob is a whole number of words; logs the blob when not.
bool checkExpression(const Blob& expr);
// The word at `index`; the caller keeps the index inside the blob.
int32_t wordAt(const Blob& expr, size_t index);
// Decodes a condition blob; false (and a log line) for a blob outside the format.
bool decodeCondition(const Blob& blob, Condition& condition);
// Applies the condition to a feature's value.
bool testCondition(const Condition& condition, const PropertyValue& value);
// Orders two doubles in units in the last place: -1, 0 or 1; within 1024 steps they are equal.
int compareUlps(double left, double right);

template <class Cache> bool evalExpr(Cache& cache, const Blob& expr) {
    if (expr.empty() || !checkExpression(expr))
        return false;
    // Answers of this call, one slot per lowest 8 bits of an id. Only the bits that mark the
    // slots in use start cleared, so a short expression does not pay for clearing every slot.
    std::array<int32_t, 256> ids;
    std::array<uint8_t, 256> flags;
    std::array<uint64_t, 4> used{};
    auto selected = [&](int32_t id) {
        const size_t slot = static_cast<uint32_t>(id) & 0xFF;
        const uint64_t bit = uint64_t(1) << (slot & 63);
        if ((used[slot >> 6] & bit) == 0 || ids[slot] != id) {
            used[slot >> 6] |= bit;
            ids[slot] = id;
            flags[slot] = cache.isSelected(id) ? 1 : 0;
        }
        return flags[slot] != 0;
    };
    bool value = true;
    const size_t words = expr.size() / 4;
    for (size_t i = 0; i < words; ++i) {
        const int32_t word = wordAt(expr, i);
        if (word == 0) {
            if (value)
                return true;
            value = true;
        } else if (word == 1) {
            value = true;
        } else if (word == -1) {
            value = false;
        } else if (value) {
            // No id can be 2147483648, so its negative literal holds without a look-up.
            if (word == INT32_MIN)
                continue;
            value = word > 1 ? selected(word) : !selected(-word);
        }
    }
    return value;
}

template <class Cache> bool evalCond(Cache& cache, unsigned feature, const Blob& blob) {
    Condition condition;
    if (!decodeCondition(blob, condition))
        return false;
    return testCondition(condition, cache.getValue(feature));
}

} // namespace Qvist::State::RuleExpression
