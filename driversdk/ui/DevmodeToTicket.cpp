// DEVMODE to print ticket: the caller's DEVMODE and the host's device settings read into
// settings, the settings only this road needs derived, every print-ticket plug-in's features
// written, and the result merged with the caller's ticket into the caller's document.
#include "PTProvider.h"

#include "ComFrame.h"
#include "SubmissionSettings.h"
#include "TicketConversion.h"
#include "TicketDocument.h"
#include "TicketLookup.h"
#include "TicketNumbers.h"
#include "core/Exception.h"
#include "core/TextConv.h"
#include "devmode/DevmodeRecord.h"
#include "forms/Form2.h"
#include "properties/SettingText.h"
#include "ticket/PTtoProperty.h"

#include <list>
#include <string>
#include <vector>

namespace Qvist {

namespace {

constexpr const char* kFile = __FILE_NAME__;

// "PaperSource" of the XPS road by the DEVMODE's default source; note 2 and 3 crossed.
std::string paperSourceOf(uint16_t source) {
    switch (source) {
    case 1:
        return "Drawer1";
    case 3:
        return "Drawer2";
    case 2:
        return "Drawer3";
    case 257:
        return "Drawer4";
    case 258:
        return "LCF";
    case 11:
        return "ExternalLCF";
    case 4:
        return "Bypass";
    case 259:
        return "Inserter";
    default:
        return "Auto";
    }
}

// The caller's features that never reach the result: their names hold one of these texts.
bool neverCarriedOver(const Dom::INode& feature) {
    if (!feature.containsAttr("name"))
        return false;
    const std::string name = feature.getAttr("name").toString();
    for (const char* text : {"JobInputBin", "PageDestinationColorProfileURI", "PageDestinationColorProfile"})
        if (name.find(text) != std::string::npos)
            return true;
    return false;
}

// The user form behind a custom paper: "UserFormName" ("UserForm" and the form's id less one)
// and its size, when the spooler's forms hold one of the paper's form name or size.
void addUserForm(UIHost& host, const DEVMODEW* devmode, PropertyManager& settings) {
    const bool printCustom = settingEquals(settings, "PrintPaperSize", "Custom");
    int width, height;
    std::wstring name;
    if (printCustom) {
        width = stringToInt(settingOf(settings, "CustomPaperSizeWidth"));
        height = stringToInt(settingOf(settings, "CustomPaperSizeHeight"));
        name = widen(settingOf(settings, "CustomPrintPaperSize"));
    } else {
        const bool sized = devmode && QV_IN_RECORD(devmode, dmPaperLength);
        width = sized ? devmode->dmPaperWidth * 100 : 0;
        height = sized ? devmode->dmPaperLength * 100 : 0;
        name = widen(settingOf(settings, "CustomOriginalPaperSize"));
    }
    const std::list<Form2> forms = host.getForms();
    const Form2* found = nullptr;
    const Form2 byName = Form2::byWinName(name);
    for (auto it = forms.begin(); it != forms.end() && !found; ++it)
        if (*it == byName)
            found = &*it;
    const Form2 bySize = Form2::bySizeInMicrons(width, height);
    for (auto it = forms.begin(); it != forms.end() && !found; ++it)
        if (*it == bySize)
            found = &*it;
    if (!found)
        return;
    settings["UserFormName"] = "UserForm" + intToString(found->id - 1);
    settings["UserFormWidth"] = static_cast<int>(found->width);
    settings["UserFormHeight"] = static_cast<int>(found->height);
}

// The plug-ins' features, then the caller's, sorted by local name with the first of each name
// kept: the plug-ins' over the caller's, the first of two of one tree over the second.
std::vector<SmartPtr<Dom::INode>> mergedFeatures(SmartPtr<Dom::INode> fromPlugins,
                                                 SmartPtr<Dom::INode> fromCaller) {
    std::vector<SmartPtr<Dom::INode>> all = fromPlugins->detachChildren();
    for (SmartPtr<Dom::INode>& child : fromCaller->detachChildren())
        if (!neverCarriedOver(*child))
            all.push_back(child);
    sortByLocalName(all);
    std::vector<SmartPtr<Dom::INode>> kept;
    for (SmartPtr<Dom::INode>& node : all)
        if (kept.empty() || !sameLocalName(kept.back(), node))
            kept.push_back(node);
    return kept;
}

} // namespace

HRESULT PTProvider::ConvertDevModeToPrintTicket(ULONG, PDEVMODEW devmode, ULONG privateSize,
                                                PVOID privateDevmode, IXMLDOMDocument2* ticket) {
    return ComFrame::run(kFile, QV_PTPROVIDER_NAME(ConvertDevModeToPrintTicket), [&]() -> HRESULT {
        if (!ticket)
            return E_POINTER;
        LockedHost host(printer);
        PropertyManager settings;
        const PropertyManager& config = host->getConfig();
        settings["orvelle.printer.name"] = config.exists("orvelle.printer.name")
                                               ? settingTextW(config["orvelle.printer.name"])
                                               : std::wstring();
        host->devmode()->readFrom(devmode, static_cast<KestDevMode*>(privateDevmode), coreHelper, settings,
                                  privateSize);
        settings.merge(host->getInitialDevSettings());
        QvPlatform::ComRef<IXMLDOMElement> root = documentElementOf(ticket);

        if (settingEquals(settings, "OutputPDL", "XPS")) {
            completeSubmissionSettings(settings);
            if (settingEquals(settings, "OverrideDPS", "False") && devmode &&
                QV_IN_RECORD(devmode, dmDefaultSource))
                settings["PaperSource"] = paperSourceOf(static_cast<uint16_t>(devmode->dmDefaultSource));
        }
        if (settingEquals(settings, "OriginalPaperSize", "Custom") ||
            settingEquals(settings, "PrintPaperSize", "Custom"))
            addUserForm(*host, devmode, settings);

        host->createPlugins();
        SmartPtr<Dom::INode> fromPlugins = PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
        toTicketOptionNames(fromPlugins);
        SmartPtr<Dom::INode> merged = importTicketNode(root.get());
        std::vector<SmartPtr<Dom::INode>> features = mergedFeatures(fromPlugins, merged);
        merged->attachChildren(features);

        // Written into the document only once the whole new content is made.
        QvPlatform::ComRef<IXMLDOMElement> exported = exportTicketNode(merged, ticket);
        replaceRootChildren(root.get(), exported.get());
        logConversion(Conversion::DevmodeToTicket, ticket);
        return S_OK;
    });
}

} // namespace Qvist
