/*
 * Moves printer settings between a DEVMODE, with its public part and the driver's private block,
 * and the driver's property sets. Reading takes a block through the private fields into the
 * settings and then lets the public part overwrite them; writing goes the other way. The private
 * fields are shared state: what a read, write, convert or merge leaves in them is what a later
 * convert of a foreign block, or the first default request, writes out. Public defaults start from
 * a model or from those fields and are then adjusted for colour, duplex and paper size.
 */
#include "devmode/Devmode.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/LittleEndian.h"
#include "core/ShipmentCulture.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "devmode/DefaultsFile.h"
#include "devmode/DevmodeRecord.h"
#include "model/ConfigurationQueries.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include <wingdi.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Qvist {

namespace LE = LittleEndian;
using namespace KestBlock;

namespace {

using Log = Services::Logger;

// The private settings a public DEVMODE's defaults are computed from when no model is given.
const char* const kPublicSettings[] = {
    "OriginalPaperSize",
    "CustomOriginalPaperSize",
    "CustomPaperSizeWidth",
    "CustomPaperSizeHeight",
    "Orientation",
    "NumberOfCopies",
    "ChkNumberOfCopies",
    "templateNumberOfCopies",
    "PaperSource",
    "Collate",
    "Resolution",
    "Color",
    "_2SidePrinting",
    "DocumentBinding_Booklet",
    "PaperType",
    "ColorIntent",
    "IEPrintMode",
};

// Models that print in black and white only.
const char* const kMonochromeModels[] = {"EX-KELVARN", "EX-ISTREL", "Hollet", "Galwyn", "Ferrow", "Brevan"};

// The core driver's size word: its byte within the core's part, and the least dmDriverExtra
// that counts as holding it.
constexpr size_t kPostScriptSizeWord = 114;
// The size word fills bytes 114 and 115 of the PostScript core's part, or bytes 8 and 9 of the
// other core's, so an area of at least 117 or 11 bytes holds it whole.
constexpr size_t kPostScriptLeastExtra = 117;
constexpr size_t kUnidrvSizeWord = 8;
constexpr size_t kUnidrvLeastExtra = 11;

constexpr size_t kSignatureOffset = 4;

SmartPtr<Log> processLogger() {
    return Log::getInstance();
}

// Whether a fixed name field holds a NUL, with every surrogate unit before it followed by a
// low surrogate.
bool isWellFormedName(const char16_t* units, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit == 0)
            return true;
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            // Steps over the low half of the pair, which would otherwise be tested as the start of
            // another pair and refuse a good name.
            ++i;
        }
    }
    // A field filled to its last unit is refused, because reading it as a NUL-terminated string
    // would run past the field.
    return false;
}

// The five header words of a block at the given level; nothing for a block too short to hold
// them.
void logHeader(int level, const KestDevMode* block, size_t bytes) {
    if (!block || bytes < kHeaderSize)
        return;
    SmartPtr<Log> log = processLogger();
    auto word = [&](size_t offset) { return static_cast<unsigned long>(LE::loadU32(block->bytes + offset)); };
    log->printf(level, "Kest Devmode Header dwSize = %lu\n", word(0));
    log->printf(level, "Kest Devmode Header dwSignature = %lu\n", word(kSignatureOffset));
    log->printf(level, "Kest Devmode Header dwVersion = %lu\n", word(8));
    log->printf(level, "Kest Devmode sizeInUse = %lu\n", word(kSizeInUseOffset));
    log->printf(level, "Kest Devmode checksum = %lu\n", word(kChecksumOffset));
}

} // namespace

// Reads the size word without checking any buffer length, so the caller must know that dmSize +
// dmDriverExtra bytes are there. With dmSize 220 and a size word of 700 the result is 920. An
// extra area too small for the word gives dmSize itself, the same answer as a size word of 0.
size_t kestBlockOffset(const DEVMODEW* devmode, bool postScriptCore) {
    const size_t publicSize = devmode->dmSize;
    const size_t extra = devmode->dmDriverExtra;
    const size_t word = postScriptCore ? kPostScriptSizeWord : kUnidrvSizeWord;
    const size_t least = postScriptCore ? kPostScriptLeastExtra : kUnidrvLeastExtra;
    if (extra < least)
        return publicSize;
    return publicSize + LE::loadU16(reinterpret_cast<const uint8_t*>(devmode) + publicSize + word);
}

// The checks build on each other: the buffer must reach dmFields before dmSize and dmDriverExtra
// can be read, and both areas must lie inside it before kestBlockOffset may read the size word.
KestDevMode* findKestBlock(DEVMODEW* devmode, size_t bufferBytes, bool postScriptCore) {
    if (!devmode || bufferBytes < offsetof(DEVMODEW, dmFields))
        return nullptr;
    const size_t end = size_t{devmode->dmSize} + devmode->dmDriverExtra;
    const size_t least = postScriptCore ? kPostScriptLeastExtra : kUnidrvLeastExtra;
    if (devmode->dmSize < offsetof(DEVMODEW, dmFields) || end > bufferBytes || devmode->dmDriverExtra < least)
        return nullptr;
    const size_t offset = kestBlockOffset(devmode, postScriptCore);
    // An offset equal to dmSize means that the core driver's size word is 0. The block must fit
    // whole before its signature and size in use are read.
    if (offset == devmode->dmSize || offset + kSize > end)
        return nullptr;
    auto* block = reinterpret_cast<KestDevMode*>(reinterpret_cast<uint8_t*>(devmode) + offset);
    if (LE::loadU32(block->bytes + kSignatureOffset) != kSignature ||
        LE::loadU32(block->bytes + kSizeInUseOffset) > kSize)
        return nullptr;
    return block;
}

// The body works on the members because the parameters have already been moved from. The shipment
// region is asked for once here, so one object keeps the same paper size rule for its lifetime.
Devmode::Devmode(SmartPtr<Services::Logger> logger, SmartPtr<PublicDevMode> publicPart,
                 SmartPtr<PrivateDevmode> privatePart)
    : publicPart_(std::move(publicPart)), privatePart_(std::move(privatePart)), logger_(std::move(logger)),
      northAmerican_(isNorthAmericanShipment()) {
    if (!publicPart_)
        publicPart_ = new PublicDevMode(logger_, logger_ ? logger_->getLogLevel() : 0);
}

Devmode::~Devmode() = default;

// Without a private part no block counts as the driver's, which turns off private reading and
// writing in the methods that ask here. The signature is read only after isValid has accepted the
// block and its length.
bool Devmode::isDriversBlock(const KestDevMode* block, size_t bytes) const {
    return privatePart_ && privatePart_->isValid(block, bytes) &&
           LE::loadU32(block->bytes + kSignatureOffset) == kSignature;
}

void Devmode::readFrom(DEVMODEW* publicPart, KestDevMode* block, IPrintCoreHelper* core, Property& settings,
                       size_t blockBytes) {
    // The two parts name their directions differently: writeProperties of the private part fills
    // the settings from its fields, while writeProperties of the public part fills the DEVMODE
    // from the settings. The values read here stay in the private fields afterwards.
    if (isDriversBlock(block, blockBytes)) {
        privatePart_->readKestDevMode(block, blockBytes);
        privatePart_->writeProperties(settings);
    }
    if (publicPart && isPublicDevmodeValid(publicPart))
        publicPart_->loadProperties(publicPart, core, settings);
}

void Devmode::readFrom(DEVMODEW* publicPart, KestDevMode* block, IPrintCoreHelper* core,
                       PropertyManager& settings, size_t blockBytes) {
    // The cast selects the Property overload; without it this call would match its own signature
    // best and recurse without end.
    readFrom(publicPart, block, core, static_cast<Property&>(settings), blockBytes);
}

void Devmode::readFromPublic(DEVMODEW* publicPart, IPrintCoreHelper* core, PropertyManager& settings) {
    readFrom(publicPart, nullptr, core, settings, 0);
}

// The destination is checked before anything is stored, since its current header is what
// identifies it as the driver's. A caller that passes no block gets no warning, and the public
// part is written whatever happened to the private one.
void Devmode::writeTo(PropertyManager& settings, IPrintCoreHelper* core, DEVMODEW* publicPart,
                      KestDevMode* block, size_t blockBytes) {
    if (isDriversBlock(block, blockBytes)) {
        privatePart_->readProperties(settings);
        privatePart_->writeKestDevMode(block, blockBytes);
    } else if (privatePart_ && block) {
        processLogger()->print(
            Log::kWarning,
            "The destination is not the driver's private block: private settings not written\n");
    }
    writeToPublic(settings, core, publicPart);
}

void Devmode::writeToPublic(PropertyManager& settings, IPrintCoreHelper* core, DEVMODEW* publicPart) {
    if (publicPart && isPublicDevmodeValid(publicPart))
        publicPart_->writeProperties(publicPart, core, settings);
}

bool Devmode::convert(KestDevMode* in, KestDevMode* out, size_t inBytes, size_t outBytes) {
    return rewrite(in, inBytes, out, outBytes, in, inBytes);
}

// The public parts are ignored. No lengths are passed on, so both blocks are taken to be kSize
// bytes long.
bool Devmode::convert(DEVMODEW*, KestDevMode* in, DEVMODEW*, KestDevMode* out) {
    return convert(in, out);
}

// Takes the same steps as convert, and the output's old contents are not read into the fields. The
// two differ in the header that is logged for a foreign input: here it is the output's.
bool Devmode::merge(KestDevMode* in, KestDevMode* out, size_t inBytes, size_t outBytes) {
    return rewrite(in, inBytes, out, outBytes, out, outBytes);
}

// A valid input replaces the state of the private fields and that state outlives the call. After a
// foreign input the output receives whatever the fields held before, for example the values of the
// last block read.
bool Devmode::rewrite(KestDevMode* in, size_t inBytes, KestDevMode* out, size_t outBytes,
                      const KestDevMode* shown, size_t shownBytes) {
    if (isDriversBlock(in, inBytes)) {
        processLogger()->print(Log::kVerbose, "Kest Devmode Valid !!!\n");
        logHeader(Log::kVerbose, in, inBytes);
        privatePart_->readKestDevMode(in, inBytes);
    } else {
        processLogger()->print(Log::kWarning, "Kest Devmode Invalid !!!\n");
        logHeader(Log::kWarning, shown, shownBytes);
    }
    // Without fields there is nothing to write: the output keeps what it holds.
    if (out && privatePart_)
        privatePart_->writeKestDevMode(out, outBytes);
    return true;
}

// An empty defaultBlock_ marks the first call. Whatever reads or writes have put into the private
// fields by then is frozen into the default, so call this first if the initial values are wanted.
// Without a private part the block is kSize zero bytes. The output must have room for kSize bytes.
bool Devmode::defaultPrivate(KestDevMode* out) {
    if (defaultBlock_.empty()) {
        defaultBlock_.assign(kSize, 0);
        if (privatePart_)
            privatePart_->writeKestDevMode(reinterpret_cast<KestDevMode*>(defaultBlock_.data()));
    }
    if (out)
        std::memcpy(out->bytes, defaultBlock_.data(), kSize);
    return true;
}

// A model supplies its complete settings. Without one the private part must be set, which
// defaultPublicV3 checks before calling. A private setting with empty text is left out, so it does
// not reach the public part as a blank value.
PropertyManager Devmode::defaultSettingsOf(SmartPtr<Model> model) const {
    if (model)
        return model->toPropManager();
    PropertyManager settings;
    for (const char* name : kPublicSettings) {
        const Property value = privatePart_->getProperty(name);
        if (!settingText(value).empty())
            settings[name] = static_cast<const PropertyValue&>(value);
    }
    return settings;
}

bool Devmode::defaultPublicV3(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart,
                              PropertyManager& configuration, bool modified) {
    if (!publicPart)
        return false;
    // With neither a model nor private fields there are no settings to write: only the
    // device's defaults apply.
    if (model || privatePart_) {
        PropertyManager settings = defaultSettingsOf(model);
        publicPart_->writeProperties(publicPart, nullptr, settings);
    }
    // These steps must follow the write above, because they correct the colour, duplex and paper
    // size that it put into the DEVMODE. In the other order the settings would overwrite the
    // corrections.
    defaultPublicColour(deviceSettings, publicPart);
    defaultPublicDuplexV2(deviceSettings, model, modified, publicPart);
    defaultPublicPaperSizeV2(configuration, modified, publicPart);
    return true;
}

bool Devmode::defaultPublicV2(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart,
                              bool modified) {
    // An empty configuration lacks the three names needed to find the stored defaults, so on a
    // North American shipment an A4 that became Letter stays Letter.
    PropertyManager noConfiguration;
    return defaultPublicV3(deviceSettings, model, publicPart, noConfiguration, modified);
}

bool Devmode::defaultPublic(PropertyManager& deviceSettings, SmartPtr<Model> model, DEVMODEW* publicPart) {
    return defaultPublicV2(deviceSettings, model, publicPart, false);
}

// The colour flag is set for each model, but dmColor changes only for a listed monochrome one;
// others keep the value already there. A record too short to hold dmColor is left untouched.
void Devmode::defaultPublicColour(PropertyManager& deviceSettings, DEVMODEW* publicPart) {
    if (!publicPart || !QV_IN_RECORD(publicPart, dmColor))
        return;
    publicPart->dmFields |= DM_COLOR;
    const std::string model = settingText(deviceSettings["ModelSelection"]);
    if (std::find(std::begin(kMonochromeModels), std::end(kMonochromeModels), model) !=
        std::end(kMonochromeModels))
        publicPart->dmColor = DMCOLOR_MONOCHROME;
}

void Devmode::defaultPublicDuplex(PropertyManager& deviceSettings, bool modified, DEVMODEW* publicPart) {
    defaultPublicDuplexV2(deviceSettings, SmartPtr<Model>(), modified, publicPart);
}

// Decides in two stages. The device settings come first: without an automatic duplexing unit the
// answer is off; with one, DefaultDuplexing "1" or "0" decides, then a modified request means off,
// then DefaultDuplexMode, and last the region. An explicit choice in the model then overrides that
// result.
void Devmode::defaultPublicDuplexV2(PropertyManager& deviceSettings, SmartPtr<Model> model, bool modified,
                                    DEVMODEW* publicPart) {
    if (!publicPart || !QV_IN_RECORD(publicPart, dmDuplex))
        return;
    bool on = false;
    if (deviceSettings["AutoDuplexingUnit"] == PropertyValue("True")) {
        const std::string duplexing = settingText(deviceSettings["DefaultDuplexing"]);
        if (duplexing == "1")
            on = true;
        else if (duplexing == "0" || modified)
            on = false;
        else {
            const std::string mode = settingText(deviceSettings["DefaultDuplexMode"]);
            on = mode == "Duplex" ||
                 (mode != "Simplex" && isDuplexOnInRegion(settingText(deviceSettings["MFPRegion"])));
        }
    }
    publicPart->dmFields |= DM_DUPLEX;
    // Switching on replaces only simplex, so a DEVMODE that already asks for horizontal duplex
    // keeps it.
    if (!on)
        publicPart->dmDuplex = DMDUP_SIMPLEX;
    else if (publicPart->dmDuplex == DMDUP_SIMPLEX)
        publicPart->dmDuplex = DMDUP_VERTICAL;

    if (!model || !model->exists("_Explicit2SidePrinting"))
        return;
    const std::string explicitSides = settingText(model->getValue("_Explicit2SidePrinting"));
    if (explicitSides == "Unused")
        return;
    // Text other than "Unused", "None" and "LongEdge" selects horizontal duplex.
    if (explicitSides == "None")
        publicPart->dmDuplex = DMDUP_SIMPLEX;
    else if (explicitSides == "LongEdge")
        publicPart->dmDuplex = DMDUP_VERTICAL;
    else
        publicPart->dmDuplex = DMDUP_HORIZONTAL;
}

void Devmode::defaultPublicPaperSize(bool modified, DEVMODEW* publicPart) {
    PropertyManager noConfiguration;
    defaultPublicPaperSizeV2(noConfiguration, modified, publicPart);
}

// Changes only A4, and only for a North American shipment: A4 becomes Letter, then returns to A4
// if the printer's stored defaults name A4 as PaperSize. Legal, for instance, stays Legal. A
// modified request leaves both the size and its flag alone.
void Devmode::defaultPublicPaperSizeV2(Property& configuration, bool modified, DEVMODEW* publicPart) {
    if (modified || !publicPart || !QV_IN_RECORD(publicPart, dmPaperSize))
        return;
    publicPart->dmFields |= DM_PAPERSIZE;
    if (publicPart->dmPaperSize != DMPAPER_A4 || !northAmerican_)
        return;
    // Set before the look-ups, so that each early return below leaves Letter in place.
    publicPart->dmPaperSize = DMPAPER_LETTER;
    if (!configuration.exists("orvelle.printer.name") || !configuration.exists("orvelle.driver.path") ||
        !configuration.exists("orvelle.driver.prefix"))
        return;

    const File defaults = printerDefaultsFile(settingTextW(configuration["orvelle.printer.name"]),
                                              settingTextW(configuration["orvelle.driver.path"]),
                                              settingTextW(configuration["orvelle.driver.prefix"]),
                                              __FILE_NAME__, "Qvist::Devmode::defaultPublicPaperSizeV2");
    if (!defaults.exists())
        return;
    PropertyManager stored;
    stored.load(defaults);
    auto paper = stored.find(std::string("PaperSize"));
    if (paper != stored.end() && settingIs(paper->second, "A4"))
        publicPart->dmPaperSize = DMPAPER_A4;
}

bool Devmode::saveToPrinterDefaults(Printer printer, PropertyManager& settings, Property& configuration) {
    std::vector<char> buffer;
    DEVMODEW* devmode = printer.getDevmode(buffer, DevmodeUser);
    if (!devmode)
        devmode = printer.getDevmode(buffer, DevmodeGlobal);
    if (!devmode)
        throw Exception("Exception", "Cannot acquire printer defaults");

    // The spooler's buffer holds exactly dmSize + dmDriverExtra bytes.
    const bool postScript = settingIs(configuration["orvelle.driver.tech"], "PSCRIPT");
    // The offset is computed from devmode but applied to buffer.data(), so both must start at the
    // same byte. The room check comes before the signature is read, which keeps that read inside
    // the buffer.
    const size_t offset = kestBlockOffset(devmode, postScript);
    KestDevMode* block = nullptr;
    if (offset + kSize > buffer.size())
        processLogger()->printf(Log::kWarning,
                                "Printer defaults: no room for the private block at byte %zu of a %zu-byte "
                                "DEVMODE; only the public part is written\n",
                                offset, buffer.size());
    else if (LE::loadU32(reinterpret_cast<const uint8_t*>(buffer.data()) + offset + kSignatureOffset) !=
             kSignature)
        processLogger()->printf(Log::kWarning,
                                "Printer defaults: byte %zu does not start the driver's private block; only "
                                "the public part is written\n",
                                offset);
    else
        block = reinterpret_cast<KestDevMode*>(buffer.data() + offset);

    writeTo(settings, nullptr, devmode, block);
    // Level 9 is the per-user default DEVMODE and requires this structure. The structure only
    // points at the DEVMODE, so the buffer must live until the call returns.
    PRINTER_INFO_9W info{devmode};
    return SpoolSSWrapper::getInstance()->SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&info), 0) != 0;
}

void Devmode::validate(Printer printer, DEVMODEW* in, DEVMODEW* out) {
    publicPart_->validate(Printer(printer), in, out);
}

// Judges a record by its name fields alone. Reading and writing the public part both depend on
// this answer.
bool Devmode::isPublicDevmodeValid(DEVMODEW* publicPart) {
    if (!publicPart || !isWellFormedName(publicPart->dmDeviceName, CCHDEVICENAME))
        return false;
    // An older, shorter record has no form name to check.
    return !QV_IN_RECORD(publicPart, dmFormName) || isWellFormedName(publicPart->dmFormName, CCHFORMNAME);
}

// Two null pointers are equal, one null is not. The ten fields are compared whatever dmFields
// says, so both records must be long enough to hold dmCollate. Differences in names or resolution
// do not count.
bool Devmode::comparePublic(DEVMODEW* a, DEVMODEW* b) {
    if (!a || !b)
        return a == b;
    return a->dmOrientation == b->dmOrientation && a->dmPaperSize == b->dmPaperSize &&
           a->dmPaperLength == b->dmPaperLength && a->dmPaperWidth == b->dmPaperWidth &&
           a->dmScale == b->dmScale && a->dmCopies == b->dmCopies &&
           a->dmDefaultSource == b->dmDefaultSource && a->dmColor == b->dmColor &&
           a->dmDuplex == b->dmDuplex && a->dmCollate == b->dmCollate;
}

} // namespace Qvist
