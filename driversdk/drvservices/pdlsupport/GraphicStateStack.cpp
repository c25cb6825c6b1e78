#include "pdlsupport/GraphicStateStack.h"

#include <stdexcept>
#include <string>

GraphicStateStack::~GraphicStateStack() {
    while (!states_.empty())
        states_.pop_back();
}

void GraphicStateStack::push(GraphicState* state) {
    std::unique_ptr<GraphicState> owned(state); // deleted if the stack cannot grow
    states_.push_back(std::move(owned));
}

GraphicState* GraphicStateStack::pop() {
    if (states_.empty())
        throw std::out_of_range("GraphicStateStack::pop: the stack is empty");
    GraphicState* state = states_.back().release();
    states_.pop_back();
    return state;
}

GraphicState* GraphicStateStack::top() const {
    if (states_.empty())
        throw std::out_of_range("GraphicStateStack::top: the stack is empty");
    return states_.back().get();
}

GraphicState* GraphicStateStack::getGS(int32_t index) const {
    if (index < 0 || index >= getSize())
        throw std::out_of_range("GraphicStateStack::getGS: no state at " + std::to_string(index));
    return states_[static_cast<size_t>(index)].get();
}
