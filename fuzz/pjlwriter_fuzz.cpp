// The PJL writer with the fuzzer's bytes as a job value, an option name and the job's raw
// metadata (the input split in three). Whatever the bytes, the header keeps its shape: the
// prologue and epilogue as the template gives them, and between them only lines that start
// "@PJL " and end at their own line feed, with no other byte below 0x20.
#include "core/File.h"
#include "pdlsupport/PJLWriter.h"
#include "qvplatform/Paths.h"
#include "services/logger/Logger.h"
#include "services/logger/NullLogger.h"
#include "testing/PlatformRoot.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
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

class Recorder : public OutputStream {
public:
    using OutputStream::write;
    size_t write(const char* data, size_t length) override {
        bytes.append(data, length);
        return length;
    }
    std::string bytes;
};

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
    Services::Logger::setInstance(SmartPtr<Services::Logger>());
    return 0;
}
