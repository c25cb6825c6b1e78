/*
 * Both job tests go through one property comparison on the job's node.
 */
#include "BookletTests.h"

#include "dom/JobNode.h"
#include "properties/PropertyValue.h"

bool isBookletScope(Qvist::SmartPtr<Qvist::Dom::ScopeNode> scope) {
    // A null scope is no booklet, so a missing job makes isNotBookletJob true.
    return scope && scope->getProperty("_2SidePrinting") == Qvist::PropertyValue("Booklet");
}

bool isBookletJob(Qvist::SmartPtr<Qvist::Controller> controller) {
    return isBookletScope(Qvist::SmartPtr<Qvist::Dom::ScopeNode>(controller->getJob().get()));
}

bool isNotBookletJob(Qvist::SmartPtr<Qvist::Controller> controller) {
    return !isBookletJob(controller);
}
