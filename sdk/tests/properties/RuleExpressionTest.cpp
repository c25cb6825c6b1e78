/*
 * Checks the evaluation of binary rule blobs: evalExpr() combines selected ids, evalCond()
 * compares a feature's value with a constant. The helpers assemble blobs byte by byte, and
 * FakeCache supplies the answers and counts the questions. One test uses the engine's StateCache
 * over an in-memory database, where a stored condition result becomes an id that expressions can
 * ask for. The last test captures the warnings for malformed blobs.
 */
#include "db/Database.h"
#include "properties/BasicState.h"
#include "properties/RuleExpression.h"
#include "properties/StateCache.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <set>

using Qvist::PropertyValue;
using Qvist::State::RuleExpression::Blob;
using Qvist::State::RuleExpression::evalCond;
using Qvist::State::RuleExpression::evalExpr;

namespace {

// Answers from fixed sets and counts every question.
struct FakeCache {
    std::set<int> selected;
    PropertyValue value;
    std::map<int, int> asks;
    bool isSelected(int id) {
        ++asks[id];
        return selected.count(id) != 0;
    }
    // Gives the same value for whatever feature id is asked, so the 1 that cond() passes has no
    // effect.
    PropertyValue getValue(unsigned) { return value; }
};

void put32(Blob& b, uint32_t v) {
    // High byte first: 259 becomes 0, 0, 1, 3.
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<unsigned char>(v >> shift));
}

Blob words(std::initializer_list<int32_t> list) {
    Blob b;
    for (const int32_t w : list)
        put32(b, static_cast<uint32_t>(w));
    return b;
}

// One byte with the kind 1 in its high half and the operator in its low half, then the constant:
// intCondition(5, 2) gives 15 00 00 00 02 in hex.
Blob intCondition(int op, int32_t constant) {
    Blob b{static_cast<unsigned char>(0x10 | op)};
    put32(b, static_cast<uint32_t>(constant));
    return b;
}

// Kind 2, then the eight bytes of the double's bit pattern, upper half first.
Blob doubleCondition(int op, double constant) {
    Blob b{static_cast<unsigned char>(0x20 | op)};
    uint64_t bits = 0;
    std::memcpy(&bits, &constant, sizeof bits);
    put32(b, static_cast<uint32_t>(bits >> 32));
    put32(b, static_cast<uint32_t>(bits));
    return b;
}

// Kind 3, a four-byte length and the bytes without a terminator: operator 1 with A4 gives 31 00 00
// 00 02 41 34 in hex.
Blob textCondition(int op, const std::string& constant) {
    Blob b{static_cast<unsigned char>(0x30 | op)};
    put32(b, static_cast<uint32_t>(constant.size()));
    b.insert(b.end(), constant.begin(), constant.end());
    return b;
}

// Reads the double's bits as an integer, in which neighbouring finite doubles of one sign differ
// by 1. Positive steps lead away from zero.
double stepped(double v, int64_t steps) {
    int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bits += steps;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool cond(const Blob& blob, const PropertyValue& value) {
    FakeCache cache;
    cache.value = value;
    return evalCond(cache, 1, blob);
}

} // namespace

TEST(RuleExpression, EvaluatesTermsLeftToRight) {
    struct Case {
        Blob expr;
        std::set<int> selected;
        bool result;
    };
    // A positive word asks that the id is selected, a negative one that it is not; words up to a 0
    // are joined by and, the terms between zeros by or. 1 and -1 are constants that replace what
    // the term has so far. With nothing selected, 5, 0, -1, 0, 7 fails in all three terms, while
    // 5, 0 holds through its empty last term. A blob without words is false all the same.
    const Case cases[] = {
        {words({1}), {}, true},
        {words({-1}), {}, false},
        {Blob{}, {5}, false},
        {words({5, 0, 7}), {7}, true},
        {words({5, 7}), {5, 7}, true},
        {words({5, 7}), {7}, false},
        {words({5, 0}), {}, true}, // the empty last term
        {words({-5}), {5}, false},
        {words({-5}), {}, true},
        {words({5, 1}), {}, true}, // the constant resets the term
        {words({5, -1}), {5}, false},
        {words({5, 0, -1, 0, 7}), {}, false},
        {words({-1, 0, 0}), {}, true},
        {words({0}), {}, true},
        // No id can be 2147483648, so "not selected" holds for it.
        {words({INT32_MIN}), {}, true},
        {words({INT32_MIN, 5}), {5}, true},
        {words({INT32_MAX}), {INT32_MAX}, true},
    };
    for (const Case& c : cases) {
        FakeCache cache;
        cache.selected = c.selected;
        EXPECT_EQ(c.result, evalExpr(cache, c.expr)) << ::testing::PrintToString(c.expr);
    }
}

TEST(RuleExpression, ShortCircuitsAndAsksEachIdOnce) {
    FakeCache cache;
    cache.selected = {7};
    EXPECT_FALSE(evalExpr(cache, words({5, 7})));
    // 5 is not selected, so the term is lost before 7 is asked.
    EXPECT_EQ(0, cache.asks.count(7));

    FakeCache repeated;
    repeated.selected = {3};
    // The first term decides: 3 is selected, 4 is not, and the second 3 is answered without a new
    // question.
    EXPECT_TRUE(evalExpr(repeated, words({3, -4, 3, 0, -3, 0, 3, 3})));
    EXPECT_EQ(1, repeated.asks[3]);
    EXPECT_EQ(1, repeated.asks[4]);

    // 3 and 259 share a slot and displace each other; each answer stays right.
    FakeCache shared;
    shared.selected = {259};
    EXPECT_FALSE(evalExpr(shared, words({259, 3, 0, -259, 0, 3, 259, 0, 259, -3, -1})));
    EXPECT_TRUE(evalExpr(shared, words({3, 0, 259, -3, 259})));
}

TEST(RuleExpression, BlobsThatAreNotWholeWordsAreFalse) {
    FakeCache cache;
    // Two of these begin with the whole word 1, which alone would be true, so the length has to
    // count before the words do.
    for (const Blob& b : {Blob{0, 0, 0}, Blob{0, 0, 0, 1, 0}, Blob{0xFF}, Blob{0, 0, 0, 1, 0, 0, 0}}) {
        EXPECT_FALSE(evalExpr(cache, b)) << ::testing::PrintToString(b);
    }
    EXPECT_TRUE(cache.asks.empty());
}

TEST(RuleCondition, Integers) {
    EXPECT_TRUE(cond(intCondition(5, 2), PropertyValue("3")));
    EXPECT_FALSE(cond(intCondition(5, 2), PropertyValue("2")));
    for (const PropertyValue& v :
         {PropertyValue(INT32_MIN), PropertyValue(0), PropertyValue(INT32_MAX), PropertyValue("x")}) {
        // No integer lies below INT32_MIN or above INT32_MAX, so the answer is the same for each
        // value, text included.
        EXPECT_FALSE(cond(intCondition(3, INT32_MIN), v));
        EXPECT_TRUE(cond(intCondition(6, INT32_MIN), v));
        EXPECT_FALSE(cond(intCondition(5, INT32_MAX), v));
    }
    // Far ends of the range compare without overflow.
    EXPECT_TRUE(cond(intCondition(5, INT32_MIN), PropertyValue(INT32_MAX)));
    EXPECT_TRUE(cond(intCondition(3, INT32_MAX), PropertyValue(INT32_MIN)));
    struct Op {
        int op;
        bool less, equal, greater;
    };
    // The value stands on the left. Operators 1 to 6 are equal, not equal, less, less or equal,
    // greater, greater or equal; operator 4 against 10 holds for 9 and 10 but not 11.
    for (const Op o : {Op{1, false, true, false}, Op{2, true, false, true}, Op{3, true, false, false},
                       Op{4, true, true, false}, Op{5, false, false, true}, Op{6, false, true, true}}) {
        EXPECT_EQ(o.less, cond(intCondition(o.op, 10), PropertyValue(9))) << o.op;
        EXPECT_EQ(o.equal, cond(intCondition(o.op, 10), PropertyValue(10))) << o.op;
        EXPECT_EQ(o.greater, cond(intCondition(o.op, 10), PropertyValue(11))) << o.op;
    }
    // A feature the state does not know is the empty text, which reads as 0.
    EXPECT_TRUE(cond(intCondition(1, 0), PropertyValue(std::string())));
}

TEST(RuleCondition, DoublesAreEqualWithin1024Steps) {
    EXPECT_TRUE(cond(doubleCondition(1, 0.1), PropertyValue(stepped(0.1, 3))));
    EXPECT_TRUE(cond(doubleCondition(1, 0.1), PropertyValue(stepped(0.1, -1024))));
    EXPECT_FALSE(cond(doubleCondition(1, 0.1), PropertyValue(stepped(0.1, 1025))));
    EXPECT_TRUE(cond(doubleCondition(3, 0.1), PropertyValue(stepped(0.1, -1025))));
    EXPECT_TRUE(cond(doubleCondition(1, 0.1), PropertyValue("0.1")));
    EXPECT_TRUE(cond(doubleCondition(5, -3.0), PropertyValue(3.0)));
    // As raw bits negative doubles order backwards, -4 above -3, so comparing the bits alone would
    // get this wrong.
    EXPECT_TRUE(cond(doubleCondition(3, -3.0), PropertyValue(-4.0)));
    EXPECT_TRUE(cond(doubleCondition(1, -0.0), PropertyValue(0.0)));
    // The extremes are far apart without the difference wrapping around.
    const double max = std::numeric_limits<double>::max();
    EXPECT_TRUE(cond(doubleCondition(3, max), PropertyValue(-max)));
    EXPECT_TRUE(cond(doubleCondition(5, -max), PropertyValue(max)));
    EXPECT_TRUE(cond(doubleCondition(5, -std::numeric_limits<double>::infinity()),
                     PropertyValue(std::numeric_limits<double>::infinity())));
}

TEST(RuleCondition, TextsCompareAsUnsignedBytes) {
    EXPECT_TRUE(cond(textCondition(1, ""), PropertyValue(std::string())));
    EXPECT_FALSE(cond(textCondition(1, ""), PropertyValue("a")));
    EXPECT_TRUE(cond(textCondition(3, "A40"), PropertyValue("A4")));
    // 0xC3 is 195, above 65 for A; as a signed char it would be -61 and sort first.
    EXPECT_TRUE(cond(textCondition(5, "A4"), PropertyValue("\xC3\xA4")));
    EXPECT_TRUE(cond(textCondition(1, "Letter"), PropertyValue("Letter")));
    EXPECT_TRUE(cond(textCondition(2, "Letter"), PropertyValue("letter")));
    EXPECT_TRUE(cond(textCondition(1, "600"), PropertyValue(600)));
    // Bytes after the text are ignored.
    Blob padded = textCondition(1, "ab");
    padded.push_back('c');
    EXPECT_TRUE(cond(padded, PropertyValue("ab")));
}

TEST(RuleCondition, BlobsOutsideTheFormatAreFalse) {
    // Each would hold for the value "zzz" if its bytes were read as far as they go.
    Blob hugeText{0x32};
    // With the five bytes ahead of the text added in 32 bits, this length would wrap to 4 and seem
    // to fit.
    put32(hugeText, 0xFFFFFFFFu);
    hugeText.push_back('a');
    Blob oneShort = textCondition(2, "abc");
    oneShort.pop_back();
    const Blob cases[] = {
        Blob{},
        Blob{0x16},
        Blob{0x16, 0, 0, 0},
        Blob{0x26, 0, 0, 0, 0, 0, 0, 0},
        Blob{0x32, 0, 0},
        hugeText,
        oneShort,
        Blob{0x46, 0, 0, 0, 0},
        Blob{0x06, 0, 0, 0, 0},
        Blob{0x10, 0, 0, 0, 0}, // operator 0
        Blob{0x17, 0, 0, 0, 0}, // operator 7
        Blob{0x3F, 0, 0, 0, 0},
    };
    for (const Blob& b : cases)
        EXPECT_FALSE(cond(b, PropertyValue("zzz"))) << ::testing::PrintToString(b);
    // The same kinds in complete form hold for zzz, so the refusals above come from the format and
    // not from the value.
    EXPECT_TRUE(cond(Blob{0x16, 0, 0, 0, 0}, PropertyValue("zzz")));
    EXPECT_TRUE(cond(Blob{0x32, 0, 0, 0, 0}, PropertyValue("zzz")));
}

TEST(RuleExpression, WorksOnTheEnginesStateCache) {
    Qvist::Db::Database db(":memory:");
    db.executeScript("create table features(id integer primary key, name text); "
                     "create table atoms(id integer primary key, feature integer, option text); "
                     "insert into features values(1, 'Duplex'), (2, 'Copies'); "
                     "insert into atoms values(5, 1, 'On'), (6, 1, 'Off'), (7, 2, '#value');");
    Qvist::SmartPtr<Qvist::State::BasicState> state(new Qvist::State::BasicState);
    state->setValue("Duplex", PropertyValue("On"));
    state->setValue("Copies", PropertyValue(3));
    Qvist::State::StateCache cache(db, state);
    // Atom 5 is Duplex On and atom 6 Duplex Off, so 5, -6 holds and both terms of 6, 0, -5 fail.
    EXPECT_TRUE(evalExpr(cache, words({5, -6})));
    EXPECT_FALSE(evalExpr(cache, words({6, 0, -5})));
    // A condition id counts as selected once its result is stored.
    EXPECT_FALSE(evalExpr(cache, words({100})));
    Qvist::State::StateCache fresh(db, state);
    // Feature 2 is Copies with value 3, and 3 is at least the constant 2, so true is stored under
    // id 100.
    fresh.setCondition(100, evalCond(fresh, 2, intCondition(6, 2)));
    EXPECT_TRUE(evalExpr(fresh, words({100, 5})));
    fresh.setValue(2, PropertyValue(1));
    EXPECT_FALSE(evalCond(fresh, 2, intCondition(6, 2)));
}

TEST(RuleCondition, MalformedBlobsAreLoggedAsEngineWarnings) {
    Qvist::SmartPtr<QvTesting::CaptureLogger> logger(new QvTesting::CaptureLogger("warning"));
    // The instance is set globally, hence the reset at the end; otherwise later tests would still
    // log into this one.
    Qvist::Services::Logger::setInstance(logger);
    EXPECT_FALSE(cond(Blob{0x21, 0, 0}, PropertyValue(0.0)));
    FakeCache cache;
    EXPECT_FALSE(evalExpr(cache, Blob{0, 0, 0, 1, 0}));
    EXPECT_TRUE(evalExpr(cache, words({1})));
    const auto lines = logger->lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(" [Engine|Warning] Malformed rule condition blob of 3 bytes evaluates to false\n",
              QvTesting::withoutTimestamp(lines[0]));
    EXPECT_EQ(" [Engine|Warning] Malformed rule expression blob of 5 bytes evaluates to false\n",
              QvTesting::withoutTimestamp(lines[1]));
    Qvist::Services::Logger::setInstance(nullptr);
}
