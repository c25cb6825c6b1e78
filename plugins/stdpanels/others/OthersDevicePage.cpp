// The link to the device's web pages.
#include "others/OthersPlugin.h"

#include "others/DeviceWebPage.h"
#include "services/logger/Logger.h"

#include <shellapi.h>
#include <windows.h>

using namespace Qvist;

void OthersPlugin::onDevicePageClicked(EventArg<XUL::Button> event) {
    openDevicePage(event.getSender());
}

void OthersPlugin::onDevicePageClicked(EventArg<XUL::Label> event) {
    openDevicePage(event.getSender());
}

void OthersPlugin::openDevicePage(XUL::Visible& link) {
    if (!link.isEnabled())
        return;
    const std::optional<std::wstring> url = deviceWebPageUrl(deviceAddress);
    if (!url) {
        getHost().log().print(Services::Logger::kWarning,
                              "Others: the device address is neither an IP address nor a host name; the "
                              "device's web pages are not opened.");
        return;
    }
    // The shell's answer is not examined: a failure shows nothing.
    ShellExecuteW(nullptr, L"open", url->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
