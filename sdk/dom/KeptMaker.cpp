#include "dom/KeptMaker.h"

namespace Qvist::Dom {

void KeptMaker::lookUp(uint64_t generation) {
    maker_ = NodeFactory::getInstance()->makerOf(name_);
    generation_ = generation;
    known_ = true;
}

} // namespace Qvist::Dom
