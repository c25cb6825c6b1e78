// The print-ticket provider's two conversions on the demo's printer (two print-ticket plug-ins),
// against what libxml2 needs to parse the plug-ins' two schema fragments and the ticket and to
// write the ticket, measured in the same run and printed as ratios. The parts of a conversion
// are measured beside it: the DEVMODE read into settings and written back, the plug-ins'
// fragment work (settings to ticket tree and back), and the ticket's import and export.
#include "PTProvider.h"
#include "TicketDocument.h"
#include "devmode/KestDevMode.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"
#include "testing/DevmodeBuffers.h"
#include "ticket/PTtoProperty.h"

#include "bench/support/RatioReporter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <msxml2.h>
#include <qvplatform/Bstr.h>
#include <qvplatform/Text.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Qvist;
using QvPlatform::ComRef;

namespace {

constexpr const wchar_t* kPrinter = L"Bench";

std::string sourceText(const std::string& path) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo's printer, its provider and the DEVMODE and tickets the conversions work on.
struct Demo {
    Demo() {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::installDemoPrinter(kPrinter);
        QvTesting::bindProvider(*provider, kPrinter);
        holder = UIHost::acquire(Printer(kPrinter), L"");
        holder->get()->createPlugins();
        publicPart = QvTesting::publicDevmode(kPrinter);
        block.assign(KestBlock::kSize, 0);
        holder->get()->devmode()->defaultPrivate(QvTesting::asBlock(block));
        coreTicket =
            "<psf:PrintTicket "
            "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
            "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:ns0000=\"urn:qvist:printschema:private\" version=\"1\">"
            "<psf:Feature name=\"psk:PageOrientation\"><psf:Option name=\"psk:Portrait\"/></psf:Feature>"
            "</psf:PrintTicket>";
        ticket = textOf(devmodeToTicket().get());
        fragments = {sourceText("programs/demo/rules/paper.schema.xml"),
                     sourceText("programs/demo/rules/finishing.schema.xml")};
    }

    static std::string textOf(IXMLDOMNode* document) {
        QvPlatform::Bstr xml;
        document->get_xml(xml.out());
        return QvPlatform::toUtf8(xml.text());
    }

    ComRef<IXMLDOMDocument2> devmodeToTicket() {
        ComRef<IXMLDOMDocument2> document(QvPlatform::XmlDom::loadDocument(coreTicket));
        DEVMODEW dm = publicPart;
        std::vector<uint8_t> own = block;
        provider->ConvertDevModeToPrintTicket(sizeof dm, &dm, static_cast<ULONG>(own.size()), own.data(),
                                              document.get());
        return document;
    }

    HRESULT ticketToDevmode() {
        ComRef<IXMLDOMDocument2> document(QvPlatform::XmlDom::loadDocument(ticket));
        DEVMODEW dm = publicPart;
        std::vector<uint8_t> own = block;
        return provider->ConvertPrintTicketToDevMode(document.get(), sizeof dm, &dm,
                                                     static_cast<ULONG>(own.size()), own.data());
    }

    PTProvider* provider = new PTProvider();
    SmartPtr<QvistObj> holder;
    DEVMODEW publicPart;
    std::vector<uint8_t> block;
    std::string coreTicket;
    std::string ticket;
    std::vector<std::string> fragments;
};

Demo& demo() {
    static Demo* d = new Demo();
    return *d;
}

void TicketToDevmode(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.ticketToDevmode());
}

void DevmodeToTicket(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.devmodeToTicket().get());
}

// libxml2 parses the two fragments and the ticket and writes the ticket.
void Libxml2Reference(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        for (const std::string& fragment : d.fragments)
            xmlFreeDoc(
                xmlReadMemory(fragment.data(), static_cast<int>(fragment.size()), nullptr, nullptr, 0));
        xmlDocPtr ticket =
            xmlReadMemory(d.ticket.data(), static_cast<int>(d.ticket.size()), nullptr, nullptr, 0);
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemory(ticket, &text, &size);
        benchmark::DoNotOptimize(text);
        xmlFree(text);
        xmlFreeDoc(ticket);
    }
}

// The parts: the DEVMODE read into settings and written back on the host.
void DevmodeReadWrite(benchmark::State& state) {
    Demo& d = demo();
    UIHost& host = *d.holder->get();
    for (auto _ : state) {
        DEVMODEW dm = d.publicPart;
        std::vector<uint8_t> own = d.block;
        PropertyManager settings;
        host.devmode()->readFrom(&dm, QvTesting::asBlock(own), nullptr, settings, own.size());
        host.devmode()->writeTo(settings, nullptr, &dm, QvTesting::asBlock(own), own.size());
        benchmark::DoNotOptimize(dm.dmFields);
    }
}

// The plug-ins' fragments: settings to a ticket tree and that tree back to settings.
void PluginFragments(benchmark::State& state) {
    Demo& d = demo();
    UIHost& host = *d.holder->get();
    DEVMODEW dm = d.publicPart;
    PropertyManager settings;
    host.devmode()->readFrom(&dm, QvTesting::asBlock(d.block), nullptr, settings, d.block.size());
    for (auto _ : state) {
        PTtoProperty bridge(host);
        SmartPtr<Dom::INode> tree = bridge.convertPMtoPT(settings, PTLevelDefault);
        PropertyManager back;
        bridge.convertPTtoPM(tree, back);
        benchmark::DoNotOptimize(tree.get());
    }
}

// The ticket read into a tree and written into a fresh document.
void ImportExport(benchmark::State& state) {
    Demo& d = demo();
    ComRef<IXMLDOMDocument2> source(QvPlatform::XmlDom::loadDocument(d.ticket));
    ComRef<IXMLDOMElement> root;
    source->get_documentElement(root.out());
    for (auto _ : state) {
        SmartPtr<Dom::INode> tree = importTicketNode(root.get());
        ComRef<IXMLDOMDocument2> target(QvPlatform::XmlDom::newDocument());
        ComRef<IXMLDOMElement> exported = exportTicketNode(tree, target.get());
        target->appendChild(exported.get(), nullptr);
        benchmark::DoNotOptimize(exported.get());
    }
}

// The print system's document read from the ticket's text and written again, alone.
void DocumentReadWrite(benchmark::State& state) {
    Demo& d = demo();
    for (auto _ : state) {
        ComRef<IXMLDOMDocument2> document(QvPlatform::XmlDom::loadDocument(d.ticket));
        benchmark::DoNotOptimize(Demo::textOf(document.get()).size());
    }
}

} // namespace

BENCHMARK(TicketToDevmode)->Unit(benchmark::kMicrosecond);
BENCHMARK(DevmodeToTicket)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libxml2Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(DevmodeReadWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PluginFragments)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImportExport)->Unit(benchmark::kMicrosecond);
BENCHMARK(DocumentReadWrite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("ticket to DEVMODE / libxml2 parsing the fragments and the ticket, writing the ticket",
                     "TicketToDevmode", "Libxml2Reference");
        r.printRatio("DEVMODE to ticket / libxml2 parsing the fragments and the ticket, writing the ticket",
                     "DevmodeToTicket", "Libxml2Reference");
        r.printRatio("  DEVMODE read and write / the reference", "DevmodeReadWrite", "Libxml2Reference");
        r.printRatio("  plug-in fragments, settings to tree and back / the reference", "PluginFragments",
                     "Libxml2Reference");
        r.printRatio("  ticket import and export / the reference", "ImportExport", "Libxml2Reference");
        r.printRatio("  document read and written by the stand-in / the reference", "DocumentReadWrite",
                     "Libxml2Reference");
    });
}
