// What a job archive reader tells its caller, in document order: scope boundaries, the
// properties of each scope and the rebuilt node tree of each page. Every event does nothing
// by default, so a processor overrides only what it needs.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <string>

namespace Qvist::Services {

class OPAProcessor {
public:
    virtual ~OPAProcessor() = default;

    // After the scope's property events.
    virtual void startJob() {}
    virtual void startDocument() {}
    virtual void startPage() {}
    // The page's root node; null when the page part holds no element.
    virtual void sendNode(SmartPtr<Dom::INode> node) {}
    virtual void endPage() {}
    virtual void endDocument() {}
    virtual void endJob() {}
    // One property part, which an empty part does not announce at all.
    virtual void startProperties() {}
    virtual void enterContext(std::string name) {}
    virtual void setProperty(std::string name, std::string value) {}
    virtual void removeProperty(std::string name, std::string value) {}
    virtual void exitContext() {}
    virtual void endProperties() {}
};

} // namespace Qvist::Services
