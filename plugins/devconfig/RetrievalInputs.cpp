#include "RetrievalLink.h"

#include "model/UIHost.h"
#include "properties/SettingText.h"

namespace Qvist {

namespace {

// The model features the retrieval reads.
const char* const kReadFeatures[] = {
    "SNMPCommunityName",
    "LocalDiscoveryIP",
    "PasswordEncrypt",
    "XMLCustomisation",
    "EnableCoinController",
    "ModelSelection",
    "Cv3Model",
    "CvNModel",
    "Product",
    "LDAPServerNames",
    "ShipmentCulture",
    "Drawer1_PaperSize",
    "Drawer2_PaperSize",
    "Drawer3_PaperSize",
    "Drawer4_PaperSize",
    "CustomDrawer1_PaperSize",
    "CustomDrawer2_PaperSize",
    "CustomDrawer3_PaperSize",
    "CustomDrawer4_PaperSize",
};

} // namespace

RetrievalInputs RetrievalInputs::take(UIHost& host) {
    RetrievalInputs inputs;
    inputs.config = host.getConfig();
    Model& model = *host.model();
    for (const char* feature : kReadFeatures)
        inputs.modelValues[feature] = settingText(model.getValue(feature));
    const PropertyManager& initial = host.getInitialDevSettings();
    inputs.hasInitialDiscoveryAddress = initial.exists("LocalDiscoveryIP");
    if (inputs.hasInitialDiscoveryAddress)
        inputs.initialDiscoveryAddress = settingText(initial["LocalDiscoveryIP"]);
    return inputs;
}

std::string RetrievalInputs::model(const std::string& feature) const {
    auto it = modelValues.find(feature);
    return it == modelValues.end() ? std::string() : it->second;
}

} // namespace Qvist
