// Device capabilities that refresh the device settings: DC_DUPLEX through the driver UI object,
// each call a quick-road refresh of the printer's stored copy, against the same work done
// directly (zlib inflating the stored copy, expat parsing it, and the same settings transition
// run on the host), measured in the same run and printed as a ratio.
#include "PrinterUI.h"

#include "core/BackingStore.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/PrinterDataIO.h"

#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"

#include <winspool.h>

#include <benchmark/benchmark.h>
#include <expat.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = QvBench::kDemoPrinter;
const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";
// The stored copy's header before its zlib stream.
constexpr size_t kHeaderSize = 8;

// The demo's printer with a stored copy of device settings of the size a device's answers give
// (drawers, options, a few hundred device values), made once.
void makePrinter() {
    static bool made = false;
    if (made)
        return;
    made = true;
    QvBench::makeDemoPackagePrinter();
    PropertyManager settings;
    settings["AutoDuplexingUnit"] = "True";
    settings["Drawers"] = "Drawer1_2_LCF";
    settings["ModelNumber"] = "Corlis 2540";
    for (int i = 0; i < 300; ++i)
        settings["DeviceValue" + std::to_string(i)] = "value " + std::to_string(i * 7919);
    Services::PrinterDataIO(Printer(kPrinter), kStored).write(settings.save(), true);
}

std::vector<uint8_t> storedBytes() {
    DWORD type = 0, needed = 0;
    PrinterRegistry::getPrinterData(Printer(kPrinter), kStored, &type, nullptr, 0, &needed);
    std::vector<uint8_t> bytes(needed);
    PrinterRegistry::getPrinterData(Printer(kPrinter), kStored, &type, bytes.data(), needed, &needed);
    return bytes;
}

// Counts the elements, so that the parse is not optimised away.
void XMLCALL countElement(void* data, const XML_Char*, const XML_Char**) {
    ++*static_cast<size_t*>(data);
}

void DcDuplex(benchmark::State& state) {
    makePrinter();
    Printer printer(kPrinter);
    SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
    auto* ui = new PrinterUI();
    for (auto _ : state) {
        DWORD result = 0;
        ui->DeviceCapabilitiesW(nullptr, printer.getHandle(), nullptr, DC_DUPLEX, nullptr, nullptr, nullptr,
                                0, &result);
        benchmark::DoNotOptimize(result);
    }
    ui->Release();
}

// The same stored copy inflated and parsed, and the same transition run on the same host.
void InflateParseTransition(benchmark::State& state) {
    makePrinter();
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"");
    UIHost& host = *holder->get();
    const std::vector<uint8_t> stored = storedBytes();
    uint32_t capacity = 0;
    std::memcpy(&capacity, stored.data() + 4, sizeof capacity);
    std::vector<unsigned char> xml(capacity);
    for (auto _ : state) {
        uLongf length = capacity;
        uncompress(xml.data(), &length, stored.data() + kHeaderSize, stored.size() - kHeaderSize);
        XML_Parser parser = XML_ParserCreate(nullptr);
        size_t elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetStartElementHandler(parser, countElement);
        XML_Parse(parser, reinterpret_cast<const char*>(xml.data()), static_cast<int>(length), 1);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
        host.lock();
        host.doTransition(settingsTransition(host.getInitialDevSettings()), false, true);
        host.unlock();
    }
}

} // namespace

BENCHMARK(DcDuplex)->Unit(benchmark::kMicrosecond);
BENCHMARK(InflateParseTransition)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("DC_DUPLEX (a quick-road refresh) / inflate, parse and transition directly (goal <= 2)",
                     "DcDuplex", "InflateParseTransition");
    });
}
