// A test filter library whose entry points fail: both raise an error of their own.
#include "testing/filters/TestFilters.h"

#include "core/Exception.h"

using namespace Qvist;

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    throw Exception("ThrowingFilters", "RegisterSubfilter failed");
}

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    throw Exception("ThrowingFilters", "RegisterWriterFilter failed");
}
