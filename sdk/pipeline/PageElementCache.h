// One page as it travels through the page pipeline, or an event-only marker of a document or
// job end: the page's job, document and page nodes and every node of the page tree of a filed
// type, in one list per node type, with the page's job event bits. A page that is held can be
// deflated (its tree written into a store that the memory budget may move to a temporary file,
// in the compact held form or, for pages with resources, as a job archive) and inflated again,
// unchanged. Compact held forms past the process's bound of held bytes in memory go to the
// spill file of pipeline/HeldPageSpill instead, and are read back from it by offset.
//
// Nodes record the cache they are filed in, and the node tree tells that cache of every subtree
// that joins or leaves one of its nodes. A subtree may join while a caller walks a list (the
// fill, stroke and GDI-brush getters of glyph runs and paths install a brush as a new property
// element): lists only grow at their back and never move what they hold, so a walk in progress
// stays valid and meets the new nodes after the ones it has seen. A page is used by one thread
// at a time (the pipeline hands whole pages to the writer thread), so there is no lock.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "pipeline/ElementList.h"
#include "pipeline/HeldPageSpill.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qvist {

// The content of a held page in the compact form, taken out of its cache to be kept without
// the cache and its page node (`PageElementCache::takeHeldContent`): read back once with
// `take`. It keeps its count in the bound of held bytes in memory while its form is in memory.
class HeldPageContent {
public:
    HeldPageContent() = default;
    HeldPageContent(HeldPageContent&& other) noexcept;
    HeldPageContent& operator=(HeldPageContent&& other) noexcept;
    ~HeldPageContent();
    HeldPageContent(const HeldPageContent&) = delete;
    HeldPageContent& operator=(const HeldPageContent&) = delete;

    explicit operator bool() const { return store || spilled; }
    // The content, in order; raises the cache's error naming the page when it cannot be read
    // back. Empty afterwards.
    std::vector<SmartPtr<Dom::INode>> take();

private:
    friend class PageElementCache;
    void reset();

    SmartPtr<BackingStore> store;
    HeldPageSpill::Form spilled;
    uint32_t countedInMemory = 0;
    std::unique_ptr<std::string> pageName; // the page's "Name", for the error; null without one
};

// The content of a page built when it is first read (`PageElementCache::deferContent`): held
// by the cache by one reference, so that a deferred page costs its cache no more than a pointer.
// Given with `PageElementCache::deferPage`, it makes the page node too, on the first read of the
// page, so that a page no one has read yet holds neither its node nor its settings.
class DeferredContent : public RefCount {
public:
    // Attaches the content under the page node; run at most once.
    virtual void build(Dom::INode& page) = 0;
    // The page node, without its content; run at most once, before `build`.
    virtual SmartPtr<Dom::INode> makePage() { return nullptr; }
};

class PageElementCache : public virtual RefCount {
public:
    using ElementList = Qvist::ElementList;

    // The types filed: 3 to 11, 13, 14 and 15 (page elements, brushes, job and document).
    static constexpr uint32_t kFiledTypes = 0xEFF8;
    // What deflate takes out of the lists: all but the page, job and document.
    static constexpr uint32_t kContentTypes = 0x2FE8;
    static constexpr unsigned kTypeCount = 32;

    PageElementCache();
    explicit PageElementCache(SmartPtr<Dom::INode> root);
    ~PageElementCache() override;
    PageElementCache(const PageElementCache&) = delete;
    PageElementCache& operator=(const PageElementCache&) = delete;

    void setEventMask(unsigned mask) { eventMask = static_cast<uint16_t>(mask); }
    unsigned getEventMask() const { return eventMask; }
    unsigned mergeEventMask(unsigned bits);
    bool isDeflated() const { return flags & kDeflated; }
    // The page node is still to be made (`deferPage`).
    bool isPageDeferred() const { return flags & kPageDeferred; }
    // The held form of a deflated page kept in memory; null while the page is in memory or
    // when its form was spilled.
    SmartPtr<BackingStore> getStore() const { return store; }
    bool isSpilled() const { return bool(spilled); }

    // A type of 32 or more raises the standard out-of-range error. Each list stays where it is
    // for the cache's life once asked for or filed into; the list of a type not filed is one
    // empty list all caches share.
    bool empty(unsigned type) const;
    ElementList& getElementList(unsigned type);

    // The first node filed of type 14, 15 and 4; null when there is none.
    SmartPtr<Dom::INode> getJob() const;
    SmartPtr<Dom::INode> getDocument() const;
    SmartPtr<Dom::INode> getFixedPage() const;

    // Files one node; false when it is filed here already. A node of a type not filed is left
    // as it is (true).
    bool addPageElement(SmartPtr<Dom::INode>& node);
    // Files the node and every node below it, in document order; a node filed here already is
    // skipped with its subtree.
    void addPageElementTree(SmartPtr<Dom::INode> root);
    // Takes the node, or the node and its subtree, out; each one leaves no reference to this
    // cache behind.
    void removePageElement(SmartPtr<Dom::INode>& node);
    void removePageElementTree(SmartPtr<Dom::INode> root);
    // The same for several subtrees at once, with one pass over each list touched however many
    // subtrees there are.
    void removePageElementTrees(const std::vector<SmartPtr<Dom::INode>>& roots);
    // Detaches the page's children and empties the lists of the types in the mask (2 to 16).
    void removeElementsByMask(unsigned typeMask);

    // Writes the page's tree into the store and drops it from memory; nothing for a cache
    // without a page. The page, job and document nodes stay.
    void deflate();
    // Reads the tree back under the same page node; a store that cannot be read back raises a
    // Qvist::Exception naming the page, so a held page is never printed blank.
    void inflate();
    // Takes the page's content off it and out of this cache, in order; a held page's is read
    // back straight, without being filed here and taken out again on the way (as for a page
    // whose content moves at once onto another page).
    std::vector<SmartPtr<Dom::INode>> takeContent();
    // Holds a page whose content is not built yet: the cache counts as deflated, and the first
    // inflate builds it once under the page node. Nothing for a cache without a page or one
    // deflated already.
    void deferContent(SmartPtr<DeferredContent> content);
    // Holds a page whose node is not made yet: the cache counts as holding a deflated page, the
    // first read of its page (its node, its list or an inflate) makes the node with
    // `makePage` and files it, and the first inflate builds its content. Nothing for a cache
    // that holds a page already.
    void deferPage(SmartPtr<DeferredContent> page);
    // The held content of a page deflated in the compact form, taken out of this cache, which
    // is left holding its page without content and not deflated; empty (the cache unchanged)
    // for a cache not so held.
    HeldPageContent takeHeldContent();

private:
    friend class HeldPageContent;
    static constexpr uint16_t kDeflated = 0x0001;
    static constexpr uint16_t kPageDeferred = 0x0002;

    // Makes and files the deferred page node on the first read of the page.
    void settlePage() const {
        if (flags & kPageDeferred)
            const_cast<PageElementCache*>(this)->makeDeferredPage();
    }
    void makeDeferredPage();

    // The job archive form, for a page whose nodes hold what only it keeps (resources as parts).
    static void writeArchive(const SmartPtr<Dom::INode>& page, const SmartPtr<BackingStore>& held);
    // The held children, from the spill file, the compact form or the archive; raises when
    // they cannot be read.
    std::vector<SmartPtr<Dom::INode>> readHeld(const SmartPtr<Dom::INode>& page);
    // The page a held form is read for, named only in the error when it cannot be read back:
    // by the page node, else by the name kept for it (else unnamed).
    struct HeldFor {
        const SmartPtr<Dom::INode>* page = nullptr;
        const std::string* name = nullptr;
    };
    [[noreturn]] static void cannotReadBack(const HeldFor& page);
    static std::vector<SmartPtr<Dom::INode>> readSpilled(const HeldPageSpill::Form& spilled,
                                                         const HeldFor& page);
    static std::vector<SmartPtr<Dom::INode>> readCompact(const char* bytes, size_t size, const HeldFor& page);
    // The bytes of a held store, read whole; `copy` holds them when the store is in a file.
    static const char* heldBytes(const SmartPtr<BackingStore>& store, std::string& copy, size_t* size);
    // Lets go of the held form, and of its count in the bound of held bytes in memory.
    void dropHeld();
    static bool isFiledType(unsigned type) { return type < kTypeCount && ((1u << type) & kFiledTypes); }
    static bool isFiled(const Dom::INode& node) { return isFiledType(node.getType()); }
    // The list of each filed type, -1 for a type not filed: the page's, job's and document's
    // first (the cache's own), then the content's (made with the first content filed).
    static constexpr int8_t kListOf[16] = {-1, -1, -1, 3, 0, 4, 5, 6, 7, 8, 9, 10, -1, 11, 1, 2};
    static constexpr unsigned kOwnLists = 3, kContentLists = 9;
    using ContentLists = std::array<ElementList, kContentLists>;
    // The list of a type, null for a type not filed or content not filed yet.
    ElementList* findList(unsigned type) {
        const int at = type < 16 ? kListOf[type] : -1;
        return at < 0                ? nullptr
               : at < int(kOwnLists) ? &own[size_t(at)]
               : content             ? &(*content)[size_t(at) - kOwnLists]
                                     : nullptr;
    }
    const ElementList* findList(unsigned type) const {
        return const_cast<PageElementCache*>(this)->findList(type);
    }
    // The list of a filed type, made when it is the first content.
    ElementList& filedList(unsigned type) {
        const size_t at = size_t(kListOf[type]);
        if (at < kOwnLists)
            return own[at];
        if (!content)
            content = std::make_unique<ContentLists>();
        return (*content)[at - kOwnLists];
    }
    // The first block of a list: the page, job and document lists hold one node each.
    static uint32_t firstCapacity(unsigned type) { return (1u << type) & 0xC010 ? 1 : 8; }
    // Lets go of the list's nodes, each with no reference to this cache left behind.
    void release(ElementList& list) {
        list.clear([this](Dom::INode& node) {
            if (node.getPageElementCache() == this)
                node.setCache(nullptr);
        });
    }
    SmartPtr<Dom::INode> first(unsigned type) const;
    void file(const SmartPtr<Dom::INode>& node);
    void unfile(const SmartPtr<Dom::INode>& node);
    void clearList(unsigned type);
    // Empties the lists of the types in the mask (2 to 16), then takes the page's children off
    // it, in order.
    std::vector<SmartPtr<Dom::INode>> detachContent(unsigned typeMask);
    void checkType(unsigned type) const;

    // By `kListOf`: few caches hold content (a held page only its job, document and page).
    std::array<ElementList, kOwnLists> own;
    std::unique_ptr<ContentLists> content;
    uint16_t eventMask = 0;
    uint16_t flags = 0;
    SmartPtr<BackingStore> store;
    SmartPtr<DeferredContent> deferred; // the content of a page built on its first inflate
    HeldPageSpill::Form spilled;
    // The bytes of `store` counted in the bound of held bytes in memory.
    uint32_t countedInMemory = 0;
};

} // namespace Qvist
