#include "dom/XmlDomTree.h"

#include "core/File.h"
#include "services/DomXmlParser.h"
#include "services/FileBackingStoreIO.h"

namespace Qvist::Dom {

SmartPtr<INode> getXMLDomTree(std::wstring& path) {
    File file(path);
    if (!file.exists() || file.isFolder())
        return nullptr;
    SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(file, false));
    return readElementTree(io->read());
}

SmartPtr<INode> readElementTree(SmartPtr<BackingStore> store) {
    store->seekStart(0);
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    if (!parser.parse(store, -1))
        return nullptr;
    return parser.detachRoot();
}

} // namespace Qvist::Dom
