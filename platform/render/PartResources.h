// The image and font parts of one job as page resources: an "ImageSource" part becomes the image
// of its kind (PNG, JPEG, TIFF, JPEG XR, the raw raster format), a "FontUri" part the font of its
// kind (".ttf" and ".ttc" TrueType, ".otf" OpenType, ".odttf" de-obfuscated by its GUID name),
// kinds by the parts' content types. Each part is made once per job and shared by every page
// that names it; a part of another kind, or one that does not decode or open, is not read.
#pragma once
#include "core/SmartPtr.h"
#include "resources/Resource.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace QvRender {

class PartResources {
public:
    // A part's bytes by its name: none when the package does not hold it; throws when it
    // cannot be read whole.
    using PartBytes = std::function<std::optional<std::string>(const std::string& part)>;
    explicit PartResources(PartBytes bytes) : bytes_(std::move(bytes)) {}

    // The resource of the part named by the attribute ("ImageSource" or "FontUri"); null when
    // the part is not read, with the reason in `why` (empty for a part the package lacks: the
    // reference stays the part's name, as a printer would leave it).
    Qvist::SmartPtr<Qvist::Resource> resourceFor(const std::string& attribute, const std::string& part,
                                                 std::string& why);

private:
    Qvist::SmartPtr<Qvist::Resource> make(const std::string& attribute, const std::string& part,
                                          std::string& why, bool& missing);

    PartBytes bytes_;
    struct Made {
        Qvist::SmartPtr<Qvist::Resource> resource;
        std::string why;
        bool missing = false;
    };
    std::map<std::string, Made> made_;
};

} // namespace QvRender
