#include "resources/ResourceKinds.h"

#include "resources/ColorProfileResource.h"
#include "resources/NodeResource.h"
#include "resources/JpegImage.h"
#include "resources/OpenTypeFont.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "resources/TrueTypeFont.h"
#include "resources/WdpImage.h"
#include "resources/Type1Font.h"

#include "qvplatform/Immortal.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

namespace Qvist::ResourceKinds {

namespace {

// PNG resources are read against the reference resolution of every reader.
SmartPtr<Resource> makePng(const std::string& id, SmartPtr<BackingStore> data) {
    return SmartPtr<Resource>(new PngImage(id, data, 96.0f));
}

// JPEG XR resources carry no profile of their own beside the file.
SmartPtr<Resource> makeWdp(const std::string& id, SmartPtr<BackingStore> data) {
    return SmartPtr<Resource>(new WdpImage(id, data, nullptr));
}

struct Kind {
    std::string type;
    Builder build;
};

// The one table of rebuildable kinds: this library's own rows, then those added by others.
// Read from any thread; libraries add their rows as they load.
struct Table {
    std::shared_mutex lock;
    std::vector<Kind> kinds{
        {"node", make<NodeResource>},
        {"colorprofile", make<ColorProfileResource>},
        {"opentype", make<OpenTypeFont>},
        {"truetype", make<TrueTypeFont>},
        {"type1", make<Type1Font>},
        {"raw", make<RawImage>},
        {"png", makePng},
        {"jpg", make<JpegImage>},
        {"tiff", make<TiffImage>},
        {"wdp", makeWdp},
    };
};

Table& table() {
    static QvPlatform::Immortal<Table> instance;
    return instance.get();
}

// The caller holds the table's lock.
Builder find(const Table& t, const std::string& type) {
    for (const Kind& k : t.kinds)
        if (type == k.type)
            return k.build;
    return nullptr;
}

Builder builderOf(const std::string& type) {
    std::shared_lock<std::shared_mutex> reading(table().lock);
    return find(table(), type);
}

} // namespace

SmartPtr<Resource> build(const std::string& type, const std::string& id, SmartPtr<BackingStore> data) {
    Builder builder = builderOf(type);
    return builder ? builder(id, data) : nullptr;
}

bool has(const std::string& type) {
    return builderOf(type) != nullptr;
}

bool add(const std::string& type, Builder builder) {
    std::unique_lock<std::shared_mutex> writing(table().lock);
    if (find(table(), type))
        return false;
    table().kinds.push_back({type, builder});
    return true;
}

} // namespace Qvist::ResourceKinds
