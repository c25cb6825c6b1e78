// The shared context of the widgets of one host: the element registry, the address resolver,
// the localisation table, the peer factory, the default font, the image cache and the logger.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "resources/Image.h"
#include "services/Localise.h"
#include "services/URLResolver.h"
#include "services/logger/Logger.h"
#include "ui/components/Font.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/peers/PeerFactory.h"

#include <map>
#include <string>

namespace Qvist::XUL {

class Toolkit : public RefCount {
public:
    // A null logger gives one that writes nothing. Not headless: the Win32 peer factory; headless:
    // the headless factory, whose peers only write their calls to the log.
    Toolkit(SmartPtr<Services::Logger> logger, bool headless);
    // Takes over the given peer factory (tests hand in their own).
    Toolkit(SmartPtr<Services::Logger> logger, SmartPtr<PeerFactory> peerFactory);
    ~Toolkit() override;
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    RawPtr<PeerFactory> getPeerFactory() { return peerFactory_.get(); }

    // Widgets copy the default font when they are made; a new one serves later widgets only.
    SmartPtr<Font> getDefaultFont() { return defaultFont_; }
    void setDefaultFont(SmartPtr<Font> font) { defaultFont_ = font; }

    SmartPtr<Services::Logger> getLogger() { return logger_; }
    Services::Logger& log() { return *logger_; }
    void setLogger(SmartPtr<Services::Logger> logger);

    // The picture at `path`, decoded once and shared: the same object for every later call with
    // the same path (compared exactly). Null for an empty path, an extension without decoder, an
    // address that cannot be resolved and a picture that cannot be decoded; the last two write
    // an error line, and none of them is remembered, so a later call tries again.
    SmartPtr<Image> loadImage(const std::wstring& path);
    // The picture in grey (with its alpha, if any), cached apart from the picture itself.
    SmartPtr<Image> loadDisabledImage(const std::wstring& path);

    // The picture limit: pictures come from packages, and one larger than this is refused after
    // its header is read, before anything is decoded.
    static constexpr int32_t kMaxPictureSide = 16384;
    static constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 25;

    Services::GUIElementBuilder& getElementBuilder() { return elementBuilder_; }
    Services::URLResolver& getURLResolver() { return urlResolver_; }
    Services::Localise& getLocalise() { return localise_; }

private:
    void initialiseBuiltinBuilderFuncs();
    SmartPtr<Image> decode(const std::wstring& path, SmartPtr<BackingStore> store);

    Services::GUIElementBuilder elementBuilder_;
    Services::URLResolver urlResolver_;
    Services::Localise localise_;
    SmartPtr<PeerFactory> peerFactory_;
    std::map<std::wstring, SmartPtr<Image>> imageCache_;
    SmartPtr<Font> defaultFont_;
    SmartPtr<Services::Logger> logger_;
};

} // namespace Qvist::XUL
