// The choice of a template just before a job prints, and what follows the dialog whichever way it
// closed: cover and interleave sheets take their drawers' paper, a template's "Orientation" goes,
// and custom paper sizes the printer does not offer within the model's limits are undone.
#include "OneTouchPlugin.h"

#include "CustomPaperSizeLimits.h"
#include "DlgOneTouchPrint.h"
#include "OneTouchProfileValidator.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/ProfileUtils.h"
#include "pdlsupport/JobSettingQueries.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/ModalDialog.h"
#include "ui/components/dialogs/SubDialog.h"

#include <algorithm>
#include <vector>

namespace Qvist {
namespace {

// Whether the custom size is one of the forms: by name, or any form when none is named.
bool isOffered(const std::wstring& name, const std::vector<Form>& forms) {
    if (name.empty())
        return !forms.empty();
    return std::any_of(forms.begin(), forms.end(), [&](const Form& form) { return form.name == name; });
}

} // namespace

void OneTouchPlugin::onPrePrintGuiBuilt(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    SmartPtr<Model> model = host.model();
    if (static_cast<bool>(model->getValue("CancelJob")))
        return;
    const std::wstring original = settingTextW(model->getValue("OriginalPaperSize"));
    const std::wstring print = settingTextW(model->getValue("PrintPaperSize"));
    const std::wstring customOriginal = settingTextW(model->getValue("CustomOriginalPaperSize"));
    const std::wstring customPrint = settingTextW(model->getValue("CustomPrintPaperSize"));
    {
        SmartPtr<DlgOneTouchPrint> dialog(new DlgOneTouchPrint(host, gui, SmartPtr<OneTouchPlugin>(this)));
        dialog->show();
    }
    PropertyManager& values = model->toPropManager();
    if (modelText("templateProfileClicked") == "True")
        values.remove("Orientation");
    copyDrawerPaper("InterleavePaperSource", "InterleavePaperType", "InterleavePaperSize");
    copyDrawerPaper("FrontCoverPaperSource", "FrontCoverPaperType", "FrontCoverPaperSize");
    copyDrawerPaper("BackCoverPaperSource", "BackCoverPaperType", "BackCoverPaperSize");

    if (modelText("OriginalPaperSize") != "Custom" && modelText("PrintPaperSize") != "Custom")
        return;
    std::vector<Form> forms =
        getCustomForms(Printer(settingTextW(getHost().getConfig()["orvelle.printer.name"])));
    CustomPaperSizeLimits(modelText("ModelSelection"), modelText("MervaleModel")).filterForms(forms);
    const bool originalOffered = isOffered(settingTextW(model->getValue("CustomOriginalPaperSize")), forms);
    const bool printOffered = isOffered(settingTextW(model->getValue("CustomPrintPaperSize")), forms);
    auto restore = [&](const char* size, const std::wstring& saved, const char* custom,
                       const std::wstring& savedCustom) {
        runTransition({{size, PropertyValue(saved)}});
        if (saved == L"Custom")
            runTransition({{custom, PropertyValue(savedCustom)}});
    };
    if (!originalOffered)
        restore("OriginalPaperSize", original, "CustomOriginalPaperSize", customOriginal);
    if (!printOffered)
        restore("PrintPaperSize", print, "CustomPrintPaperSize", customPrint);
}

void OneTouchPlugin::copyDrawerPaper(const char* sourceName, const char* typeName, const char* sizeName) {
    PropertyManager& values = uiHost().model()->toPropManager();
    const std::string drawer = settingText(values[sourceName]);
    if (drawer.empty())
        return;
    std::string drawerSize, drawerType;
    getDrawerSettingsNameByDrawer(drawer, drawerSize, drawerType);
    if (drawerType == "Manual_PaperType")
        drawerType = "Bypass_PaperType";
    values[typeName] = Property(values[drawerType]);
    values[sizeName] = Property(values[drawerSize]);
}

void OneTouchPlugin::onPrintTemplateButtonClicked(EventArg<XUL::Button> arg) {
    trace("onPrintTemplateButtonClicked");
    const std::string key = narrow(arg.getSender().getId());
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    std::string file =
        assigned.exists(key) && assigned[key].exists("XMLFILE") ? settingText(assigned[key]["XMLFILE"]) : "";
    if (file == " ")
        file.clear();
    if (file.empty() || file == "None")
        return;
    {
        OneTouchProfileValidator validator(uiHost());
        ProfileUtils(uiHost()).loadProfile(file);
        runTransition({{"SubDialogOpened", PropertyValue("false")},
                       {"PrivatePrintPassword", PropertyValue(std::string())},
                       {"stowageBoxPassword", PropertyValue(std::string())},
                       {"SchedulePrintDateTime", PropertyValue(0)}});
        runTransition({{"templateProfileClicked", PropertyValue("True")}});
        runTransition({{"ChkNumberOfCopies", PropertyValue("True")}});
        if (modelText("ChkNumberOfCopiestemp") == "True")
            runTransition({{"templateNumberOfCopies",
                            PropertyValue(uiHost().model()->toPropManager()["templateNumberOfCopiestemp"])}});
        else
            runTransition({{"templateNumberOfCopies", uiHost().model()->getValue("NumberOfCopies")}});
    }
    SmartPtr<XUL::GUI> dialog =
        gui ? gui->findSubDialog(L"chrome://onetouch/content/dlg_onetouchprint.xul") : nullptr;
    if (SmartPtr<XUL::SubDialog> root =
            dialog ? SmartPtr<XUL::SubDialog>(dynamic_cast<XUL::SubDialog*>(dialog->getRoot().get()))
                   : nullptr)
        root->close();
}

} // namespace Qvist
