/*
 * Turns element names into page-model nodes through a registry that maps a name to a creator
 * function and a type number. A lookup goes through makerOf, which copies what it finds into a
 * maker; createNodeInstance uses such a maker once, while a caller may keep one and compare
 * generation() to learn whether the registry has changed since. The constructor enters the
 * built-in classes. registerClass and unregisterClass change the registry, the type values in use
 * and the generation together under the exclusive lock.
 */
#include "dom/NodeFactory.h"

#include "core/Exceptions.h"
#include "dom/Brush.h"
#include "dom/Canvas.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/GradientBrush.h"
#include "dom/GradientStop.h"
#include "dom/ImageBrush.h"
#include "dom/JobNode.h"
#include "dom/LinearGradientBrush.h"
#include "dom/Node.h"
#include "dom/PathElement.h"
#include "dom/RadialGradientBrush.h"
#include "dom/SolidColourBrush.h"
#include "dom/VisualBrush.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace Qvist::Dom {

namespace {
// Registered classes get single-bit values from 16 up; the built-in numbers stop at 15, so the two
// ranges cannot meet.
constexpr uint32_t kFirstRegistered = 16;
}

NodeFactory* NodeFactory::getInstance() {
    static QvPlatform::Immortal<NodeFactory> instance;
    return &instance.get();
}

NodeFactory::NodeFactory() {
    registerDefaultNodeClasses();
}

NodeFactory::~NodeFactory() {
    registry_.clear();
}

// The built-in element classes with their fixed type numbers.
void NodeFactory::registerDefaultNodeClasses() {
    const struct {
        const std::string& name;
        uint32_t type;
        Creator creator;
    } rows[] = {
        {Brush::cTypeName, 2, create<Brush>},
        {Canvas::cTypeName, 3, create<Canvas>},
        {FixedPage::cTypeName, 4, create<FixedPage>},
        {Glyphs::cTypeName, 5, create<Glyphs>},
        {GradientBrush::cTypeName, 6, create<GradientBrush>},
        {ImageBrush::cTypeName, 7, create<ImageBrush>},
        {LinearGradientBrush::cTypeName, 8, create<LinearGradientBrush>},
        {RadialGradientBrush::cTypeName, 9, create<RadialGradientBrush>},
        {SolidColourBrush::cTypeName, 10, create<SolidColourBrush>},
        {VisualBrush::cTypeName, 11, create<VisualBrush>},
        {GradientStop::cTypeName, 12, create<GradientStop>},
        {DocumentNode::cTypeName, 15, create<DocumentNode>},
        {JobNode::cTypeName, 14, create<JobNode>},
        {PathElement::cTypeName, 13, create<PathElement>},
    };
    // No lock is taken, as only the constructor runs this. The numbers are not entered in
    // typesInUse_, which tracks the values from 16 up.
    for (const auto& row : rows)
        registry_[row.name] = Entry{row.creator, row.type};
    nextType_ = kFirstRegistered;
}

SmartPtr<INode> NodeFactory::createNodeInstance(std::string name) {
    return makerOf(name).make(name);
}

NodeFactory::Maker NodeFactory::makerOf(std::string_view name) {
    Maker maker;
    {
        // Creator and type are copied out under the lock, so the maker does not point into the
        // registry. The inner block ends the lock before the name is interned.
        std::shared_lock lock(lock_);
        const auto it = registry_.find(name);
        if (it != registry_.end()) {
            maker.creator_ = it->second.creator;
            maker.type_ = it->second.type;
            return maker;
        }
    }
    // A plain element's name is looked up once, here, for every node the maker makes.
    maker.shared_ = NodeArena::internShared(name);
    return maker;
}

SmartPtr<INode> NodeFactory::Maker::make(const std::string& name) const {
    if (creator_)
        return creator_(type_);
    return SmartPtr<INode>(shared_ ? new Node(Node::SharedName{*shared_}) : new Node(name));
}

unsigned int NodeFactory::registerClass(std::string name, Creator creator) {
    std::unique_lock lock(lock_);
    // Both checks come before any change, so a refused registration leaves the registry, the type
    // values and the generation as they were.
    if (nextType_ == 0)
        throw NodeFactoryException("Factory is at full capacity - can't register more classes.");
    if (registry_.count(name))
        throw NodeFactoryException("Class name already in use");
    const uint32_t type = nextType_;
    registry_[name] = Entry{creator, type};
    generation_.fetch_add(1, std::memory_order_release);
    // Marked before the search below, which could otherwise hand out the same value again: after
    // 2^31 the shift gives 0 and the loop would find this bit free.
    typesInUse_ |= type;
    findNextAvailableNodeType();
    return type;
}

void NodeFactory::unregisterClass(std::string name) {
    std::unique_lock lock(lock_);
    const auto it = registry_.find(name);
    if (it == registry_.end())
        throw NodeFactoryException("Class name is not in use");
    typesInUse_ &= ~it->second.type;
    if (nextType_ == 0)
        nextType_ = it->second.type;
    registry_.erase(it);
    generation_.fetch_add(1, std::memory_order_release);
}

// The next value doubles; when that leaves the word or is still in use, the highest free
// value from 16 up is taken, and 0 (full) when there is none.
void NodeFactory::findNextAvailableNodeType() {
    nextType_ <<= 1;
    if (nextType_ != 0 && !(typesInUse_ & nextType_))
        return;
    nextType_ = 0;
    // The loop does not stop at the first free bit, so the last one found stays: with 16 and 64
    // free it gives 64.
    for (uint32_t bit = kFirstRegistered; bit != 0; bit <<= 1)
        if (!(typesInUse_ & bit))
            nextType_ = bit;
}

} // namespace Qvist::Dom
