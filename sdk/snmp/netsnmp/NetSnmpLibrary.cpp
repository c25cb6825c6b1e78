/*
 * Gathers the module's functions into one constant table and hands out its address through a
 * function with C linkage, so a caller has to look up only one unmangled name.
 */
#include "snmp/netsnmp/NetSnmpModule.h"

namespace SnmpLayer::NetSnmpModule {
namespace {

const NetSnmpCalls kCalls = {
    .initialise = &initialise,
    .decodeMessage = &decodeMessage,
    .encodeGet = &encodeGet,
    .openSession = &openSession,
    .closeSession = &closeSession,
    .exchange = &exchange,
    .localiseKey = &localiseKey,
    .installUser = &installUser,
    .removeUser = &removeUser,
    .forgetEngineTime = &forgetEngineTime,
};

} // namespace
} // namespace SnmpLayer::NetSnmpModule

extern "C" const SnmpLayer::NetSnmpCalls* qvNetSnmpCalls() {
    return &SnmpLayer::NetSnmpModule::kCalls;
}
