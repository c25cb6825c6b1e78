#include "ImageQualityPlugin.h"

#include "core/Printer.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"
#include "services/PrinterDataIO.h"
#include "services/logger/Trace.h"

using namespace Qvist;

ImageQualityPlugin::ImageQualityPlugin(Host& host, const std::string& name, PropertyManager& settings,
                                       SmartPtr<Services::Library> library)
    : DrvUIPlugin(host, name, settings, library), PTPlugin(host) {}

ImageQualityPlugin::~ImageQualityPlugin() {
    mirrorProfileFile();
    // The tab's list outlives the plug-in in the host's GUI, and this library with it may be
    // unloaded first: the list is left with a model of the toolkit's own.
    if (profileList && profileList->getData() == listData)
        profileList->setData(nullptr);
}

void ImageQualityPlugin::mirrorProfileFile() {
    try {
        const PropertyManager& config = getHost().getConfig();
        if (!config.exists("PostPrintDefaultEvent") || !settingIs(config["PostPrintDefaultEvent"], "True"))
            return;
        const File working = settingsFolder / L"imagequality.xml";
        if (!working.exists())
            return;
        SmartPtr<BackingStore> bytes = Services::FileBackingStoreIO(working, false).read();
        Services::PrinterDataIO(Printer(settingTextW(config["orvelle.printer.name"])), printerDataValueName())
            .write(bytes, true);
    }
    // A user without the right to change the printer's data closes the sheet all the same.
    QV_CATCH_AND_LOG()
}
