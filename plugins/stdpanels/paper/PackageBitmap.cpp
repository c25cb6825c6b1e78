/*
 * Resolves the address and decodes the bitmap inside one try block, so that a thrown Exception and
 * an image that is not good both give null.
 */
#include "paper/PackageBitmap.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "resources/BmpImage.h"

namespace Qvist {

SmartPtr<Image> loadPackageBitmap(XUL::Toolkit& toolkit, const std::wstring& url) {
    try {
        SmartPtr<BackingStore> store = toolkit.getURLResolver().resolve(url);
        SmartPtr<BmpImage> image(new BmpImage(narrow(url), store));
        if (image->good())
            return image;
    } catch (const Exception&) {
    }
    return nullptr;
}

} // namespace Qvist
