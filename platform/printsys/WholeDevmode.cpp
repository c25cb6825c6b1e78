#include "WholeDevmode.h"

#include "qvplatform/Text.h"

namespace QvPrintSys {

namespace {

constexpr size_t kCoreSizeWord = 8;

} // namespace

WholeDevmode::WholeDevmode(const std::wstring& deviceName, DWORD privateSize)
    : privateSize_(privateSize), bytes_(sizeof(DEVMODEW) + kCoreSize + privateSize, 0) {
    DEVMODEW* devmode = publicPart();
    QvPlatform::toUnits(deviceName, devmode->dmDeviceName, CCHDEVICENAME);
    devmode->dmSpecVersion = 0x0401;
    devmode->dmSize = sizeof(DEVMODEW);
    devmode->dmDriverExtra = static_cast<WORD>(kCoreSize + privateSize);
    uint8_t* word = bytes_.data() + sizeof(DEVMODEW) + kCoreSizeWord;
    word[0] = static_cast<uint8_t>(kCoreSize & 0xFF);
    word[1] = static_cast<uint8_t>(kCoreSize >> 8);
}

void WholeDevmode::setCoreDefaults() {
    DEVMODEW* devmode = publicPart();
    devmode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR | DM_DUPLEX | DM_COLLATE;
    devmode->dmOrientation = DMORIENT_PORTRAIT;
    devmode->dmPaperSize = DMPAPER_A4;
    devmode->dmCopies = 1;
    devmode->dmColor = DMCOLOR_COLOR;
    devmode->dmDuplex = DMDUP_SIMPLEX;
    devmode->dmCollate = DMCOLLATE_FALSE;
}

} // namespace QvPrintSys
