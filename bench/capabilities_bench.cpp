// Print capabilities of 500 media sizes and 50 media types completed by the print-ticket provider
// on the demo's printer, against libxml2 parsing, copying and writing the same document, measured
// in the same run and printed as a ratio.
#include "PTProvider.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"

#include "bench/support/RatioReporter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <msxml2.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <benchmark/benchmark.h>

#include <string>

using namespace Qvist;

namespace {

constexpr const wchar_t* kPrinter = L"Bench";

// Both strings are pasted in without XML escaping, so callers must pass text free of markup
// characters, as the generated names here are.
std::string option(const std::string& name, const std::string& display) {
    return "<psf:Option name=\"" + name +
           "\"><psf:Property name=\"psk:DisplayName\"><psf:Value "
           "xsi:type=\"xsd:string\">" +
           display + "</psf:Value></psf:Property></psf:Option>";
}

// 500 sizes (every 50th one of the driver's table) and 50 types, some of them the driver names.
std::string capabilitiesText() {
    // Each prefix used in the options, including xsd inside the xsi:type value, is declared on
    // this root element; a new prefix in option() needs its declaration here.
    std::string text =
        "<psf:PrintCapabilities "
        "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
        "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:ns0000=\"urn:qvist:printschema:private\" version=\"1\">"
        "<psf:Feature name=\"psk:PageMediaSize\">";
    // Indexes 0, 50, up to 450 give ten options that share the name psk:ISOA4 but differ in
    // display name; the other 490 get private names such as ns0000:Size1.
    for (int i = 0; i < 500; ++i)
        text += option(i % 50 == 0 ? "psk:ISOA4" : "ns0000:Size" + std::to_string(i),
                       "Size " + std::to_string(i));
    text += "</psf:Feature><psf:Feature name=\"psk:PageMediaType\">";
    // Here every tenth index takes the known name, so five options are psk:Plain and 45 are
    // private.
    for (int i = 0; i < 50; ++i)
        text += option(i % 10 == 0 ? "psk:Plain" : "ns0000:Type" + std::to_string(i),
                       "Type " + std::to_string(i));
    return text + "</psf:Feature></psf:PrintCapabilities>";
}

struct Demo {
    Demo() {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::installDemoPrinter(kPrinter);
        // The printer has to be installed under this name before the provider is bound to it. The
        // provider already exists by now, since member initializers run before the constructor
        // body.
        QvTesting::bindProvider(*provider, kPrinter);
        text = capabilitiesText();
    }
    PTProvider* provider = new PTProvider();
    std::string text;
};

// Both benchmarks call this ahead of their timed loops, which keeps the one-time set-up out of the
// figures. The object is never deleted, so nothing is torn down at exit.
Demo& demo() {
    static Demo* d = new Demo();
    return *d;
}

void BM_complete(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        // Loading a new document in each iteration keeps one completion's result from becoming the
        // next one's input; the parsing is therefore part of the measured time.
        QvPlatform::ComRef<IXMLDOMDocument2> caps(QvPlatform::XmlDom::loadDocument(d.text));
        if (d.provider->CompletePrintCapabilities(nullptr, caps.get()) != S_OK)
            state.SkipWithError("the completion failed");
    }
}

void BM_libxml2(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(d.text.data(), static_cast<int>(d.text.size()), "caps.xml", nullptr, 0);
        // The 1 asks for a recursive copy, so the whole tree is duplicated and not just the
        // document node.
        xmlDocPtr copy = xmlCopyDoc(doc, 1);
        xmlChar* out = nullptr;
        int size = 0;
        // libxml2 allocates the output buffer here and leaves it to the caller, hence the xmlFree
        // below.
        xmlDocDumpMemory(copy, &out, &size);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
        xmlFreeDoc(copy);
        xmlFreeDoc(doc);
    }
}

} // namespace

BENCHMARK(BM_complete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libxml2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("capabilities completion / libxml2 parse+copy+write time ratio", "BM_complete",
                     "BM_libxml2");
    });
}
