// The plug-in that does nothing: the factory's stand-in for a manifest entry whose library is
// missing or fails to load, so that every entry has an object in the host's list.
#pragma once
#include "dom/INode.h"
#include "dom/Scope.h"
#include "host/IPlugin.h"

#include <list>
#include <string>

namespace Qvist {

class DOMPlugin : public IPlugin {
public:
    DOMPlugin(Host& host, const std::string& name, const PropertyManager& settings,
              SmartPtr<Services::Library> package);
    ~DOMPlugin() override;

    void create() override {}
    void initialise() override {}
    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return name_; }
    PluginConstraint& getConstraint() override { return constraint_; }
    const PluginConstraint& getConstraint() const override { return constraint_; }

    virtual void jobAdded(SmartPtr<Dom::JobScope>) {}
    virtual void documentAdded(SmartPtr<Dom::DocumentScope>) {}
    virtual void pageAdded(SmartPtr<Dom::PageScope>) {}
    virtual void nodeAdded(SmartPtr<Dom::INode>) {}

protected:
    void sendJob(SmartPtr<Dom::JobScope>) {}
    void sendDoc(SmartPtr<Dom::DocumentScope>) {}
    void sendPage(SmartPtr<Dom::PageScope>) {}
    void insertNode(SmartPtr<Dom::PageScope>, SmartPtr<Dom::INode>) {}
    void insertNode(SmartPtr<Dom::INode>, SmartPtr<Dom::INode>) {}
    void addNodeMask(const std::string&) {}

private:
    void privNodeAdded(SmartPtr<Dom::INode>) {}

    std::list<std::string> nodeMasks_;
    std::string name_;
    PluginConstraint constraint_;
};

} // namespace Qvist
