#include "dom/KeptMaker.h"

namespace Qvist::Dom {

void KeptMaker::renameTo(std::string_view name) {
    name_.assign(name);
    factory_ = nullptr;
}

// The generation is read before the look-up: a class registered between the two moves it again,
// and the next node looks the name up once more.
void KeptMaker::lookUp() {
    NodeFactory* factory = NodeFactory::getInstance();
    generation_ = factory->generation();
    maker_ = factory->makerOf(name_);
    factory_ = factory;
}

} // namespace Qvist::Dom
