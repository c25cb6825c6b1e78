#include "SubmissionSettings.h"

#include "core/System.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "secpattern/SessionTexts.h"

namespace Qvist {

void completeSubmissionSettings(PropertyManager& properties) {
    if (!properties.exists("SubmissionLocation") || settingIs(properties["SubmissionLocation"], "0.0.0.0")) {
        const std::string address = getLocalHostIP();
        if (!address.empty())
            properties["SubmissionLocation"] = address;
    }
    const std::string domain = narrow(sessionTexts().getDomainName());
    properties["AuthenticationCertification"] = !domain.empty();
    if (properties.exists("UserAuthenticationType") &&
        !settingIs(properties["UserAuthenticationType"], "Off")) {
        if (properties.exists("UseUserAuthentication") &&
            settingIs(properties["UseUserAuthentication"], "True"))
            properties["AuthenticationCertification"] = false;
        if (!domain.empty())
            properties["AuthenticationDomainName"] = domain;
    }
}

} // namespace Qvist
