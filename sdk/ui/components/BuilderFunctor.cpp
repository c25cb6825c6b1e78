/*
 * Passes each build call on to the wrapped function pointer, which must not be null.
 */
#include "ui/components/BuilderFunctor.h"

#include "ui/components/base/Visible.h"

namespace Qvist::Services {

BuilderFunctor::~BuilderFunctor() = default;

SmartPtr<XUL::Visible> FreeFuncBuilder::build(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) {
    return function_(loader, element);
}

} // namespace Qvist::Services
