// The download-service dialog's package details.
#include "DevFennick.h"

#include "properties/SettingText.h"

namespace Qvist {

void DevFennick::onDetails(EventArg<XUL::Button>) {}

void DevFennick::useBrowseSession() {
    PropertyManager& config = m_host.getConfig();
    if (sessionKeySet_)
        return;
    if (config.exists(std::string("fennick.session.id")))
        previousSessionKey_ = config["fennick.session.id"];
    config["fennick.session.id"] = kBrowseSession;
    sessionKeySet_ = true;
}

void DevFennick::releaseBrowseSession() {
    if (!sessionKeySet_)
        return;
    PropertyManager& config = m_host.getConfig();
    if (previousSessionKey_)
        config["fennick.session.id"] = *previousSessionKey_;
    else
        config.remove(std::string("fennick.session.id"));
    sessionKeySet_ = false;
}

} // namespace Qvist
