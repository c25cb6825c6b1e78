// What builds the widget of one XUL element: a builder object, or a free function wrapped in one.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/Forward.h"
#include "ui/xul/XULDocLoader.h"

namespace Qvist::Services {

class BuilderFunctor : public RefCount {
public:
    ~BuilderFunctor() override;
    virtual SmartPtr<XUL::Visible> build(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) = 0;
};

class FreeFuncBuilder : public BuilderFunctor {
public:
    typedef SmartPtr<XUL::Visible> (*Function)(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element);
    explicit FreeFuncBuilder(Function function) : function_(function) {}
    SmartPtr<XUL::Visible> build(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) override;

private:
    Function function_;
};

} // namespace Qvist::Services
