/*
 * Checks who owns the graphic states on a stack and what a state takes along when it is cloned.
 * The stack owns the states pushed onto it until pop hands one back to the caller, and its
 * destructor deletes those that remain. A state class that counts its destructions makes each
 * transfer visible. The later tests check the zeroed fields of a new state, then set some of them,
 * clone the state and use reference counts to see which objects both share.
 */
#include "pdlsupport/GraphicStateStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Qvist::RefCount;
using Qvist::SmartPtr;

// A writer's state class that counts its destructions.
class CountedState : public GraphicState {
public:
    // The counter belongs to the test and must outlive the state. A clone copies the pointer, so
    // its destruction is added to the same counter.
    explicit CountedState(int* deaths) : deaths_(deaths) {}
    CountedState(const CountedState& other) = default;
    ~CountedState() override { ++*deaths_; }
    GraphicState* clone() const override { return new CountedState(*this); }

private:
    int* deaths_;
};

// A bare counted object, enough to stand behind the handles of a state and be counted.
class Object : public RefCount {};

TEST(GraphicStateStackTest, PushPopTopAndBounds) {
    int deaths = 0;
    GraphicStateStack stack;
    EXPECT_EQ(stack.getSize(), 0);
    auto* a = new CountedState(&deaths);
    auto* b = new CountedState(&deaths);
    stack.push(a);
    stack.push(b);
    EXPECT_EQ(stack.getSize(), 2);
    EXPECT_EQ(stack.top(), b);
    EXPECT_EQ(stack.getGS(0), a);
    EXPECT_EQ(stack.getGS(1), b);
    EXPECT_THROW(stack.getGS(2), std::out_of_range);
    EXPECT_THROW(stack.getGS(-1), std::out_of_range);

    // From here the test owns b and the stack still owns a. The unique_ptr deletes b, so the stack
    // must have let go of it, or b would be deleted twice.
    std::unique_ptr<GraphicState> popped(stack.pop());
    EXPECT_EQ(popped.get(), b);
    EXPECT_EQ(stack.top(), a);
    EXPECT_EQ(stack.getSize(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(GraphicStateStackTest, AnEmptyStackThrowsOnPopAndTop) {
    GraphicStateStack stack;
    EXPECT_THROW(stack.pop(), std::out_of_range);
    EXPECT_THROW(stack.top(), std::out_of_range);
    EXPECT_THROW(stack.getGS(0), std::out_of_range);
}

TEST(GraphicStateStackTest, DestructionDeletesTheHeldStatesOnly) {
    int deaths = 0;
    // Declared outside the block so that the popped state outlives the stack: of three states, two
    // die with the stack and the third at the reset.
    std::unique_ptr<GraphicState> popped;
    {
        GraphicStateStack stack;
        stack.push(new CountedState(&deaths));
        stack.push(new CountedState(&deaths));
        stack.push(new CountedState(&deaths));
        popped.reset(stack.pop());
    }
    EXPECT_EQ(deaths, 2);
    popped.reset();
    EXPECT_EQ(deaths, 3);
}

TEST(GraphicStateStackTest, ACopyStartsEmptyAndOwnsNothingOfItsSource) {
    int deaths = 0;
    GraphicStateStack stack;
    stack.push(new CountedState(&deaths));
    {
        // Copying the held pointers would make both stacks delete the same state, so a copy begins
        // with none.
        GraphicStateStack copy(stack);
        EXPECT_EQ(copy.getSize(), 0);
        GraphicStateStack assigned;
        assigned.push(new CountedState(&deaths));
        assigned = stack; // leaves the target as it was
        EXPECT_EQ(assigned.getSize(), 1);
    }
    // The one death is that of the state pushed onto assigned; the state of the source stack is
    // still alive.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(stack.getSize(), 1);
}

TEST(GraphicStateTest, ANewStateHasEveryFieldAtZero) {
    int deaths = 0;
    CountedState s(&deaths);
    // OR-ing the fields gives zero just when each of them is zero, so one comparison covers the
    // group.
    EXPECT_EQ(s.field1 | s.field2 | s.field3 | s.field10 | s.field11 | s.field14 | s.field15 | s.field17 |
                  s.field19,
              0);
    EXPECT_EQ(s.field4 | s.field27, 0);
    EXPECT_EQ(s.field8 | s.field18 | s.field20 | s.field24 | s.field28 | s.field29, 0);
    EXPECT_EQ(s.field7.kind | s.field23.kind, 0);
    EXPECT_EQ(s.field7.colour.toString(), "#00000000");
    EXPECT_EQ(s.field5.x + s.field5.y + s.field26.x + s.field26.y, 0.0f);
    EXPECT_TRUE(s.field9.empty());
    EXPECT_TRUE(s.field16.empty());
    EXPECT_FALSE(s.field7.source || s.field23.source || s.field12 || s.field13);
}

TEST(GraphicStateTest, ACopySharesTheBrushSourcesButNotTheStatesOwnObjects) {
    int deaths = 0;
    CountedState s(&deaths);
    SmartPtr<RefCount> brush(new Object), pen(new Object);
    s.field1 = 7;
    s.field4 = 99;
    s.field5 = Qvist::Point(1.5f, 2.5f);
    s.field7.kind = 3;
    s.field7.colour = Qvist::Colour(1, 2, 3, 255);
    s.field7.source = brush;
    s.field9 = "Arial";
    s.field12 = new Object;
    s.field13 = new Object;
    s.field16 = {1, 2, 3};
    s.field23.source = pen;
    s.field29 = 200;

    std::unique_ptr<GraphicState> copy(s.clone());
    EXPECT_EQ(copy->field1, 7);
    // Field4 is not carried over: 99 in the source becomes 0 in the copy, as in a new state.
    EXPECT_EQ(copy->field4, 0);
    EXPECT_EQ(copy->field5.y, 2.5f);
    EXPECT_EQ(copy->field7.kind, 3);
    // The text puts alpha first, then red, green and blue: Colour(1, 2, 3, 255) reads FF 01 02 03.
    EXPECT_EQ(copy->field7.colour.toString(), "#FF010203");
    EXPECT_EQ(copy->field7.source.get(), brush.get());
    EXPECT_EQ(copy->field23.source.get(), pen.get());
    EXPECT_EQ(brush->getRefCount(), 3u); // the test, the state and its copy
    EXPECT_EQ(copy->field9, "Arial");
    EXPECT_EQ(copy->field16, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(copy->field29, 200);
    EXPECT_FALSE(copy->field12);
    EXPECT_FALSE(copy->field13);
    // Cloning leaves these two empty in the copy and does not take them from the source either.
    EXPECT_TRUE(s.field12 && s.field13);

    copy.reset();
    // Destroying the copy gives back exactly the one reference it held on each source.
    EXPECT_EQ(brush->getRefCount(), 2u);
    EXPECT_EQ(pen->getRefCount(), 2u);
}

} // namespace
