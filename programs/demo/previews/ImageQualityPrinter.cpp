#include "ImageQualityPrinter.h"

#include <qvplatform/Paths.h>

#include <filesystem>
#include <utility>

void addImageQualityPrinter(const DemoPrinter& printer, const char* modelPackage,
                            const std::string& programs) {
    addBasePackagePrinter(printer, programs);
    const std::string folder = QvPlatform::Paths::toHost(printer.folder);
    for (const auto& [from, name] :
         {std::pair{programs + "/packages/imagequality.zip", "Qd6uimagequality.zip"},
          {programs + "/samples/" + modelPackage, "Qd6umodel.zip"}})
        std::filesystem::copy_file(from, folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}
