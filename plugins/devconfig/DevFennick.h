// The download-service dialog of the device settings tab: the services found on the local
// network (browsed over mDNS through the bus while "orvelle.fennick.discovery" is on), the
// service address, the two download options and, where "orvelle.fennick.serverdetails" is "1",
// the package details of the service. Every change runs as a transition of the host under one
// model savepoint; OK checks the address with the service before it commits, Cancel rolls back.
#pragma once
#include "DeviceDialogHandlers.h"

#include "core/EventArg.h"
#include "tessel/JsonRpcEventClient.h"
#include "tessel/Json.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/ListViewItem.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class TesselSession;

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
enum class ButtonCombination : int32_t;
enum class MessageType : int32_t;
} // namespace XUL

// A found service as a row of the locations list: the id is the address, the columns the
// lower-cased service label and the service's URI. Nothing for an event without an address or
// answers, without a PTR answer first among them naming an instance of its type, or whose label
// does not name a download service.
std::optional<XUL::DefaultListViewItem> foundServiceRow(const TesselCore::json& payload);

class DevFennick : public DeviceDialogHandlers {
public:
    // The no-URI marker: the address the user refused to keep after a failed check.
    static const std::wstring kNoUri;
    static constexpr const char* kBrowseSession = "FENNICK browse";

    DevFennick(UIHost& host, SmartPtr<XUL::GUI> ownerGui, const std::wstring& name, const std::wstring& uri);
    // The event listener goes before the event client.
    ~DevFennick() override;

    // Runs the dialog; the service name and URI as they stand when it has closed (both empty
    // when the document cannot be used).
    std::pair<std::wstring, std::wstring> show();

    // A "mDNS.Data" event, on whatever thread the bus delivers it: a download service not yet
    // listed goes to the list on the user-interface thread. Always true.
    bool onServiceFound(std::string eventName, TesselCore::json payload);

    void onLocationSelected(XUL::ListDataEventArg event);
    void onUriChanged(SmartPtr<XUL::TextChangeEventArg> event);
    void onToggleChanged(EventArg<XUL::Toggle> event);
    void onToggleSelectionChange(ModelSelectionChange& change);
    void onToggleEnableChange(ModelEnableChange& change);
    void onDetails(EventArg<XUL::Button> event);
    void onAccept(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    // The locations model without a view, for callers that feed it found services directly.
    void attachLocations(SmartPtr<XUL::DefaultListViewData> model) { locationsModel_ = std::move(model); }

private:
    void connectWidgets();
    void showStartingUri();
    // Browsing; a failing bus call is logged and ends browsing, the list hidden.
    void startBrowsing();
    void stopBrowsing();
    void shutDownSession();
    // On the user-interface thread: a found service's row goes to the list.
    void onServiceArrived(XUL::DefaultListViewItem row);
    // The dialog's peer exists: found services travel through it from now on, those found
    // before go to the list.
    void onDialogShowing(EventArg<XUL::Visible> event);
    void setAddressWidgetsEnabled(bool enabled);
    // The dialog's message: localised, under the confirmation title; the button pressed.
    uint32_t showMessage(const wchar_t* message, XUL::ButtonCombination buttons);
    void logFailure(const std::string& what, const std::exception& e);
    // Details: the session key set while the dialog is open, and taken back when it closes.
    void useBrowseSession();
    void releaseBrowseSession();

    TesselSession* session_ = nullptr;
    SmartPtr<XUL::GUI> owner_;
    SmartPtr<XUL::TextBox> uriBox_;
    std::wstring uri_;
    std::wstring name_;
    std::wstring selectedName_;
    SmartPtr<XUL::ListView> locations_;
    SmartPtr<XUL::DefaultListViewData> locationsModel_;
    std::unique_ptr<JsonRpcEventClient> eventClient_;
    std::unique_ptr<EventClientCBMethod<DevFennick>> eventCallback_;
    bool discovery_ = false;
    bool browsing_ = false;

    // Found services travel from the bus thread through the dialog's peer on a relay that the
    // queue keeps alive: a dialog gone cuts it, so a row still queued adds nothing. Those found
    // before the peer exists wait.
    class ServiceRelay;
    SmartPtr<ServiceRelay> relay_;
    std::mutex listedLock_;
    SmartPtr<XUL::Peer> poster_;
    std::vector<XUL::DefaultListViewItem> waiting_;
    // The addresses listed or on their way to the list.
    std::unordered_set<std::wstring> listed_;

    bool sessionKeySet_ = false;
    std::optional<PropertyValue> previousSessionKey_;
};

} // namespace Qvist
