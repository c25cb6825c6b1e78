// The driver's DEVMODE as one object: its public part and its private part. Every road on which
// settings cross between the print system and the settings passes here: a DEVMODE read into
// settings and settings written back, the print system's default, convert and merge requests
// for the private block, the defaults of the public part, and the printer's default DEVMODE.
//
// Private blocks come from applications and the print system in any state. A block is taken as
// the driver's when its header checksum holds and it carries the driver's signature (a zeroed
// block has a matching checksum too); `blockBytes` says how many bytes the caller's buffer holds
// from the block's start.
#pragma once
#include "core/Printer.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "devmode/KestDevMode.h"
#include "devmode/PrivateDevmode.h"
#include "devmode/PublicDevMode.h"
#include "properties/PropertyManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <prcomoem.h>
#include <windows.h>

namespace Qvist {

class Model;
namespace Services {
class Logger;
}

class Devmode : public RefCount {
public:
    // An empty public part is made from the logger and its level mask.
    Devmode(SmartPtr<Services::Logger> logger, SmartPtr<PublicDevMode> publicPart,
            SmartPtr<PrivateDevmode> privatePart);
    ~Devmode() override;

    // The private block first, then the public part, so that a setting both carry ends with the
    // public part's value. An invalid part is skipped.
    void readFrom(DEVMODEW* publicPart, KestDevMode* block, IPrintCoreHelper* core, Property& settings,
                  size_t blockBytes = KestBlock::kSize);
    void readFrom(DEVMODEW* publicPart, KestDevMode* block, IPrintCoreHelper* core, PropertyManager& settings,
                  size_t blockBytes = KestBlock::kSize);
    void readFromPublic(DEVMODEW* publicPart, IPrintCoreHelper* core, PropertyManager& settings);
    // The private block is rewritten only when it already is the driver's; otherwise it is left
    // as it is, with a warning.
    void writeTo(PropertyManager& settings, IPrintCoreHelper* core, DEVMODEW* publicPart, KestDevMode* block,
                 size_t blockBytes = KestBlock::kSize);
    void writeToPublic(PropertyManager& settings, IPrintCoreHelper* core, DEVMODEW* publicPart);

    // Rewrite the output block in the current layout: from the input when it is the driver's,
    // else from the fields' current state. Both answer true, as the print system expects.
    bool convert(KestDevMode* in, KestDevMode* out, size_t inBytes = KestBlock::kSize,
                 size_t outBytes = KestBlock::kSize);
    bool convert(DEVMODEW* publicIn, KestDevMode* in, DEVMODEW* publicOut, KestDevMode* out);
    bool merge(KestDevMode* in, KestDevMode* out, size_t inBytes = KestBlock::kSize,
               size_t outBytes = KestBlock::kSize);
    // The default block, fixed at the first call from the fields' state then.
    bool defaultPrivate(KestDevMode* out);

    bool defaultPublicV3(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart,
                         PropertyManager& configuration, bool modified);
    bool defaultPublicV2(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart,
                         bool modified);
    bool defaultPublic(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart);
    void defaultPublicColour(PropertyManager& deviceSettings, DEVMODEW* publicPart);
    void defaultPublicDuplex(PropertyManager& deviceSettings, bool modified, DEVMODEW* publicPart);
    void defaultPublicDuplexV2(PropertyManager& deviceSettings, SmartPtr<Model> model, bool modified,
                               DEVMODEW* publicPart);
    void defaultPublicPaperSize(bool modified, DEVMODEW* publicPart);
    void defaultPublicPaperSizeV2(Property& configuration, bool modified, DEVMODEW* publicPart);

    // Writes the settings into the printer's per-user default DEVMODE (or, without one, a copy
    // of the global one) and stores it as the per-user default. Throws "Cannot acquire printer
    // defaults" when the printer has neither.
    bool saveToPrinterDefaults(Printer printer, PropertyManager& settings, Property& configuration);
    void validate(Printer printer, DEVMODEW* in, DEVMODEW* out);
    bool isPublicDevmodeValid(DEVMODEW* publicPart);
    bool comparePublic(DEVMODEW* a, DEVMODEW* b);

    void setPrivateDevmode(SmartPtr<PrivateDevmode> privatePart) { privatePart_ = std::move(privatePart); }
    SmartPtr<PrivateDevmode> getPrivateDevmode() const { return privatePart_; }

    bool loadFromCache(const std::wstring& path) { return false; }
    bool saveToCache(const std::wstring& path) { return false; }

private:
    bool isDriversBlock(const KestDevMode* block, size_t bytes) const;
    // The shared steps of convert and merge; `shown` is the block whose header is logged when
    // the input is not the driver's.
    bool rewrite(KestDevMode* in, size_t inBytes, KestDevMode* out, size_t outBytes, const KestDevMode* shown,
                 size_t shownBytes);
    PropertyManager defaultSettingsOf(SmartPtr<Model> model) const;

    SmartPtr<PublicDevMode> publicPart_;
    SmartPtr<PrivateDevmode> privatePart_;
    std::vector<uint8_t> defaultBlock_;
    SmartPtr<Services::Logger> logger_;
    bool northAmerican_;
};

// Where this driver's block starts in a whole DEVMODE of the given core driver: after the
// public part (dmSize bytes) and the core driver's own private part, whose size the core keeps
// in a 16-bit word (at byte 114 of its part for the PostScript core, at byte 8 for the other).
size_t kestBlockOffset(const DEVMODEW* devmode, bool postScriptCore);

// This driver's block in a whole DEVMODE whose buffer holds `bufferBytes` bytes, found as
// kestBlockOffset finds it; null unless the DEVMODE and its driver-extra area lie inside the
// buffer, the core driver's part is not empty, the whole block lies inside the driver-extra
// area, and the block carries the driver's signature and a size in use of at most its size.
KestDevMode* findKestBlock(DEVMODEW* devmode, size_t bufferBytes, bool postScriptCore);

} // namespace Qvist
