#include "basic/BasicPlugin.h"

#include "properties/SettingText.h"

using namespace Qvist;

namespace {

// A private job still waiting for its password.
bool privatePasswordMissing(Model& model) {
    return settingIs(model.getValue("PrintJob"), "Private") &&
           settingText(model.getValue("PrivatePrintPassword")).empty();
}

} // namespace

bool BasicPlugin::rootlessActivation() {
    return privatePasswordMissing(*uiHost().model());
}

void BasicPlugin::onPrintTime(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    SmartPtr<Model> model = host.model();
    if (static_cast<bool>(model->getValue("CancelJob")))
        return;
    leftBox->setup(host, gui, "");
    if (leftBox->showCommonLeftBxSubDlgs()) {
        // Stored as the text the sub-dialogs store, which configureUI compares with: a cancelled
        // job is not prompted again.
        model->toPropManager()["CancelJob"] = "True";
        return;
    }
    if (privatePasswordMissing(*model))
        leftBox->showPrivatePrint(host, gui);
}
