// The PJL writer with its lookups, getters and section writers in reach of the tests, and the
// loading of templates given as text.
#pragma once
#include "pdlsupport/PJLWriter.h"

#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "qvplatform/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace DrvTesting {

// The using declarations make members of PJLWriter public without wrapping them, so a test runs
// the writer's own code. Each one covers all overloads of its name and needs a member that derived
// classes can reach, so a private one cannot be listed. A further getter or section writer needs
// its line here before a test can call it.
class OpenPJLWriter : public Qvist::PJLWriter {
public:
    using PJLWriter::convertStringByCodePage;
    using PJLWriter::filterControlCodes;
    using PJLWriter::findInXML;
    using PJLWriter::findInXMLSubElem;
    using PJLWriter::writeAdditionalFeatures;
    using PJLWriter::writeLine;
    using PJLWriter::writeValue;

    using PJLWriter::getAlternate;
    using PJLWriter::getAlternateForWriter;
    using PJLWriter::getCollate;
    using PJLWriter::getCollateForWriter;
    using PJLWriter::getDocumentType;
    using PJLWriter::getDuplex;
    using PJLWriter::getHolePunch;
    using PJLWriter::getMediaType;
    using PJLWriter::getOrientation;
    using PJLWriter::getOrientationForFinishing;
    using PJLWriter::getOrientationInt;
    using PJLWriter::getOutputBin;
    using PJLWriter::getPageCopies;
    using PJLWriter::getQuotedJobName;
    using PJLWriter::getRedSeal;
    using PJLWriter::getRenderMode;
    using PJLWriter::getResolution;
    using PJLWriter::getRotate180ForA3LD;
    using PJLWriter::getScheduleTime;
    using PJLWriter::getScreenType;
    using PJLWriter::getSheetOrientation;
    using PJLWriter::getSheetOrientationForFinishing;
    using PJLWriter::getSmoothing;
    using PJLWriter::getStapling;
    using PJLWriter::getThinLineLimit;
    using PJLWriter::getTonerSave;
    using PJLWriter::getUserName;
    using PJLWriter::getWhitePaper;
    using PJLWriter::getXYResolution;

    using PJLWriter::capColourBalanceValue;
    using PJLWriter::getPureBlackAndGray;
    using PJLWriter::writeColourBalance;
    using PJLWriter::writeColourOptions;
    using PJLWriter::writeFinishingOptions;
    using PJLWriter::writePrintMode;
    using PJLWriter::writeUserInfo;

    using PJLWriter::JobOptions;
    using PJLWriter::writePaperAndImageOptions;
    using PJLWriter::writePrintModeCVX;
    using PJLWriter::writeTABInfo;

    using PJLWriter::writeBoxInfo;
    using PJLWriter::writeDepartmentCode;
    using PJLWriter::writeDeviceOptions;
    using PJLWriter::writeFax;
    using PJLWriter::writeHSP;
    using PJLWriter::writeIdentityOptions;
    using PJLWriter::writeJobOptions;
    using PJLWriter::writeLDAP;
    using PJLWriter::writePrivatePrint;
    using PJLWriter::writeProjectCode;

    // Reads the base's own container, so a test can see how many templates the writer holds after
    // loading.
    size_t templateCount() const { return templates.size(); }
    // Writes the base's field directly, so a test can choose the value without running a job.
    void setDriverTech(const std::string& tech) { driverTech = tech; }
};

// Writes each text as a template file of the platform root ("C:\\template<n>.xml", n counting
// from 1 in each test's fresh root) and loads them, in order.
inline void loadTemplates(OpenPJLWriter& writer, const std::vector<std::string>& texts) {
    // Restarts at 0 in each call, and the loop below skips names already taken. After a call with
    // two texts, a later call with one tries template1 and template2, finds both and writes
    // template3.
    int n = 0;
    for (const std::string& text : texts) {
        std::wstring path;
        do
            path = L"C:\\template" + std::to_wstring(++n) + L".xml";
        while (std::filesystem::exists(QvPlatform::Paths::toHost(path)));
        QvTesting::writeFile(QvPlatform::Paths::toHost(path), text);
        writer.setXML(Qvist::File(path));
    }
}

// A template of the test data folder, as text.
inline std::string testTemplate(const std::string& name) {
    // Read from the source tree, not from the platform root. The text reaches the writer only once
    // loadTemplates has written it there as a file.
    return QvTesting::readFile(QvTesting::sourceDir() + "/driversdk/drvservices/tests/pdlsupport/data/" +
                               name);
}

} // namespace DrvTesting
