// The process-wide registry of page-model element classes: an element name gives a node of
// its class with its fixed type number, and an unknown name a plain element.
#pragma once
#include "core/Base.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace QvPlatform {
template <class T> class Immortal;
}

namespace Qvist::Dom {

// Registration and lookup may come from any thread: the registry is read under a shared lock
// and changed under an exclusive one.
class NodeFactory : public virtual Base {
public:
    using Creator = SmartPtr<INode> (*)(unsigned int type);

    // Made on first use, whichever thread comes first, and never destroyed.
    static NodeFactory* getInstance();

    SmartPtr<INode> createNodeInstance(std::string name);
    // What createNodeInstance does for a name, looked up once for many nodes of that name.
    class Maker {
    public:
        // A node as createNodeInstance(name) makes it, for the name the maker was asked for.
        SmartPtr<INode> make(const std::string& name) const;

    private:
        friend class NodeFactory;
        Creator creator_ = nullptr; // null: a plain element of the name
        uint32_t type_ = 0;
        const std::string* shared_ = nullptr; // a plain element's name in the shared names, if kept there
    };
    Maker makerOf(std::string_view name);
    // Changes with every class registered or unregistered: a maker kept from before holds while
    // it is the same.
    uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    // The next free type value, 16, 32 and on up to 2^31; NodeFactoryException when the name
    // is taken or no value is free.
    unsigned int registerClass(std::string name, Creator creator);
    // Gives the class's type value back; NodeFactoryException when the name is not registered.
    void unregisterClass(std::string name);

    virtual ~NodeFactory();

private:
    struct Entry {
        Creator creator;
        uint32_t type;
    };
    template <class T> static SmartPtr<INode> create(unsigned int type) { return new T(type); }
    friend class QvPlatform::Immortal<NodeFactory>;

    NodeFactory();
    void registerDefaultNodeClasses();
    void findNextAvailableNodeType();

    std::shared_mutex lock_;
    std::map<std::string, Entry, std::less<>> registry_;
    uint32_t nextType_ = 1;
    uint32_t typesInUse_ = 0;
    std::atomic<uint64_t> generation_{0};
};

} // namespace Qvist::Dom
