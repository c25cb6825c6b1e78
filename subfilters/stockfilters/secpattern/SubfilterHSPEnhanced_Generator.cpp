// The enhanced pattern's generator: the model class the driver's table gives the job, and the
// run of the generator with the job's tracking data and page size on its command line.
#include "secpattern/SubfilterHSPEnhanced.h"

#include "assistant/AssistantExchange.h"
#include "redirect/JobOutput.h"

#include "core/File.h"
#include "core/TextConv.h"

#include <windows.h>

#include <algorithm>
#include <vector>

using namespace Qvist;

namespace {

std::string textOf(const Property& property) {
    return static_cast<std::string>(property);
}

// The model lists of the driver's model table that the class table reads.
const std::vector<std::string> kMervaleFirst = {"MV-6100", "MV-6200"};
const std::vector<std::string> kMervaleSecond = {"MV-7100", "MV-7200"};
const std::vector<std::string> kMervaleThird = {"MV-3100", "MV-3200"};

bool listed(const std::vector<std::string>& models, const std::string& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

} // namespace

int SubfilterHSPEnhanced::enhancedModelClass() const {
    if (!getJob()->hasProperty("ModelSelection", true))
        return 1;
    const std::string family = textOf(getJob("ModelSelection"));
    const std::string model = textOf(getJob("ModelNumber"));
    const std::string cvn = textOf(getJob("cVNModel")), cvn2 = textOf(getJob("cVNModel2"));
    if (family == "EX-VQ")
        return 0;
    if (family == "Corlis")
        return cvn2 == "False" ? 5 : 8;
    if (family == "EX-TOLV")
        return 1;
    if (family == "Mervale") {
        if (listed(kMervaleFirst, model))
            return 3;
        if (listed(kMervaleSecond, model))
            return 6;
        if (cvn == "True" && cvn2 == "False")
            return 4;
        if (cvn == "True" && cvn2 == "True")
            return 7;
        if (listed(kMervaleThird, model))
            return 2;
        return 1;
    }
    if (family == "Lomaris")
        return 9;
    return 1;
}

std::wstring SubfilterHSPEnhanced::driverFile(const std::wstring& name) const {
    const File folder(std::wstring(getJob("orvelle.driver.path")));
    return folder.join(std::wstring(getJob("orvelle.ui.archive.prefix")) + name);
}

void SubfilterHSPEnhanced::runEnhancedPatternGenerator() {
    const bool landscape = textOf(getJob("Orientation")) == "Landscape";
    thickDensity = textOf(getJob("EnhancedHSPDensity")) == "Thick" ? 1 : 0;
    const std::wstring library = driverFile(L"tallowmark.dll");
    if (!File::exists(library) || !File::exists(driverFile(L"effect.dll")))
        return;
    if (!modelClassKnown) {
        modelClass = enhancedModelClass();
        modelClassKnown = true;
    }
    if (dataFilePath.empty()) {
        // A name of the job's own, so no other job's pattern is ever read for it.
        const std::wstring folder(getJob("orvelle.user.path"));
        if (!Stock::isAbsolutePath(folder)) {
            Stock::warn(*this, "the user's folder is not set; the enhanced pattern is left out");
            return;
        }
        dataFilePath = File(folder).join(L"tlwdata" + std::to_wstring(Stock::freshNumber()) + L".bin");
    }
    if (trackingData.empty() && getJob()->hasProperty("EnhancedHSPTrackingData", true))
        trackingData = textOf(getJob("EnhancedHSPTrackingData"));
    jobName = textOf(getJob("JobName"));
    if (!serialNumberRead) {
        serialNumber = textOf(getJob("MFPSerialNo"));
        serialNumberRead = true;
    }
    DeleteFileW(dataFilePath.c_str());

    Stock::AssistantRun run;
    run.folder = std::wstring(getJob("orvelle.driver.path"));
    run.program = std::wstring(getJob("orvelle.ui.archive.prefix")) + L"lurvex.exe";
    run.arguments = {library,
                     L"/m=" + std::to_wstring(modelClass),
                     L"/d=" + std::to_wstring(thickDensity),
                     L"/s=" + widen(trackingData),
                     L"/p=" + dataFilePath,
                     L"/n=" + widen(serialNumber),
                     L"/j=" + widen(jobName),
                     L"/w=" + std::to_wstring(at600(lastPageWidth)),
                     L"/h=" + std::to_wstring(at600(lastPageHeight)),
                     L"/o=" + std::wstring(landscape ? L"1" : L"0")};
    run.waitMilliseconds = kGeneratorWaitMs;
    run.hidden = false;
    run.workingFolder = run.folder;
    run.lineEnd = L"  ";
    std::string failure;
    if (!Stock::runAssistant(run, failure))
        Stock::warn(*this, "the enhanced pattern's generator: " + failure);
}
