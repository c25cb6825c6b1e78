// A print ticket from outside, arbitrary bytes, converted into the DEVMODE of a printer with the
// demo's two packages (set up once per run), as the core driver asks the print-ticket provider:
// the bytes are read as a document (a document without content when they are none) and the
// conversion writes into a public part and a private block that each have guard bytes after
// them. It must succeed or fail with E_FAIL, and the guards must stay as they were.
#include "PTProvider.h"
#include "devmode/KestDevMode.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"
#include "testing/DevmodeBuffers.h"

#include <msxml2.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

constexpr const wchar_t* kPrinter = L"Office";
constexpr size_t kGuard = 64;
constexpr uint8_t kGuardByte = 0xA5;

struct DemoSetup {
    DemoSetup() {
        QvFuzz::runRoot();
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::installDemoPrinter(kPrinter);
        QvTesting::bindProvider(*provider, kPrinter);
        // The printer's default DEVMODE, as the print system keeps it.
        SmartPtr<QvistObj> holder = UIHost::acquire(Qvist::Printer(kPrinter), L"");
        QvTesting::Bytes block(KestBlock::kSize, 0);
        holder->get()->devmode()->defaultPrivate(QvTesting::asBlock(block));
        publicPart = QvTesting::publicDevmode(kPrinter);
        privateBlock = block;
    }

    PTProvider* provider = new PTProvider();
    DEVMODEW publicPart;
    QvTesting::Bytes privateBlock;
};

DemoSetup& setup() {
    static DemoSetup* p = new DemoSetup();
    return *p;
}

bool guardsHold(const std::vector<uint8_t>& buffer, size_t size) {
    return std::all_of(buffer.begin() + static_cast<long>(size), buffer.end(),
                       [](uint8_t b) { return b == kGuardByte; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DemoSetup& p = setup();
    QvPlatform::ComRef<IXMLDOMDocument2> ticket(
        QvPlatform::XmlDom::loadDocument(std::string(reinterpret_cast<const char*>(data), size)));
    if (!ticket)
        ticket = QvPlatform::ComRef<IXMLDOMDocument2>(QvPlatform::XmlDom::newDocument());
    std::vector<uint8_t> publicPart(sizeof(DEVMODEW) + kGuard, kGuardByte);
    std::memcpy(publicPart.data(), &p.publicPart, sizeof(DEVMODEW));
    std::vector<uint8_t> block(p.privateBlock.size() + kGuard, kGuardByte);
    std::memcpy(block.data(), p.privateBlock.data(), p.privateBlock.size());
    const HRESULT result = p.provider->ConvertPrintTicketToDevMode(
        ticket.get(), sizeof(DEVMODEW), reinterpret_cast<DEVMODEW*>(publicPart.data()),
        static_cast<ULONG>(p.privateBlock.size()), block.data());
    QvFuzz::check(result == S_OK || result == E_FAIL);
    QvFuzz::check(guardsHold(publicPart, sizeof(DEVMODEW)));
    QvFuzz::check(guardsHold(block, p.privateBlock.size()));
    ticket.reset();
    QvFuzz::check(QvPlatform::XmlDom::liveDocuments() == 0);
    return 0;
}
