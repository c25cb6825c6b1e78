// The download-service dialog's browse for services over mDNS, through the bus.
#include "DevFennick.h"

#include "ShownAsGiven.h"

#include "core/TextConv.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include <cctype>

namespace Qvist {

namespace {

using TesselCore::json;

const char kServiceType[] = "_http._tcp.local";

const json* stringMember(const json& object, const char* key) {
    if (!object.isObject() || !object.containsKey(key) || !object[key].isString())
        return nullptr;
    return &object[key];
}

// The service's URI: an IPv6 address goes in brackets, its zone written "%25".
std::wstring serviceUri(const std::string& address, bool ipv6) {
    if (!ipv6)
        return L"http://" + widen(address);
    std::string written;
    for (char c : address)
        written += c == '%' ? std::string("%25") : std::string(1, c);
    return L"http://[" + widen(written) + L"]";
}

// The answering host's address: its IPv6 one when the event has it.
const json* senderOf(const json& payload) {
    const json* address = stringMember(payload, "IPv6Address");
    return address ? address : stringMember(payload, "IPv4Address");
}

} // namespace

std::optional<XUL::DefaultListViewItem> foundServiceRow(const json& payload) {
    const json* address = senderOf(payload);
    const bool ipv6 = address && stringMember(payload, "IPv6Address");
    if (!address || !payload.containsKey("Answers") || !payload["Answers"].isArray())
        return std::nullopt;
    const json* ptr = nullptr;
    for (const json& answer : payload["Answers"].elements())
        if (answer.isObject() && answer.containsKey("Type") && answer["Type"] == json("PTR")) {
            ptr = &answer;
            break;
        }
    const json* name = ptr ? stringMember(*ptr, "Name") : nullptr;
    const json* rdata = ptr ? stringMember(*ptr, "RDATA") : nullptr;
    if (!name || !rdata)
        return std::nullopt;
    // The instance label stands before "." and the type; an answer without them names no
    // instance and is passed over.
    const size_t cut = rdata->asString().find("." + name->asString());
    if (cut == std::string::npos)
        return std::nullopt;
    std::string label = rdata->asString().substr(0, cut);
    for (char& c : label)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (label.find("fennick server") == std::string::npos)
        return std::nullopt;
    return XUL::DefaultListViewItem(widen(address->asString()), nullptr,
                                    {shownAsGiven(widen(label)), serviceUri(address->asString(), ipv6)});
}

// What a queued found service holds: the relay (kept alive by the queue) and the row.
struct QueuedService {
    SmartPtr<RefCount> relay;
    XUL::DefaultListViewItem row;
};

class DevFennick::ServiceRelay : public RefCount, public SignalTarget {
public:
    explicit ServiceRelay(DevFennick* owner) : owner_(owner) { signal.connect(this, &ServiceRelay::forward); }
    void cut() { owner_ = nullptr; }

    Signal<QueuedService> signal;

private:
    void forward(QueuedService queued) {
        if (owner_)
            owner_->onServiceArrived(queued.row);
    }
    DevFennick* owner_;
};

DevFennick::DevFennick(UIHost& host, SmartPtr<XUL::GUI> ownerGui, const std::wstring& name,
                       const std::wstring& uri)
    : DeviceDialogHandlers(host, SmartPtr<XUL::GUI>()), owner_(std::move(ownerGui)), uri_(uri), name_(name),
      eventClient_(std::make_unique<JsonRpcEventClient>(kBrowseSession)), relay_(new ServiceRelay(this)) {}

DevFennick::~DevFennick() {
    eventCallback_.reset();
    eventClient_.reset();
    relay_->cut();
    disconnectAll();
}

void DevFennick::startBrowsing() {
    try {
        if (!session_) {
            session_ = &TesselManager::getInstance().session(kBrowseSession);
            json options = json::object();
            options["SessionId"] = kBrowseSession;
            options["alias"] = "mDNS";
            session_->jCall("TESSEL.addInterface", "mDNS", options);
        }
        eventCallback_ = std::make_unique<EventClientCBMethod<DevFennick>>(*eventClient_, "mDNS.Data", *this,
                                                                           &DevFennick::onServiceFound);
        eventClient_->Listen("mDNS.Data", eventCallback_.get());
        browsing_ = true;
        session_->jCall("mDNS.start", kServiceType);
    } catch (const std::exception& e) {
        logFailure("starting the search for services", e);
        eventClient_->StopListen("mDNS.Data");
        browsing_ = false;
        if (locations_)
            locations_->hide();
    }
}

void DevFennick::stopBrowsing() {
    if (!browsing_)
        return;
    browsing_ = false;
    eventClient_->StopListen("mDNS.Data");
    try {
        session_->jCall("mDNS.stop");
    } catch (const std::exception& e) {
        logFailure("stopping the search for services", e);
    }
}

void DevFennick::shutDownSession() {
    if (!session_)
        return;
    try {
        session_->jCall("TESSEL.shutdown");
    } catch (const std::exception& e) {
        logFailure("shutting the browse session down", e);
    }
}

bool DevFennick::onServiceFound(std::string, json payload) {
    // An address listed already costs no row building.
    if (const json* address = senderOf(payload)) {
        std::lock_guard<std::mutex> guard(listedLock_);
        if (listed_.count(widen(address->asString())))
            return true;
    }
    std::optional<XUL::DefaultListViewItem> row = foundServiceRow(payload);
    if (!row)
        return true;
    SmartPtr<XUL::Peer> poster;
    {
        std::lock_guard<std::mutex> guard(listedLock_);
        if (!listed_.insert(row->getId()).second)
            return true;
        if (m_gui && !poster_) {
            waiting_.push_back(std::move(*row));
            return true;
        }
        poster = poster_;
    }
    if (poster)
        poster->postEvent(relay_->signal, QueuedService{SmartPtr<RefCount>(relay_.get()), std::move(*row)});
    else
        onServiceArrived(*row);
    return true;
}

void DevFennick::onDialogShowing(EventArg<XUL::Visible> event) {
    std::vector<XUL::DefaultListViewItem> waiting;
    {
        std::lock_guard<std::mutex> guard(listedLock_);
        poster_ = event.getSender().getPeer();
        waiting.swap(waiting_);
    }
    for (const XUL::DefaultListViewItem& row : waiting)
        onServiceArrived(row);
}

void DevFennick::onServiceArrived(XUL::DefaultListViewItem row) {
    if (locationsModel_)
        locationsModel_->push_back(row);
}

} // namespace Qvist
