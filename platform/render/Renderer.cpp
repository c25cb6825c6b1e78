#include "Renderer.h"

#include "FixedPageReader.h"
#include "PageModelXml.h"
#include "PartResources.h"
#include "PrinterOutputStream.h"
#include "XpsPackage.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "properties/PropertyValue.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace QvRender {

using namespace Qvist;

namespace {

// Page-model files larger than this are refused before they are read.
constexpr uintmax_t kMaxInputBytes = 512ull << 20;
constexpr unsigned kJobType = 14;
constexpr double kDefaultResolution = 600;

Exception failure(const std::string& message) {
    return Exception("qvrender", message);
}

double resolutionOf(const RenderOptions& options);

// Receives the nodes as they are read: the job node opens the job and builds the pipeline.
class JobIntake {
public:
    JobIntake(const RenderOptions& options, const Printer& printer, SmartPtr<OutputStream> stream)
        : options_(options), printer_(printer), stream_(std::move(stream)),
          controller_(new Controller(options.threaded)) {}
    ~JobIntake() {
        try {
            controller_->clearPipeline();
        } catch (...) {
            // the job has failed already
        }
    }

    void start(SmartPtr<Dom::INode> node) {
        ++depth_;
        if (!opened_) {
            openJob(node);
            return;
        }
        controller_->startNode(node);
    }
    void end() {
        // Closing the job gives several caches at once from the filters' job-end markers, which
        // ends threading too; what counts is whether the pages still went to the writer thread.
        if (--depth_ == 0)
            threadedToTheJobEnd_ = controller_->isThreaded();
        controller_->endNode();
    }
    // After the whole input: the pipeline is let go (its writer thread has ended with the job).
    void finish(RenderResult& result) {
        if (!opened_)
            throw failure("the input holds no job");
        result.writerThreadStopped = options_.threaded && !threadedToTheJobEnd_;
        controller_->clearPipeline();
    }

private:
    void openJob(const SmartPtr<Dom::INode>& node) {
        SmartPtr<Dom::JobNode> job(dynamic_cast<Dom::JobNode*>(node.get()));
        if (!job || node->getType() != kJobType)
            throw failure("the input's root is \"" + node->getName() + "\", not \"Job\"");
        opened_ = true;
        for (const auto& [name, value] : options_.properties)
            job->setProperty(name, PropertyValue(value), false);
        // The resolution the pages come at, for the job-setting queries of the filters.
        for (const char* axis : {"XResolution", "YResolution"})
            if (!given(axis))
                job->setProperty(
                    axis, PropertyValue(std::to_string(static_cast<int>(resolutionOf(options_)))), false);
        job->setProperty("orvelle.driver.prefix", PropertyValue(printer_.getDriverPrefix()), false);
        controller_->startNode(node);

        std::vector<SmartPtr<SubfilterCore>> filters;
        controller_->loadSubfilters(File(printer_.getDriverPath()).path(), filters);
        SubfilterSorter_DriverCustom sorter; // the driver order, one sorter per pipeline
        for (const SmartPtr<SubfilterCore>& filter : filters)
            filter->configureSorter(controller_, &sorter);
        controller_->createFilterPipelineV2(filters, &sorter);
        const std::wstring writer = writerLibrary();
        controller_->registerWriterFilter(writer, stream_);
        if (controller_->getWriterFilters().empty())
            throw failure("no writer filter from \"" + narrow(writer) + "\"");
    }

    bool given(const std::string& setting) const {
        for (const auto& property : options_.properties)
            if (property.first == setting)
                return true;
        return false;
    }

    // The driver's own writer library when its folder holds one, else the given one.
    std::wstring writerLibrary() const {
        const File own = File(printer_.getDriverPath()).path() / L"qvpagemodel.dll";
        return own.exists() ? std::wstring(own) : options_.writerLibrary;
    }

    const RenderOptions& options_;
    const Printer& printer_;
    SmartPtr<OutputStream> stream_;
    SmartPtr<Controller> controller_;
    bool opened_ = false;
    size_t depth_ = 0;
    bool threadedToTheJobEnd_ = true;
};

// The job's resolution: the digits of its "Resolution" property ("600", "_1200dpi").
double resolutionOf(const RenderOptions& options) {
    for (const auto& [name, value] : options.properties) {
        if (name != "Resolution")
            continue;
        std::string digits;
        for (char c : value)
            if (c >= '0' && c <= '9' && digits.size() < 6)
                digits += c;
        if (!digits.empty() && std::stoi(digits) > 0)
            return std::stoi(digits);
    }
    return kDefaultResolution;
}

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

void readPackage(const RenderOptions& options, XpsPackage& package, JobIntake& intake, RenderResult& result) {
    const double resolution = resolutionOf(options);
    // Each image and font part is made once for the job and shared by its pages.
    PartResources resources([&](const std::string& part) -> std::optional<std::string> {
        if (!package.holds(part))
            return std::nullopt;
        return package.part(part);
    });
    const FixedPageReader::PartResolver parts = [&](const std::string& attribute, const std::string& part,
                                                    std::string& why) {
        return resources.resourceFor(attribute, part, why);
    };
    intake.start(make("Job"));
    for (const std::vector<std::string>& pages : package.documents()) {
        intake.start(make("Document"));
        for (const std::string& page : pages) {
            FixedPageReader reader([&](SmartPtr<Dom::INode> node) { intake.start(node); },
                                   [&] { intake.end(); }, page, resolution, 1000000, parts);
            reader.read(package.part(page));
            for (const std::string& markup : reader.unread())
                result.unread.push_back(page + ": " + markup);
        }
        intake.end();
    }
    intake.end();
}

} // namespace

RenderResult renderJob(const RenderOptions& options) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(options.input, error);
    if (error)
        throw failure("cannot read \"" + options.input + "\"");
    if (size > kMaxInputBytes)
        throw failure("\"" + options.input + "\" is larger than " + std::to_string(kMaxInputBytes) +
                      " bytes");
    std::ifstream in(options.input, std::ios::binary);
    if (!in)
        throw failure("cannot read \"" + options.input + "\"");
    char magic[2] = {};
    in.read(magic, 2);
    const bool package = magic[0] == 'P' && magic[1] == 'K';
    in.clear();
    in.seekg(0);

    // The package's structure and the bytes of its pages are checked before a job is made.
    std::optional<XpsPackage> xps;
    if (package)
        xps.emplace(options.input);
    Printer printer(options.printer);
    if (printer.getDriverName().empty())
        throw failure("no printer \"" + narrow(options.printer) + "\"");
    SmartPtr<PrinterOutputStream> stream(new PrinterOutputStream(printer, File(widen(options.input)).name()));
    RenderResult result;
    {
        JobIntake intake(options, printer, SmartPtr<OutputStream>(stream.get()));
        if (package) {
            readPackage(options, *xps, intake, result);
        } else {
            PageModelReader reader([&](SmartPtr<Dom::INode> node) { intake.start(node); },
                                   [&] { intake.end(); });
            reader.read(in);
        }
        intake.finish(result);
    }
    stream->close();
    result.job = stream->jobId();
    return result;
}

} // namespace QvRender
