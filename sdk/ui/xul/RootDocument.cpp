#include "ui/xul/RootDocument.h"

namespace Qvist::XUL {

const std::string& rootTabPanelDocument() {
    // Element builders look at element names only; the namespace marks the document as XUL.
    static const std::string text = "<?xml version=\"1.0\"?>\n"
                                    "<tabpanel xmlns=\"urn:qvist:xul\" id=\"tabs\" drivertab=\"true\" "
                                    "width=\"400\" height=\"300\"/>\n";
    return text;
}

SmartPtr<BackingStore> rootTabPanelPart() {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    const std::string& text = rootTabPanelDocument();
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

} // namespace Qvist::XUL
