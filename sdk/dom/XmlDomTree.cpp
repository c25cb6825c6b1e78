#include "dom/XmlDomTree.h"

#include "core/File.h"
#include "services/DomXmlParser.h"
#include "services/FileBackingStoreIO.h"

namespace Qvist::Dom {

SmartPtr<INode> getXMLDomTree(std::wstring& path) {
    File file(path);
    if (!file.exists() || file.isFolder())
        return nullptr;
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(file, false));
    SmartPtr<BackingStore> store = io->read();
    store->seekStart(0);
    if (!parser.parse(store, -1))
        return nullptr;
    return parser.detachRoot();
}

} // namespace Qvist::Dom
