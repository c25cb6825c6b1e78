/*
 * Sets up what widgets share and serves their pictures. Construction settles the peer factory and
 * logger, then fills the element registry, so documents can be built as soon as the constructor
 * returns. A picture request passes through the cache, the address resolver, the extension check
 * and the decoder, and only a success enters the cache. The grey variant is derived from the
 * normal picture and stored in the same map under a longer key. Exceptions from resolving or
 * decoding end here as a log line and a null result.
 */
#include "ui/components/Toolkit.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "resources/BmpImage.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "resources/WdpImage.h"
#include "services/logger/NullLogger.h"
#include "ui/builders/ContainerBuilders.h"
#include "ui/builders/ControlBuilders.h"
#include "ui/builders/ListBuilders.h"
#include "ui/components/peers/headless/HeadlessPeerFactory.h"
#include "ui/components/peers/win32/Win32PeerFactory.h"

namespace Qvist::XUL {

namespace {

constexpr int kErrorLevel = 0x1;
constexpr float kReferenceDpi = 96.0f;
const wchar_t* const kDisabledSuffix = L".disabled";

// The process logger's error line for a picture that could not be had.
void reportImageFailure(int line, const std::string& message) {
    // This is the process-wide logger, not the toolkit's logger_, so setLogger does not redirect
    // these lines. The level is tested as a bit mask, and the line number is the caller's.
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & kErrorLevel))
        logger->printf(kErrorLevel,
                       "%s(%d): %s - An unexpected exception has been thrown [%s] , check the paths "
                       "immediatelly!\n",
                       "Toolkit.cpp", line, "Toolkit::loadImage", message.c_str());
}

// From the last "." on, with A to Z lowered; empty without a ".".
std::wstring extensionOf(const std::wstring& path) {
    // For example, "icons/Save.PNG" gives ".png". A dot in a folder name counts too: "v1.2/logo"
    // gives ".2/logo", which hasDecoder rejects.
    size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::wstring();
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return ext;
}

// Keep this list in step with openPicture: an extension added only here would fall through to its
// last line and be opened as a JPEG.
bool hasDecoder(const std::wstring& ext) {
    return ext == L".png" || ext == L".jpg" || ext == L".jpeg" || ext == L".bmp" || ext == L".tif" ||
           ext == L".tiff" || ext == L".wdp";
}

// The decoder of a picture file by its extension (one hasDecoder accepts).
SmartPtr<Image> openPicture(const std::wstring& ext, const std::string& name, SmartPtr<BackingStore> store) {
    if (ext == L".png") {
        SmartPtr<PngImage> png(new PngImage(name, store, kReferenceDpi));
        // Widgets draw direct colour: a palette is expanded as the file is decoded.
        if (png->isIndexed())
            png->setDecompressColourMode(png->getColourMode());
        return png;
    }
    if (ext == L".bmp")
        return new BmpImage(name, store);
    if (ext == L".tif" || ext == L".tiff")
        return new TiffImage(name, store);
    if (ext == L".wdp")
        return new WdpImage(name, store, nullptr);
    return new JpegImage(name, store);
}

} // namespace

Toolkit::Toolkit(SmartPtr<Services::Logger> logger, bool headless)
    : Toolkit(logger, headless ? SmartPtr<PeerFactory>(new HeadlessPeerFactory())
                               : SmartPtr<PeerFactory>(new Win32PeerFactory())) {}

// The other constructor delegates here, so the built-in elements are registered on both ways in. A
// null factory is replaced by a plain PeerFactory.
Toolkit::Toolkit(SmartPtr<Services::Logger> logger, SmartPtr<PeerFactory> peerFactory)
    : peerFactory_(peerFactory ? peerFactory : SmartPtr<PeerFactory>(new PeerFactory())),
      defaultFont_(new Font()),
      logger_(logger ? logger : SmartPtr<Services::Logger>(new Services::NullLogger())) {
    initialiseBuiltinBuilderFuncs();
}

Toolkit::~Toolkit() {
    // The peer factory goes first; the other members follow in reverse order of declaration.
    peerFactory_ = nullptr;
}

void Toolkit::setLogger(SmartPtr<Services::Logger> logger) {
    // logger_ must never become null, because log() dereferences it without a test.
    logger_ = logger ? logger : SmartPtr<Services::Logger>(new Services::NullLogger());
}

void Toolkit::initialiseBuiltinBuilderFuncs() {
    using Services::FreeFuncBuilder;
    // Each name needs its own entry, since the registry compares names exactly. The four box
    // elements share buildBox, which gets the element itself and so can read its name. If a name
    // were listed twice, the later entry would win.
    const std::pair<const char*, FreeFuncBuilder::Function> builtins[] = {
        {"dialog", &buildDialog},
        {"documentref", &buildDocumentRef},
        {"button", &buildButton},
        {"checkbox", &buildCheckBox},
        {"colorpicker", &buildColorPicker},
        {"menulist", &buildMenuList},
        {"modaldialog", &buildModalDialog},
        {"subdialog", &buildSubDialog},
        {"label", &buildLabel},
        {"listbox", &buildListBox},
        {"listview", &buildListView},
        {"groupbox", &buildGroupBox},
        {"image", &buildImage},
        {"panelbutton", &buildPanelButton},
        {"progress", &buildProgress},
        {"menupopup", &buildMenuPopup},
        {"separator", &buildSeparator},
        {"spacer", &buildSpacer},
        {"spinner", &buildSpinner},
        {"scrollbar", &buildScrollBar},
        {"scrollpanel", &buildScrollPanel},
        {"slider", &buildSlider},
        {"tabpanel", &buildTabPanel},
        {"tabpage", &buildTabPage},
        {"textbox", &buildTextBox},
        {"multilineeditbox", &buildMultiLineEditBox},
        {"togglebutton", &buildToggleButton},
        {"radiogroup", &buildRadioGroup},
        {"radio", &buildRadio},
        {"richlist", &buildRichList},
        {"datepicker", &buildDatePicker},
        {"timepicker", &buildTimePicker},
        {"description", &buildDescription},
        {"hbox", &buildBox},
        {"vbox", &buildBox},
        {"grid", &buildBox},
        {"stack", &buildBox},
    };
    for (const auto& [name, function] : builtins)
        elementBuilder_.addElementType(name,
                                       SmartPtr<Services::BuilderFunctor>(new FreeFuncBuilder(function)));
}

SmartPtr<Image> Toolkit::loadImage(const std::wstring& path) {
    if (path.empty())
        return nullptr;
    // A hit returns before the address is resolved, so a file changed after its first load is not
    // read again.
    auto cached = imageCache_.find(path);
    if (cached != imageCache_.end())
        return cached->second;
    SmartPtr<BackingStore> store;
    try {
        // Resolving comes before the extension check, so a bad address is logged whatever its
        // extension. A path that resolves but has no decoder gives null without a log line.
        store = urlResolver_.resolve(path);
    } catch (const Exception& e) {
        reportImageFailure(__LINE__, e.msg());
        return nullptr;
    }
    if (!hasDecoder(extensionOf(path)))
        return nullptr;
    SmartPtr<Image> image;
    try {
        // decode fails in two ways: it may throw, or return null for a picture that is not good or
        // too large. Both are logged, the second with a message made here.
        image = decode(path, store);
    } catch (const Exception& e) {
        reportImageFailure(__LINE__, e.msg());
        return nullptr;
    }
    if (!image) {
        reportImageFailure(__LINE__, "The picture " + narrow(path) + " cannot be decoded");
        return nullptr;
    }
    // Storing comes last, after every failure has returned, so the map holds no null pictures.
    imageCache_[path] = image;
    return image;
}

SmartPtr<Image> Toolkit::decode(const std::wstring& path, SmartPtr<BackingStore> store) {
    const std::wstring ext = extensionOf(path);
    const std::string name = narrow(path);
    SmartPtr<Image> file = openPicture(ext, name, store);
    // Both tests are needed: a picture of 16384 by 16384 passes the side limit, but its 2^28
    // pixels are eight times kMaxPicturePixels. The result must be known before getRawImage, which
    // does the decoding.
    const bool withinPictureLimit =
        file->getWidth() <= kMaxPictureSide && file->getHeight() <= kMaxPictureSide &&
        Image::withinPixelLimit(file->getWidth(), file->getHeight(), kMaxPicturePixels);
    if (!file->good() || !withinPictureLimit)
        return nullptr;
    return file->getRawImage();
}

SmartPtr<Image> Toolkit::loadDisabledImage(const std::wstring& path) {
    if (path.empty())
        return nullptr;
    // "a.png" is stored under "a.png.disabled", so both variants fit in one map.
    const std::wstring key = path + kDisabledSuffix;
    auto cached = imageCache_.find(key);
    if (cached != imageCache_.end())
        return cached->second;
    // Going through loadImage also caches the normal picture, and a failure there has already been
    // logged where it needs to be.
    SmartPtr<RawImage> raw = loadImage(path);
    if (!raw)
        return nullptr;
    const ColourMode mode = raw->getColourMode();
    // Only the four modes listed count as opaque: RGB becomes Gray, for example, while a mode not
    // named here becomes GrayAlpha so that transparency is kept.
    const bool opaque = mode == RGB || mode == BGR || mode == Gray || mode == CMYK;
    SmartPtr<Image> grey = raw->changeFormat(opaque ? Gray : GrayAlpha);
    if (!grey)
        return nullptr;
    imageCache_[key] = grey;
    return grey;
}

} // namespace Qvist::XUL
