// The saved drawing states of a PDL writer, bottom first. The stack owns the states it holds:
// a pushed state is the stack's, a popped one the caller's.
#pragma once
#include "pdlsupport/GraphicState.h"

#include <cstdint>
#include <memory>
#include <vector>

class GraphicStateStack {
public:
    GraphicStateStack() = default;
    // A copy starts empty: states have one owner.
    GraphicStateStack(const GraphicStateStack&) {}
    GraphicStateStack& operator=(const GraphicStateStack&) { return *this; }
    // Deletes the states still held, top first.
    ~GraphicStateStack();

    void push(GraphicState* state);
    // The top state, which passes to the caller; std::out_of_range on an empty stack.
    GraphicState* pop();
    // The top state, left on the stack; std::out_of_range on an empty stack.
    GraphicState* top() const;
    // The state at `index`, 0 at the bottom; std::out_of_range outside 0 to getSize() - 1.
    GraphicState* getGS(int32_t index) const;
    int32_t getSize() const { return static_cast<int32_t>(states_.size()); }

private:
    std::vector<std::unique_ptr<GraphicState>> states_;
};
