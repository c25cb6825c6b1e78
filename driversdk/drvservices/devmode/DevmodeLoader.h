// A DEVMODE facade kept in the driver library's exported interface: every operation returns at
// once without effect.
#pragma once
#include "core/Mutex.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "devmode/DrvHost.h"
#include "devmode/KestDevMode.h"
#include "devmode/PrivateDevmode.h"
#include "devmode/PublicDevMode.h"

#include <cstdint>
#include <string>
#include <vector>

#include <prcomoem.h>
#include <windows.h>

namespace Qvist {

class OldPropertyManager;
class Property;
class PropertyManager;

class DevmodeLoader : public RefCount {
public:
    // The manager is not kept.
    DevmodeLoader(PropertyManager& settings, SmartPtr<Services::Logger> logger);
    ~DevmodeLoader() override;

    bool isValid(KestDevMode* block) { return false; }
    bool isValid(DEVMODEW* devmode) { return false; }
    std::wstring getPrinterName() { return std::wstring(); }

    void convertDevmode(KestDevMode* in, KestDevMode* out) {}
    void mergeDevmode(KestDevMode* in, KestDevMode* out) {}
    void defaultDevmode(KestDevMode* out) {}
    void validate(KestDevMode* block) {}
    void validate(void* printer, DEVMODEW* in, DEVMODEW* out) {}
    void readFromPropertyManager(KestDevMode* block, PropertyManager& settings) {}
    void traceDevmode(DEVMODEW* devmode, KestDevMode* block) {}
    void writeToPropertyManager(DEVMODEW* devmode, IPrintCoreHelper* core, KestDevMode* block,
                                Property& settings, bool flag) {}
    void writeToPropertyManager(DEVMODEW* devmode, IPrintCoreHelper* core, KestDevMode* block,
                                OldPropertyManager& settings, bool flag) {}

private:
    SmartPtr<PrivateDevmode> privatePart_;
    SmartPtr<PublicDevMode> publicPart_;
    SmartPtr<Services::Logger> logger_;
    std::vector<uint8_t> block_;
    DrvHost host_;
    Mutex mutex_;
    std::wstring printerName_;
};

// Kept in the exported interface: answers false and leaves both numbers untouched.
bool getDevmodeChecksums(PropertyManager& settings, unsigned& publicChecksum, unsigned& privateChecksum,
                         DEVMODEW* devmode, KestDevMode* block);

} // namespace Qvist
