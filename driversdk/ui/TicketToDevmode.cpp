// Print ticket to DEVMODE: the ticket's DEVMODE snapshot restored, the caller's DEVMODE read
// into settings on the printer's shared host, every print-ticket plug-in's features read from
// the ticket, the paper sizes settled, and the settings written back into both parts.
#include "PTProvider.h"

#include "ComFrame.h"
#include "DevmodeSnapshot.h"
#include "TicketConversion.h"
#include "TicketDocument.h"
#include "TicketNumbers.h"
#include "forms/Form2.h"
#include "properties/SettingText.h"
#include "ticket/PTtoProperty.h"

#include <cstdint>
#include <list>

namespace Qvist {

namespace {

constexpr const char* kFile = __FILE_NAME__;

// The form a ticket's user form names: "UserForm" and the form's id less one, or else the form of
// the user form's size. Null for a name that is no user form's and when no form matches.
const Form2* userForm(const std::list<Form2>& forms, const PropertyManager& settings) {
    static const std::string kPrefix = "UserForm";
    const std::string name = settingOf(settings, "UserFormName");
    if (name.compare(0, kPrefix.size(), kPrefix) != 0)
        return nullptr;
    const int64_t number = stringToInt(name.substr(kPrefix.size()));
    const Form2 byId = Form2::byId(static_cast<int16_t>(static_cast<uint16_t>(number + 1)));
    for (const Form2& form : forms)
        if (form == byId)
            return &form;
    const Form2 bySize = Form2::bySizeInMicrons(stringToInt(settingOf(settings, "UserFormWidth")),
                                                stringToInt(settingOf(settings, "UserFormHeight")));
    for (const Form2& form : forms)
        if (form == bySize)
            return &form;
    return nullptr;
}

} // namespace

HRESULT PTProvider::ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize,
                                                PDEVMODEW devmode, ULONG privateSize, PVOID privateDevmode) {
    return ComFrame::run(kFile, QV_PTPROVIDER_NAME(ConvertPrintTicketToDevMode), [&]() -> HRESULT {
        if (!ticket || !devmode || !privateDevmode)
            return E_POINTER;
        QvPlatform::ComRef<IXMLDOMElement> root = documentElementOf(ticket);
        SmartPtr<Dom::INode> tree = importTicketNode(root.get());
        toPluginOptionNames(tree);

        LockedHost host(printer);
        DevmodeSnapshot snapshot;
        if (snapshot.read(tree))
            snapshot.restoreInto(devmode, devmodeSize, privateDevmode, privateSize);

        auto* block = static_cast<KestDevMode*>(privateDevmode);
        PropertyManager settings;
        host->devmode()->readFrom(nullptr, block, nullptr, settings, privateSize);
        const std::string printBefore = settingOf(settings, "PrintPaperSize");
        const std::string originalBefore = settingOf(settings, "OriginalPaperSize");
        const PropertyManager& config = host->getConfig();
        settings["orvelle.printer.name"] = config.exists("orvelle.printer.name")
                                               ? settingTextW(config["orvelle.printer.name"])
                                               : std::wstring();
        host->devmode()->readFrom(devmode, block, coreHelper, settings, privateSize);
        const std::string originalRead = settingOf(settings, "OriginalPaperSize");

        host->createPlugins();
        PTtoProperty(*host).convertPTtoPM(tree, settings);

        if (printBefore == "Original") {
            // The ticket's page size is the original; the caller's ticket keeps it.
            settings["OriginalPaperSize"] = settings["PaperSize"];
            settings["PrintPaperSize"] = "Original";
        } else {
            if (originalRead != originalBefore)
                settings["OriginalPaperSize"] = originalRead;
            settings["PrintPaperSize"] = settings["PaperSize"];
            removeFeature(root.get(), L"psk:PageMediaSize");
            const std::list<Form2> forms = host->getForms();
            if (const Form2* form = userForm(forms, settings))
                settings["CustomPrintPaperSize"] = form->winName;
        }

        logConversion(Conversion::TicketToDevmode, ticket);
        host->devmode()->writeTo(settings, coreHelper, devmode, block, privateSize);
        return S_OK;
    });
}

} // namespace Qvist
