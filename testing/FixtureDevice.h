// A made-up device of a supported family for the tests and the demo to serve from the SNMP agent:
// an EX-KELVARN 7010 with a hanging finisher and a two-hole punch, four drawers and an LCF with their papers,
// a duplexer, LDAP authentication against one server with hold printing enforced, and the modes and
// capabilities it reports. Each row names the device object, what the agent serves, and the setting the
// driver makes of it.
#pragma once
#include <string>
#include <vector>

namespace QvTesting {

class SnmpAgent;

struct FixtureObject {
    const char* object;
    // "integer", "octet" (a text) or "column" (a walked column of one text).
    const char* type;
    const char* served;
    // The setting the driver makes of it, and its value; none for an object read only to decide.
    const char* feature;
    const char* setting;
};

// The device's objects in the order the tab's retrieval asks them.
const std::vector<FixtureObject>& fixtureDeviceObjects();
// The product name the device reports.
inline constexpr char kFixtureProduct[] = "KESTROVA EX-KELVARN 7010";
inline constexpr char kFixtureModelSwitch[] = "orvelle.model.7010.enable";

// Serves every object of the table (and the product) from the agent.
void serveFixtureDevice(SnmpAgent& agent);

} // namespace QvTesting
