// The network printers of the add-printer dialog: the list model of its network-printer list
// view, whose construction searches the network. An SNMP broadcast finds the devices; each is
// asked for its model, and one whose model suits the configured driver is asked the rest and
// becomes a row, in the order found. Also the recognition rules that turn a device's answers
// into the row's texts; they read nothing but their arguments.
#pragma once
#include "PrinterData.h"

#include "ui/components/Toolkit.h"
#include "ui/components/lists/ListViewData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Pdu;
class Oid;
class Snmp;
class SnmpTarget;
class UdpAddress;

namespace Qvist {

class UIHost;

// What the search and the rules read of the configured driver's feature model.
struct RecognitionInputs {
    // "ModelNumber", upper-cased (letters a to z).
    std::wstring modelNumber;
    // "Product": the brand code.
    std::string brand;
    // "OutputPDL".
    std::string outputPdl;

    static RecognitionInputs take(UIHost& host);
};

// Where the search asks: the broadcast's address text, the agents' port, the broadcast's wait in
// seconds (each device request waits as many hundredths of a second, once more on no answer)
// and the read community of every request.
struct SearchTargets {
    std::string broadcastAddress;
    int port = 161;
    int timeout = 0;
    std::string community;
};

// A device's answer to a GET of one object (`raw`: its octets as text): its value text, or
// nothing when it gave none.
using DeviceAnswer = std::function<std::optional<std::wstring>(const std::string& oid, bool raw)>;

class PrintersListData : public XUL::ListViewData {
public:
    // Searches with the host's model values read now.
    PrintersListData(UIHost* host, SmartPtr<XUL::Toolkit> toolkit, std::string broadcastAddress, int port,
                     int timeout, std::string community);
    // Searches with values read before.
    PrintersListData(UIHost* host, SmartPtr<XUL::Toolkit> toolkit, const SearchTargets& targets,
                     const RecognitionInputs& inputs);
    ~PrintersListData() override;

    // The first row whose id is `id`; KeyError when none is.
    PrinterData& at(const std::wstring& id) override;
    // std::out_of_range at or beyond the size.
    PrinterData& at(uint64_t index) override;
    uint64_t size() const override { return rows.size(); }
    uint64_t selectedIndex() const override { return selectedIndex_; }
    // A different index is stored and signalled as a selection change; the same one does nothing.
    void setSelectedIndex(uint64_t index) override;
    // The first row of the id becomes selected, unless the selected row has it already; KeyError
    // when no row has it.
    void setSelected(const std::wstring& id) override;
    void setSelected(const XUL::ListItem& item) override;
    std::vector<std::wstring> getColumns() const override;

    // The recognition rules.
    // The model family a reported model name belongs to; "UNKNOWN" for none.
    static std::wstring getModelFamily(const std::wstring& model);
    // Whether a device of the reported model suits the driver of `modelNumber` (upper case).
    static bool isSupportedModel(const std::wstring& model, const std::wstring& modelNumber,
                                 const std::string& brand);
    // The "PEL" brand's speed of the product; "UNKNOWN" for a product of no row.
    static std::wstring getTableSpeed(const std::wstring& model);
    // The paper text id of a tray's value; "unknown" for a tray to leave out.
    static std::wstring getPaperTextId(const std::wstring& value, const std::wstring& family);
    // The speed followed by " ppm".
    static std::wstring speedText(const std::wstring& model, const std::string& brand);
    // The printer status value as a word.
    static std::wstring statusText(const std::wstring& value);
    static std::wstring duplexText(const std::wstring& value);
    static std::wstring stapleText(const std::wstring& value);
    static std::wstring resolutionText(const std::wstring& model, const std::wstring& family,
                                       const std::string& brand, const std::string& outputPdl);
    static std::wstring colourText(const std::wstring& model, const std::wstring& family,
                                   const std::string& brand);
    // Fills a device's row from its answers, asked in the search's order (model first; the rest
    // only when the model suits): false when the model does not suit.
    static bool recognise(PrinterData& row, const RecognitionInputs& inputs, const DeviceAnswer& answer);

    // Asks one device that answered the broadcast, at the agents' port: false when it is left out
    // (its model does not suit, or no client could be made for it).
    static bool askDevice(const UdpAddress& device, const SearchTargets& targets,
                          const RecognitionInputs& inputs, PrinterData& row);
    // One GET of `oid` from the target: the SNMP status (0 for success), `text` the value's
    // printable text, or with `raw` the text of its octets up to a NUL; empty on failure.
    static int getValueText(Snmp& snmp, const SnmpTarget& target, const std::string& oid, std::wstring& text,
                            bool raw);
    // The printable value of the first variable of `response` whose identifier agrees with the
    // first `length` sub-identifiers of `oid`: "Unknown" when none does, "Unknown + Error" when
    // its text cannot be made.
    static std::wstring findValueText(const Pdu& response, const Oid& oid, size_t length);

    UIHost* host;
    std::vector<PrinterData> rows;
    SmartPtr<XUL::Toolkit> toolkit;

private:
    void discover(const SearchTargets& targets, const RecognitionInputs& inputs);

    uint64_t selectedIndex_ = 0;
};

} // namespace Qvist
