/*
 * Defines the destructor out of line, so the header only declares it.
 */
#include "ui/components/XULDocLoader.h"

namespace Qvist::Services {

XULDocLoader::~XULDocLoader() = default;

} // namespace Qvist::Services
