// What a bus module library does to offer its class: a static ClassRegistration registers the
// class by name while the library is loaded, and TESSEL_MODULE_EXPORT gives the library the
// symbol hosts refer to so the registration is linked in.
#pragma once
#include "tessel/MetaService.h"

#include <string>

namespace TesselMeta {

class ClassRegistration {
public:
    // Makes the default service's global meta class the global one and adds the class to it
    // unless a class of that name is there; `fill` adds its members when it is first used.
    ClassRegistration(std::string name, MetaClass::Filler fill);
    // Finds the class by its name, unregisters it and detaches it from its owner.
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    std::string name_;
};

} // namespace TesselMeta

#define TESSEL_MODULE_EXPORT(Class)                                                                          \
    extern "C" {                                                                                             \
    __attribute__((visibility("default"))) int force_link_tessel_module_##Class = 0;                         \
    }                                                                                                        \
    static_assert(true)
