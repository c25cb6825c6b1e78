/*
 * Gives the abstract entry collection its defaulted constructor and destructor.
 */
#include "services/Library.h"

namespace Qvist::Services {

Library::Library() = default;
Library::~Library() = default;

} // namespace Qvist::Services
