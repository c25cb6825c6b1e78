#include "fennick/FennickDownloader.h"

#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    FennickDownloader::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot* slot = new MakerSlot;
    return *slot;
}

} // namespace

std::unique_ptr<FennickDownloader> FennickDownloader::make(Property& config, const Printer& printer) {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker(config, printer);
    return std::make_unique<FennickDownloader>();
}

void FennickDownloader::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void FennickDownloader::setDriverStatus(const std::wstring&, char) {}

} // namespace Qvist
