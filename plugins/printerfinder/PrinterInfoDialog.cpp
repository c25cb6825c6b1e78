// The details of the selected network printer: its texts in labels and its trays' papers, sorted
// and without repeats (the row keeps them so).
#include "AddPrinterPlugin.h"

#include "host/Host.h"
#include "ui/components/base/Container.h"
#include "ui/components/statics/Label.h"

#include <algorithm>

namespace Qvist {

void AddPrinterPlugin::onPrinterInfo(EventArg<XUL::Button>) {
    PrinterData* printer = selectedPrinter();
    if (!printer || !dialogGui)
        return;
    SmartPtr<XUL::GUI> info = dialogGui->openSubDialog(L"chrome://addprinter/content/dlg_printerinfo.xul");
    if (!info)
        return;
    // The table points at the row's own texts and copies none, so the row must stay in place until
    // the loop is done.
    const std::pair<const wchar_t*, const std::wstring*> labels[] = {
        {L"Colour", &printer->colour}, {L"Duplex", &printer->duplex},         {L"Staple", &printer->staple},
        {L"Speed", &printer->speed},   {L"Resolution", &printer->resolution},
    };
    for (const auto& [id, text] : labels)
        if (SmartPtr<XUL::Label> label = SmartPtr<XUL::Label>(info->findComponent(id)))
            label->setLabel(*text);
    std::vector<std::wstring>& papers = printer->papers;
    // std::unique drops only equal neighbours, so the sort must come first: A4, A3, A4 becomes A3,
    // A4. `papers` refers to the row itself, so its tray order is lost once the details have been
    // opened.
    std::sort(papers.begin(), papers.end());
    papers.erase(std::unique(papers.begin(), papers.end()), papers.end());
    papers.shrink_to_fit();
    // A missing container leaves out the papers only; the labels are filled and the window is
    // still shown.
    if (SmartPtr<XUL::Container> container =
            SmartPtr<XUL::Container>(info->findComponent(L"AvailablePapers")))
        for (const std::wstring& paper : papers)
            container->addChild(SmartPtr<XUL::Visible>(new XUL::Label(getHost().getToolkit(), paper)));
    // Shown last, once the labels and papers are in place.
    info->show();
}

} // namespace Qvist
