/*
 * Fills the network-printer list by searching inside the constructor, then serves the rows as a
 * list model with lookup and a signalled selection. Both constructors end in discover(), so making
 * an object takes as long as the search. The driver's values are copied out of the host's model
 * beforehand, and the search works on those copies. The selection is an index into `rows` and
 * starts at 0 even when there are none.
 */
#include "PrintersListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/ModelCase.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

#include <stdexcept>

namespace Qvist {

RecognitionInputs RecognitionInputs::take(UIHost& host) {
    Model& model = *host.model();
    RecognitionInputs inputs;
    inputs.modelNumber = upperAscii(widen(settingText(model.getValue("ModelNumber"))));
    inputs.brand = settingText(model.getValue("Product"));
    inputs.outputPdl = settingText(model.getValue("OutputPDL"));
    return inputs;
}

// `host` must not be null here, because its model is read at once; the other constructor only
// stores the pointer.
PrintersListData::PrintersListData(UIHost* host, SmartPtr<XUL::Toolkit> toolkit, std::string broadcastAddress,
                                   int port, int timeout, std::string community)
    : PrintersListData(host, std::move(toolkit),
                       SearchTargets{std::move(broadcastAddress), port, timeout, std::move(community)},
                       RecognitionInputs::take(*host)) {}

PrintersListData::PrintersListData(UIHost* host, SmartPtr<XUL::Toolkit> toolkit, const SearchTargets& targets,
                                   const RecognitionInputs& inputs)
    : host(host), toolkit(std::move(toolkit)) {
    discover(targets, inputs);
}

PrintersListData::~PrintersListData() = default;

PrinterData& PrintersListData::at(const std::wstring& id) {
    // The id is the device's name, which need not be unique: of two printers with one name, only
    // the first is found this way.
    for (PrinterData& row : rows)
        if (row.getId() == id)
            return row;
    throw XUL::KeyError(narrow(id));
}

PrinterData& PrintersListData::at(uint64_t index) {
    if (index >= rows.size())
        throw std::out_of_range("PrintersListData: no row " + std::to_string(index));
    return rows[index];
}

void PrintersListData::setSelectedIndex(uint64_t index) {
    if (index == selectedIndex_)
        return;
    // Stored before the signal, so a listener that asks for the selection gets the new one. The
    // index is not compared with the row count, which is why setSelected() tests the size first.
    selectedIndex_ = index;
    onSelectionChange.emit(XUL::ListDataEventArg(*this, index, XUL::SelectionChanged));
}

void PrintersListData::setSelected(const std::wstring& id) {
    // Keeps the selection on a later row of the same name: with "Lobby" in rows 1 and 3 and row 3
    // selected, the loop would jump to row 1.
    if (selectedIndex_ < rows.size() && rows[selectedIndex_].getId() == id)
        return;
    for (uint64_t i = 0; i < rows.size(); ++i)
        if (rows[i].getId() == id) {
            setSelectedIndex(i);
            return;
        }
    throw XUL::KeyError(narrow(id));
}

void PrintersListData::setSelected(const XUL::ListItem& item) {
    setSelected(item.getId());
}

std::vector<std::wstring> PrintersListData::getColumns() const {
    // The headings must keep the order in which PrinterData::getData() returns its texts.
    return {L"$IDS_OTHER_DISCPRN_NAME;", L"$IDS_OTHER_DISCPRN_LOCATION;", L"$IDS_OTHER_DISCPRN_MODEL;",
            L"$IDS_OTHER_DISCPRN_STATUS;"};
}

} // namespace Qvist
