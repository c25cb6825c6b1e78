/*
 * Hands configuration and log to the free function, qualified because the member hides it.
 */
#include "basic/BasicPlugin.h"

#include "basic/CustomisationPackages.h"

using namespace Qvist;

void BasicPlugin::cleanCustomisationPackages() {
    Qvist::cleanCustomisationPackages(getHost().getConfig(), getHost().log());
}
