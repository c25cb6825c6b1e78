// The PJL writer with the fuzzer's bytes as a job value, an option name and the job's raw
// metadata (the input split in three), and then as the values of every setting the whole header
// reads, written through the driver's full test template. Whatever the bytes, the header keeps
// its shape: the prologue and epilogue as the template gives them, and between them only lines
// that start "@PJL " and end at their own line feed, with no other byte below 0x20 (no ESC
// but the template's).
#include "core/File.h"
#include "pdlsupport/PJLWriter.h"
#include "qvplatform/Paths.h"
#include "services/logger/Logger.h"
#include "services/logger/NullLogger.h"
#include "testing/PlatformRoot.h"
#include "tests/support/RecordingStream.h"
#include "dom/DocumentNode.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace Qvist;

const char* const kTemplate = R"(<JobControl>
  <BeginSession>\x1B%-12345X@PJL JOB\n</BeginSession>
  <EndSession>@PJL EOJ\n\x1B%-12345X</EndSession>
  <Entry name="JobName"><Default>SET JOBNAME=</Default></Entry>
  <Entry name="Mode"><A name="A">SET MODE=A</A><B name="B">SET MODE=B</B><Default>SET MODEX=</Default></Entry>
  <Entry name="Mode"><Default>SET SECOND=</Default></Entry>
</JobControl>)";

class Writer : public PJLWriter {
public:
    using PJLWriter::findInXML;
    using PJLWriter::writeAdditionalFeatures;
    using PJLWriter::writeLine;
};

using Recorder = DrvTesting::RecordingStream;

void require(bool condition) {
    if (!condition)
        std::abort();
}

// Every line of `text` is a PJL line with no control byte but its line feed.
void requirePJLLines(std::string_view text) {
    require(text.empty() || text.back() == '\n');
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        require(line.substr(0, 5) == "@PJL ");
        for (char c : line)
            require(static_cast<unsigned char>(c) >= 0x20);
        start = end + 1;
    }
}

// The template, written once into a platform root of the run's own.
const File& templateFile() {
    static QvTesting::PlatformRoot root;
    static File file = [] {
        std::wstring path = L"C:\\pjl.xml";
        std::ofstream(QvPlatform::Paths::toHost(path), std::ios::binary) << kTemplate;
        return File(path);
    }();
    return file;
}

// Every setting the header's writers read.
const char* const kJobSettings[] = {
    "AdvancedProfile",
    "AlternativePrinterExist",
    "AppName",
    "AuthenticationCertification",
    "AuthenticationDomainName",
    "AutoDuplexingUnit",
    "AutoTrapping",
    "AutoTrappingSetForCvNModel",
    "BackgroundAdjustment",
    "BlackOverPrint",
    "BlackText",
    "Brightness",
    "ChkNumberOfCopies",
    "CmykSrcProfile",
    "Color",
    "ColorRenderMode",
    "ColourBalanceDetail",
    "Contrast",
    "CopyHandling",
    "CustRgbSrcProfile",
    "Cv3Model",
    "CvNModel",
    "CyanText",
    "DepartmentCode",
    "Destination",
    "DestinationProfile",
    "DeviceColourOnly",
    "DistinguishThinLines",
    "DistinguishThinLinesSetForEcoIstrel",
    "DoAlternativePrinting",
    "DuplexAdjustment",
    "EnableDuplexAdjustmentSupport",
    "EncryptionEnabled",
    "ExtendCharsforPassword",
    "ExtendPrintArea",
    "FinisherModel",
    "Folding",
    "GalwynModel",
    "Halftone",
    "HolePunch",
    "HspOn",
    "IDPrintEnable",
    "IDPrintFont",
    "IDPrintFontColour",
    "IDPrintFontSize",
    "IDPrintPosition",
    "ImageQualityType",
    "Insert",
    "InsertTabPaper",
    "InsertTabPaperExtension",
    "InsertTabPaperManufacturer",
    "InsertTabPaperShift",
    "InsertTabPaperSource",
    "InsertTabPaperUsed",
    "InserterPaperInverted",
    "JobCharCode",
    "JobCharcode",
    "JobEndPjl",
    "JobEndPjlFirstPageSize",
    "JobEndPjlPageCount",
    "JobName",
    "JobOrientation",
    "JobRetentionPeriod",
    "JobSC",
    "JobStartTime",
    "LDAP",
    "MaxJobNameLength",
    "MervaleModel",
    "ModelNumber",
    "ModelSelection",
    "MultiPrintJobStowage",
    "MultiPrintJobType",
    "NickName",
    "NoPrintBlankPages",
    "NumberOfCopies",
    "NupCounter",
    "Orientation",
    "OverwriteUserLoginWithNickname",
    "PaperSize",
    "PaperSource",
    "PaperType",
    "PostscriptOverPrint",
    "PrintJob",
    "PrinterDarkness",
    "PrinterDarknessOn",
    "PrivatePrintPassword",
    "ProjectCode",
    "PureBlack",
    "PureGray",
    "RedSealMode",
    "RedSealModeSupport",
    "RenderingIntent",
    "Resolution",
    "RgbSrcProfile",
    "Rotate180ForA3LD",
    "Saturation",
    "SchedulePrintDate",
    "SchedulePrintDateTime",
    "SchedulePrintTime",
    "Sharpness",
    "SharpnessOn",
    "SheetOrientation",
    "Smoothing",
    "Staple",
    "SubmissionLocation",
    "SubmissionLocationID",
    "TabPaperExtension",
    "TabPaperManufacturer",
    "TabPaperShift",
    "TabPaperSource",
    "TandemPrintOn",
    "TonerMode",
    "TonerSave",
    "UseUserAuthentication",
    "UserAuthenticationPwd",
    "UserAuthenticationType",
    "UserName",
    "WQZ_PJL_Metadata",
    "_2SidePrinting",
    "ePTKWJobComment",
    "orvelle.alternative.enable",
    "orvelle.driver.JobRetentionSupport",
    "orvelle.driver.tech",
    "orvelle.driver.version",
    "orvelle.pdc.version",
    "orvelle.supportss.enable",
    "orvelle.ui.product.prefix",
    "solutions.fax.deptcode",
    "solutions.fax.enabled",
    "solutions.fax.recipients",
    "solutions.fax.resolution",
    "stowageBoxFolder",
    "stowageBoxName",
    "stowageBoxNumber",
    "stowageBoxPassword",
    "stowageBoxPrint",
    "templateNumberOfCopies",
    "templateProfileClicked",
};

// The settings in turn, each taking a length byte (below 64) and that many bytes of the input.
void fillJob(Dom::JobNode& job, std::string_view input) {
    size_t at = 0;
    for (size_t i = 0; at < input.size(); i = (i + 1) % std::size(kJobSettings)) {
        const size_t length = static_cast<unsigned char>(input[at++]) % 64;
        job.setProperty(kJobSettings[i], std::string(input.substr(at, length)), false);
        at += length;
    }
}

constexpr std::string_view kExit = "\x1B%-12345X";

// The driver's full test template, copied into the run's platform root.
const File& fullTemplateFile() {
    static File file = [] {
        templateFile(); // the platform root
        const std::filesystem::path source = std::filesystem::path(QV_SOURCE_DIR) /
                                             "driversdk/drvservices/tests/pdlsupport/data/pjl_entries.xml";
        std::wstring path = L"C:\\jobs.xml";
        std::filesystem::copy_file(source, QvPlatform::Paths::toHost(path),
                                   std::filesystem::copy_options::overwrite_existing);
        return File(path);
    }();
    return file;
}

// A whole header and footer for a job of these settings, through a controller with the job's
// document open, in the PDL the input's size picks.
void wholeJob(std::string_view input) {
    SmartPtr<Writer> writer(new Writer);
    writer->setXML(fullTemplateFile());
    writer->setDrvType(static_cast<int>(input.size() % 5));
    SmartPtr<Dom::JobNode> job(Dom::NodeFactory::getInstance()->createNodeInstance("Job"));
    fillJob(*job, input);
    SmartPtr<Controller> controller(new Controller);
    controller->startNode(SmartPtr<Dom::INode>(job.get()));
    controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance(Dom::DocumentNode::cTypeName));

    SmartPtr<Recorder> out(new Recorder);
    require(writer->writeHeader(out));
    require(out->bytes == std::string(kExit) + "@PJL JOB\n");
    out->bytes.clear();
    require(writer->writePJLData(out, controller, nullptr));
    requirePJLLines(out->bytes);
    out->bytes.clear();
    controller->endNode();
    controller->endNode();

    require(writer->writeFooterAndJobEndPJL(out, nullptr));
    const std::string_view footer = out->bytes;
    const std::string end = "@PJL EOJ\n" + std::string(kExit);
    require(footer.size() >= kExit.size() + end.size() && footer.substr(0, kExit.size()) == kExit &&
            footer.substr(footer.size() - end.size()) == end);
    requirePJLLines(footer.substr(kExit.size(), footer.size() - kExit.size() - end.size()));
    controller->clearPipeline();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string value = input.substr(0, size / 3);
    const std::string option = input.substr(size / 3, size / 3);
    const std::string metadata = input.substr(2 * (size / 3));

    SmartPtr<Writer> writer(new Writer);
    writer->setXML(templateFile());
    SmartPtr<Recorder> out(new Recorder);

    require(writer->writeHeader(out));
    require(out->bytes == "\x1B%-12345X@PJL JOB\n");
    out->bytes.clear();

    writer->writeLine(out, writer->findInXML("JobName", PJLValue::quoted(value)));
    writer->writeLine(out, writer->findInXML("JobName", value));
    writer->writeLine(out, writer->findInXML("Mode", option, value));
    writer->writeLine(out, writer->findInXML(value, option, value));
    SmartPtr<Dom::JobNode> job(Dom::NodeFactory::getInstance()->createNodeInstance("Job"));
    job->setProperty("WQZ_PJL_Metadata", metadata, false);
    writer->writeAdditionalFeatures(out, job);
    requirePJLLines(out->bytes);
    out->bytes.clear();

    require(writer->writeFooter(out));
    require(out->bytes == "@PJL EOJ\n\x1B%-12345X");

    wholeJob(input);
    Services::Logger::setInstance(SmartPtr<Services::Logger>());
    return 0;
}
