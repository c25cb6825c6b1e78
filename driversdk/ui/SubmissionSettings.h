// The submission location and authentication settings a print ticket is made with: the local
// address when none is set, and whether and in which domain the user is authenticated.
#pragma once
#include "properties/PropertyManager.h"

namespace Qvist {

// "SubmissionLocation" missing or "0.0.0.0" takes the local host's address (when it has one);
// "AuthenticationCertification" says whether the session is in a domain, and with user
// authentication on ("UserAuthenticationType" other than "Off") it is false when
// "UseUserAuthentication" is "True", and "AuthenticationDomainName" takes the domain's name.
void completeSubmissionSettings(PropertyManager& properties);

} // namespace Qvist
