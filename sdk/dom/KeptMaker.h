// A name and the node factory's maker for it, kept for the many nodes made of one name.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/NodeFactory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qvist::Dom {

// The factory is asked for the name's maker at the first node, and again only once the name
// changes or the factory's classes have (a class registered or unregistered, a module's classes
// gone with it): a maker from before is never used after that. One thread's: a thread that
// keeps makers keeps its own.
class KeptMaker {
public:
    const std::string& name() const { return name_; }
    // Gives it the name; false, and what it keeps stays, when it already had that name.
    bool rename(std::string_view name) {
        if (name_ == name)
            return false;
        renameTo(name);
        return true;
    }
    // A new node as NodeFactory::createNodeInstance(name()) makes it now.
    SmartPtr<INode> make() {
        if (!factory_ || generation_ != factory_->generation())
            lookUp();
        return maker_.make(name_);
    }

private:
    void renameTo(std::string_view name);
    void lookUp();

    std::string name_;
    NodeFactory* factory_ = nullptr; // null until the maker is looked up for the name
    NodeFactory::Maker maker_;
    uint64_t generation_ = 0; // the factory's, when the maker was looked up
};

} // namespace Qvist::Dom
