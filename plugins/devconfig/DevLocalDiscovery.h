// The local discovery of printers: default and working search settings, an SNMP broadcast
// search over IPv4, IPv6 and IPX with optional address ranges, and the query of one address
// that turns an answering printer of a searched model family into a found printer and a row of
// the device list. Also gives a device object the SNMP settings of the printer's model.
//
// The search runs without widgets: discover() may run on a worker thread (the UI thread then
// waits in a modal dialog); the accepted and cancelled flags it reads are taken once when a
// search starts.
#pragma once
#include "DiscoveredPrinter.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/xul/GUI.h"

#include <string>
#include <vector>

class IpAddress;

namespace Qvist {

class DiscoverSettings;
namespace XUL {
class SubDialogEventArg;
}

class DevLocalDiscovery : public virtual RefCount, public virtual SignalTarget {
public:
    DevLocalDiscovery(UIHost* host, SmartPtr<XUL::GUI> tabGui, PropertyManager* pluginSettings);
    ~DevLocalDiscovery() override;

    // Runs the dialog: true when the printer can be reached at the chosen printer's address (its
    // port was made, or the address kept as "LocalDiscoveryIP"). The settings model's savepoint
    // it opens is committed then, and rolled back on every other way out.
    bool show();
    void onStartDiscovery(EventArg<XUL::Button> event);
    void onManualSelection(EventArg<XUL::Button> event);
    void onDiscoverySettings(EventArg<XUL::Button> event);
    void onListChanged(XUL::ListDataEventArg event);
    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);
    void onHelp(XUL::SubDialogEventArg& event);

    // The discovery settings' defaults from the defaults document and the printer's brand;
    // nothing changes when the document cannot be read.
    void loadDefaultSettings();
    // Copies the discovery settings into the working search settings, unless the dialog was
    // accepted or cancelled or the settings are not "Valid".
    void loadSearchSettings();
    // 3 when the model's "SNMPVersion" is "rbV3", else 1.
    int snmpVersion();
    // The whole search; the found printers and the rows are replaced by what it finds.
    bool discover();
    // Queries one address (an IPv4, IPv6 or IPX text, a port after "/" ignored) and lists the
    // printer when its family is searched: false when the device did not answer.
    bool queryDevice(const std::string& address, int version);

    static bool isAddressLessOrEqual(const IpAddress& a, const IpAddress& b);
    static bool isAddressGreaterOrEqual(const IpAddress& a, const IpAddress& b);
    // The full form of an IPv6 text (leading blanks skipped, cut at the next blank): eight
    // groups of four lower-case digits; `out` takes at most 39 characters and a terminator.
    bool expandIPv6Address(const char* text, char* out);

    // The model's SNMPv3 settings into the device object, which is then probed.
    void applyV3Settings(SmartPtr<MFPStatus> status);
    // The model's version and community (as stored) into the device object.
    void applySnmpSettings(SmartPtr<MFPStatus> status);

    // Makes the selected row's printer the printer's destination: a Standard TCP/IP port for its
    // address, the printer switched to it (or, when it may not be switched, the address kept as
    // "LocalDiscoveryIP"), a new device object for the host and the SNMP settings saved. False,
    // with a message and nothing changed, when no row is chosen, the address is no IP address
    // or the spooler does not make the port.
    bool createPort();

    std::wstring familyOfProduct(const std::wstring& product);
    bool isFamilySearched(const std::wstring& product);

    const std::vector<DiscoveredPrinter>& foundPrinters() const { return m_printers; }
    SmartPtr<XUL::DefaultListViewData> listData() const { return m_listData; }
    PropertyManager& discoverySettings() { return m_discoverySettings; }

    // The working search settings, as the last search copied them.
    struct SearchSettings {
        std::string ipxSearch, tcpIpSearch, localSubnet, ipv4Search, ipv6Search;
        std::string ipv4From, ipv6From, ipv4To, ipv6To;
    };
    const SearchSettings& searchSettings() const { return m_search; }

protected:
    bool m_accepted = false;
    bool m_cancelled = false;
    bool m_busy = false;

private:
    friend class DiscoverSettings;
    void runDiscovery();
    // Whether range mode has a range to search: the IPv4 one or the IPv6 one.
    bool rangeUsable();
    void enableButtons(bool enabled);
    // The plug-in's settings the SNMP settings dialog marks (a set of its own without them).
    PropertyManager& pluginSettings() { return m_pluginSettings ? *m_pluginSettings : m_ownSettings; }
    void clearFound();
    // A search's flags, taken on the UI thread before the search runs (on any thread).
    void beginSearch();
    void endSearch() { m_searching = false; }
    // The query of one address: its record appended to `found` when listed.
    bool queryInto(const std::string& address, int version, std::vector<DiscoveredPrinter>& found);
    // The three phases of a search; the records in `found`.
    void discoverInto(std::vector<DiscoveredPrinter>& found);
    void searchIPv4(int version, const std::string& community, std::vector<DiscoveredPrinter>& found);
    void searchIPv6(int version, const std::string& community, std::vector<DiscoveredPrinter>& found);
    void searchIpx(int version, const std::string& community, std::vector<DiscoveredPrinter>& found);
    // Appends the records to the found printers and their rows to the list data.
    void list(const std::vector<DiscoveredPrinter>& found);
    // The model's community, "$IDS_SETTING_PRIVATE;" localised: one for broadcasts and queries.
    std::string communityName();
    std::wstring modelText(const char* feature);
    SmartPtr<BackingStore> objectNameMap();
    // Whether the dialog was accepted or cancelled: during a search, as it was when the search
    // started (the worker never reads the UI thread's flags).
    bool ended() const { return m_searching ? m_endedAtStart : (m_accepted || m_cancelled); }

    std::vector<DiscoveredPrinter> m_printers;
    SearchSettings m_search;
    SmartPtr<XUL::Button> m_start;
    SmartPtr<XUL::Button> m_manual;
    SmartPtr<XUL::Button> m_settingsButton;
    SmartPtr<XUL::ListView> m_list;
    UIHost* m_host;
    SmartPtr<XUL::GUI> m_tabGui;
    SmartPtr<XUL::GUI> m_dialogGui;
    PropertyManager* m_pluginSettings;
    SmartPtr<XUL::DefaultListViewData> m_listData;
    PropertyManager m_discoverySettings;
    PropertyManager m_ownSettings;
    bool m_searching = false;
    bool m_endedAtStart = false;
};

} // namespace Qvist
