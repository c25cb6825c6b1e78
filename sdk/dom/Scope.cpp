#include "dom/Scope.h"

namespace Qvist::Dom {

template class Scope<Node>;
template class Scope<PageScope>;
template class Scope<DocumentScope>;

} // namespace Qvist::Dom
