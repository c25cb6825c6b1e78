#include "pipeline/PageElementCache.h"

#include "core/Exception.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "pipeline/HeldPageForm.h"
#include "pipeline/PageElementCacheOPAProc.h"
#include "services/OPAProcessor.h"
#include "services/OPAReader.h"
#include "services/OPAWriter.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace Qvist {
namespace {

constexpr unsigned kJobType = 14;
constexpr unsigned kDocumentType = 15;
constexpr unsigned kPageType = 4;
// Held forms are written and read through a buffer each thread keeps, so that holding a page
// or reading it back costs no allocation of its size; one grown past this is let go.
constexpr size_t kLargestBufferKept = 1 << 20;

void trimBuffer(std::string& buffer) {
    if (buffer.capacity() > kLargestBufferKept)
        std::string().swap(buffer);
}

// The nodes a walk is inside, with the index of the next child of each: the first levels in
// place, deeper ones on the heap.
class WalkStack {
public:
    struct Frame {
        Dom::INode* node;
        size_t next;
    };
    bool empty() const { return size_ == 0; }
    Frame& back() { return size_ <= kInPlace ? inPlace_[size_ - 1] : deeper_[size_ - 1 - kInPlace]; }
    void push(Dom::INode* node) {
        if (size_ < kInPlace)
            inPlace_[size_] = {node, 0};
        else
            deeper_.push_back({node, 0});
        ++size_;
    }
    void pop() {
        if (size_ > kInPlace)
            deeper_.pop_back();
        --size_;
    }

private:
    static constexpr size_t kInPlace = 32;
    Frame inPlace_[kInPlace];
    std::vector<Frame> deeper_;
    size_t size_ = 0;
};

// Visits a tree in document order without recursion: `enter` decides whether to descend into
// the node it is given, `leave` (when given) runs once a node's subtree is done. The callbacks
// may add children but take no node out of the tree: the walk holds the nodes it is inside by
// their parents' references alone.
template <class Enter, class Leave> void walk(Dom::INode& root, Enter&& enter, Leave&& leave) {
    if (!enter(root) || root.getNumChildren() == 0) {
        leave(root);
        return;
    }
    WalkStack frames;
    frames.push(&root);
    while (!frames.empty()) {
        WalkStack::Frame& top = frames.back();
        Dom::INode* node = top.node;
        if (top.next < node->getNumChildren()) {
            Dom::INode* child = node->childAt(top.next++);
            if (enter(*child) && child->getNumChildren() > 0)
                frames.push(child);
            else
                leave(*child);
        } else {
            frames.pop();
            leave(*node);
        }
    }
}

const char* const kUnnamedPage = "a held page";

std::string pageName(const SmartPtr<Dom::INode>& page) {
    if (page && page->containsAttr("Name"))
        return page->getAttr("Name").toString();
    return kUnnamedPage;
}

} // namespace

// A held page is never printed blank: one that cannot be read back raises.
void PageElementCache::cannotReadBack(const HeldFor& page) {
    const std::string name = page.page ? pageName(*page.page) : page.name ? *page.name : kUnnamedPage;
    throw Exception("PageElementCache", "the held page cannot be read back: " + name);
}

PageElementCache::PageElementCache() = default;

PageElementCache::PageElementCache(SmartPtr<Dom::INode> root) : PageElementCache() {
    addPageElementTree(root);
}

PageElementCache::~PageElementCache() {
    if (store)
        store->resizeCache(0);
    dropHeld();
    // Every node still listed may outlive the cache: none keeps a reference to it. Each list's
    // nodes are let go of by type, the highest first.
    release(own[2]); // documents
    release(own[1]); // jobs
    if (content)
        for (size_t i = kContentLists; i-- > 1;) // paths down to glyph runs
            release((*content)[i]);
    release(own[0]); // pages
    if (content)
        release((*content)[0]); // canvases
}

unsigned PageElementCache::mergeEventMask(unsigned bits) {
    eventMask = static_cast<uint16_t>(eventMask | bits);
    return eventMask;
}

void PageElementCache::checkType(unsigned type) const {
    if (type >= kTypeCount)
        throw std::out_of_range("invalid vector<T> subscript");
}

bool PageElementCache::empty(unsigned type) const {
    checkType(type);
    if (type == kPageType)
        settlePage();
    const ElementList* list = findList(type);
    return !list || list->empty();
}

PageElementCache::ElementList& PageElementCache::getElementList(unsigned type) {
    checkType(type);
    if (type == kPageType)
        settlePage();
    if (isFiledType(type))
        return filedList(type);
    // Nothing is ever filed into it, and no one but a cache changes a list.
    static ElementList none;
    return none;
}

SmartPtr<Dom::INode> PageElementCache::first(unsigned type) const {
    const ElementList* list = findList(type);
    return list && !list->empty() ? list->front() : nullptr;
}

SmartPtr<Dom::INode> PageElementCache::getJob() const {
    return first(kJobType);
}

SmartPtr<Dom::INode> PageElementCache::getDocument() const {
    return first(kDocumentType);
}

SmartPtr<Dom::INode> PageElementCache::getFixedPage() const {
    settlePage();
    return first(kPageType);
}

void PageElementCache::makeDeferredPage() {
    flags &= ~kPageDeferred;
    addPageElementTree(deferred->makePage());
}

void PageElementCache::file(const SmartPtr<Dom::INode>& node) {
    // A deferred page stays the first page filed.
    if ((flags & kPageDeferred) && node->getType() == kPageType)
        makeDeferredPage();
    node->setCache(this);
    filedList(node->getType()).push_back(node.get(), firstCapacity(node->getType()));
}

void PageElementCache::unfile(const SmartPtr<Dom::INode>& node) {
    if (node->getPageElementCache() == this)
        node->setCache(nullptr);
    if (ElementList* list = isFiled(*node) ? findList(node->getType()) : nullptr)
        list->removeIf([&](const Dom::INode* n) { return n == node.get(); });
}

bool PageElementCache::addPageElement(SmartPtr<Dom::INode>& node) {
    if (node->getPageElementCache() == this)
        return false;
    if (isFiled(*node))
        file(node);
    return true;
}

void PageElementCache::addPageElementTree(SmartPtr<Dom::INode> root) {
    if (!root)
        return;
    // A deferred page stays the first page filed (a page is filed as a tree's root).
    if ((flags & kPageDeferred) && root->getType() == kPageType)
        makeDeferredPage();
    // The list of each filed type met, found once a walk.
    static_assert(kFiledTypes >> 16 == 0, "every filed type has a place below 16");
    std::array<ElementList*, 16> lists{};
    walk(
        *root,
        [this, &lists](Dom::INode& node) {
            if (node.getPageElementCache() == this)
                return false; // filed here already, with its subtree
            const unsigned type = node.getType();
            if (isFiledType(type)) {
                ElementList*& list = lists[type];
                if (!list)
                    list = &filedList(type);
                node.setCache(this);
                list->push_back(&node, firstCapacity(type));
            }
            return true;
        },
        [](Dom::INode&) {});
}

void PageElementCache::removePageElement(SmartPtr<Dom::INode>& node) {
    unfile(node);
}

void PageElementCache::removePageElementTree(SmartPtr<Dom::INode> root) {
    removePageElementTrees({std::move(root)});
}

void PageElementCache::removePageElementTrees(const std::vector<SmartPtr<Dom::INode>>& roots) {
    // One pass over each list touched, however large and many the subtrees.
    std::vector<std::unordered_set<const Dom::INode*>> leaving(kTypeCount);
    bool any = false;
    for (const SmartPtr<Dom::INode>& root : roots) {
        if (!root)
            continue;
        walk(
            *root, [](Dom::INode&) { return true; },
            [&](Dom::INode& node) {
                if (node.getPageElementCache() == this)
                    node.setCache(nullptr);
                if (isFiled(node)) {
                    leaving[node.getType()].insert(&node);
                    any = true;
                }
            });
    }
    if (!any)
        return;
    for (unsigned type = 0; type < kTypeCount; ++type)
        if (ElementList* list = leaving[type].empty() ? nullptr : findList(type))
            list->removeIf([&](const Dom::INode* n) { return leaving[type].count(n) > 0; });
}

void PageElementCache::clearList(unsigned type) {
    if (ElementList* list = findList(type))
        release(*list);
}

std::vector<SmartPtr<Dom::INode>> PageElementCache::detachContent(unsigned typeMask) {
    SmartPtr<Dom::INode> page = getFixedPage();
    for (unsigned type = 2; type <= 16; ++type)
        if (typeMask & (1u << type))
            clearList(type);
    // Children still filed here are taken out of their lists as they leave the page.
    return page ? page->detachChildren() : std::vector<SmartPtr<Dom::INode>>();
}

void PageElementCache::removeElementsByMask(unsigned typeMask) {
    detachContent(typeMask);
}

void PageElementCache::deflate() {
    if (isDeflated())
        return;
    SmartPtr<Dom::INode> page = getFixedPage();
    if (!page)
        return;
    static thread_local std::string compact;
    compact.clear();
    const bool isCompact = HeldPageForm::write(*page, compact);
    // Past the bound of held bytes in memory, a compact form goes to the spill file; one that
    // cannot be written there stays in memory.
    HeldPageSpill::Form form;
    if (isCompact && !HeldPageSpill::fitsInMemory(compact.size()))
        form = HeldPageSpill::write(compact.data(), compact.size());
    SmartPtr<BackingStore> held;
    if (!form) {
        held = store ? store : SmartPtr<BackingStore>(new BackingStore(0));
        // Offered for spilling: the memory budget moves it to a temporary file when memory runs short.
        held->deflate(false, nullptr);
        if (isCompact)
            held->write(compact.data(), compact.size());
        else
            writeArchive(page, held);
    }
    removeElementsByMask(kContentTypes);
    if (form) {
        spilled = std::move(form);
    } else {
        store = held;
        if (isCompact) {
            countedInMemory = static_cast<uint32_t>(compact.size());
            HeldPageSpill::countInMemory(countedInMemory);
        }
    }
    flags |= kDeflated;
    trimBuffer(compact);
}

void PageElementCache::dropHeld() {
    store = nullptr;
    spilled.reset();
    HeldPageSpill::forgetInMemory(countedInMemory);
    countedInMemory = 0;
}

void PageElementCache::writeArchive(const SmartPtr<Dom::INode>& page, const SmartPtr<BackingStore>& held) {
    Services::OPAWriter writer(nullptr, false);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    walk(
        *page,
        [&](Dom::INode& node) {
            writer.startNode(SmartPtr<Dom::INode>(&node));
            return true;
        },
        [&](Dom::INode& node) { writer.endNode(SmartPtr<Dom::INode>(&node)); });
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    writer.write(held);
}

std::vector<SmartPtr<Dom::INode>> PageElementCache::takeContent() {
    SmartPtr<Dom::INode> page = getFixedPage();
    if (!page)
        return {};
    if (isDeflated() && (store || spilled) && !deferred) {
        std::vector<SmartPtr<Dom::INode>> children = readHeld(page);
        flags &= ~kDeflated;
        dropHeld();
        return children;
    }
    inflate();
    return detachContent(kContentTypes);
}

void PageElementCache::deferContent(SmartPtr<DeferredContent> content) {
    if (isDeflated() || !getFixedPage())
        return;
    deferred = std::move(content);
    flags |= kDeflated;
}

void PageElementCache::deferPage(SmartPtr<DeferredContent> page) {
    if (isDeflated() || getFixedPage())
        return;
    deferred = std::move(page);
    flags |= kDeflated | kPageDeferred;
}

void PageElementCache::inflate() {
    if (!isDeflated())
        return;
    if (deferred) {
        settlePage();
        const SmartPtr<DeferredContent> content = std::move(deferred);
        deferred = nullptr;
        flags &= ~kDeflated;
        if (SmartPtr<Dom::INode> page = getFixedPage())
            content->build(*page);
        return;
    }
    SmartPtr<Dom::INode> page = getFixedPage();
    std::vector<SmartPtr<Dom::INode>> children = readHeld(page);
    flags &= ~kDeflated;
    // Attaching to a page of this cache files each subtree in order.
    if (page)
        page->attachChildren(children);
    // Rebuilt resources read their data through windows that keep the store alive.
    dropHeld();
}

std::vector<SmartPtr<Dom::INode>> PageElementCache::readCompact(const char* bytes, size_t size,
                                                                const HeldFor& page) {
    try {
        return HeldPageForm::read(bytes, size);
    } catch (const Exception&) {
        cannotReadBack(page);
    }
}

std::vector<SmartPtr<Dom::INode>> PageElementCache::readSpilled(const HeldPageSpill::Form& spilled,
                                                                const HeldFor& page) {
    static thread_local std::string bytes;
    if (!spilled.read(bytes))
        cannotReadBack(page);
    std::vector<SmartPtr<Dom::INode>> children = readCompact(bytes.data(), bytes.size(), page);
    trimBuffer(bytes);
    return children;
}

const char* PageElementCache::heldBytes(const SmartPtr<BackingStore>& store, std::string& copy,
                                        size_t* size) {
    const char* bytes = store->contiguousBytes(size);
    if (bytes)
        return bytes;
    // Moved to a file by the memory budget: read back whole from the start.
    copy.resize(store->size());
    store->seekStart(0);
    copy.resize(store->read(copy.data(), copy.size()));
    *size = copy.size();
    return copy.data();
}

std::vector<SmartPtr<Dom::INode>> PageElementCache::readHeld(const SmartPtr<Dom::INode>& node) {
    const HeldFor page{&node};
    if (spilled)
        return readSpilled(spilled, page);
    if (!store)
        cannotReadBack(page);
    size_t size = 0;
    std::string copy;
    const char* bytes = heldBytes(store, copy, &size);
    if (HeldPageForm::isCompact(bytes, size))
        return readCompact(bytes, size, page);
    SmartPtr<Services::OPAReader> reader(new Services::OPAReader);
    PageElementCacheOPAProc processor;
    if (!reader->read(store, &processor) || !processor.getNode())
        cannotReadBack(page);
    return processor.getNode()->detachChildren();
}

HeldPageContent PageElementCache::takeHeldContent() {
    HeldPageContent content;
    if (!isDeflated() || deferred)
        return content;
    SmartPtr<Dom::INode> page = getFixedPage();
    if (!page)
        return content;
    if (!spilled) {
        size_t size = 0;
        std::string copy;
        const char* bytes = store ? heldBytes(store, copy, &size) : nullptr;
        if (!bytes || !HeldPageForm::isCompact(bytes, size))
            return content;
    }
    content.store = std::move(store);
    store = nullptr;
    content.spilled = std::move(spilled);
    content.countedInMemory = countedInMemory;
    countedInMemory = 0;
    if (page->containsAttr("Name"))
        content.pageName = std::make_unique<std::string>(pageName(page));
    flags &= ~kDeflated;
    return content;
}

HeldPageContent::HeldPageContent(HeldPageContent&& other) noexcept
    : store(std::move(other.store)), spilled(std::move(other.spilled)),
      countedInMemory(other.countedInMemory), pageName(std::move(other.pageName)) {
    other.store = nullptr;
    other.countedInMemory = 0;
}

HeldPageContent& HeldPageContent::operator=(HeldPageContent&& other) noexcept {
    if (this != &other) {
        reset();
        store = std::move(other.store);
        other.store = nullptr;
        spilled = std::move(other.spilled);
        countedInMemory = other.countedInMemory;
        other.countedInMemory = 0;
        pageName = std::move(other.pageName);
    }
    return *this;
}

HeldPageContent::~HeldPageContent() {
    reset();
}

void HeldPageContent::reset() {
    if (store)
        store->resizeCache(0);
    store = nullptr;
    spilled.reset();
    HeldPageSpill::forgetInMemory(countedInMemory);
    countedInMemory = 0;
    pageName.reset();
}

std::vector<SmartPtr<Dom::INode>> HeldPageContent::take() {
    const PageElementCache::HeldFor page{nullptr, pageName.get()};
    std::vector<SmartPtr<Dom::INode>> children;
    if (spilled) {
        children = PageElementCache::readSpilled(spilled, page);
    } else {
        if (!store)
            PageElementCache::cannotReadBack(page);
        size_t size = 0;
        std::string copy;
        const char* bytes = PageElementCache::heldBytes(store, copy, &size);
        children = PageElementCache::readCompact(bytes, size, page);
    }
    reset();
    return children;
}

} // namespace Qvist
