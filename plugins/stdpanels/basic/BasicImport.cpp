// The refresh of the custom paper entries after a configuration import: the printer's forms the
// family accepts replace the entries, and a custom size that was selected is selected again (or
// gives way to a fallback) through the list's own pick handler.
#include "basic/BasicPlugin.h"

#include "core/ShipmentCulture.h"
#include "forms/Forms.h"
#include "model/LoadingSettingsScope.h"
#include "paper/CustomPaperLabel.h"
#include "paper/CustomPaperSizeLimits.h"
#include "properties/SettingText.h"

using namespace Qvist;

namespace {

// One list's selection before the refresh and where it goes after.
struct ListRefresh {
    SmartPtr<XUL::ComboBox> box;
    XUL::DefaultListData& list;
    const wchar_t* prefix;
    uint64_t before;
    std::wstring selectedId;
    bool reset = false;
    uint64_t after = 0;

    ListRefresh(SmartPtr<XUL::ComboBox> box, XUL::DefaultListData& list, const wchar_t* prefix)
        : box(box), list(list), prefix(prefix), before(list.selectedIndex()) {
        if (before < list.size())
            selectedId = list.at(before).getId();
    }

    // Removes the custom entries, last first; a selection among them is to be reset.
    void removeCustomEntries() {
        for (uint64_t i = list.size(); i-- > 0;)
            if (list.at(i).getId().rfind(prefix, 0) == 0)
                list.remove(i);
        reset = before >= list.size();
        after = reset ? 0 : before;
    }

    // Called after each new entry: the entry of the size that was selected takes the selection.
    void noteAppended() {
        if (list.at(list.size() - 1).getId() == selectedId)
            after = list.size() - 1;
    }

    void select() {
        list.setSelectedIndex(after);
        box->onSelect.emit(EventArg<XUL::ComboBox>(box, after));
    }
};

} // namespace

void BasicPlugin::onSettingsImported(ImportExportEventArg) {
    printer = configuredPrinter();
    const std::string family = modelText("ModelSelection");
    const std::string variant = modelText("MervaleModel");
    customForms = getCustomForms(printer);
    CustomPaperSizeLimits(family, variant).filterForms(customForms);
    if (!originalPaperSizeList || !printPaperSizeList)
        return;
    SmartPtr<XUL::DefaultListData> originalData = originalPaperSizeList->getData();
    SmartPtr<XUL::DefaultListData> printData = printPaperSizeList->getData();
    if (!originalData || !printData)
        return;
    ListRefresh original(originalPaperSizeList, *originalData, L"OPS_");
    ListRefresh print(printPaperSizeList, *printData, L"PPS_");
    LoadingSettingsScope loading(uiHost());
    original.removeCustomEntries();
    print.removeCustomEntries();
    for (const Form& form : customForms) {
        appendCustomPaperEntries(*originalData, *printData, form, customPaperLabel(form, true));
        original.noteAppended();
        print.noteAppended();
    }
    if (original.reset)
        original.select();
    if (print.reset) {
        // A booklet needs a real sheet: the shipment's standard size, not the first entry.
        if (modelText("_2SidePrinting") == "Booklet" && print.after == 0) {
            const std::wstring standard = isNorthAmericanShipment() ? L"Letter" : L"A4";
            for (uint64_t i = 0; i < printData->size(); ++i)
                if (printData->at(i).getId() == standard)
                    print.after = i;
        }
        print.select();
    }
}
