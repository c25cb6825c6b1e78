/*
 * Holds the one "Job" string whose address each JobNode passes to its base.
 */
#include "dom/JobNode.h"

namespace Qvist::Dom {

const std::string JobNode::cTypeName = "Job";

} // namespace Qvist::Dom
