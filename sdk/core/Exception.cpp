#include "core/Exception.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const Qvist::Exception& e) {
    return out << e.repr();
}
