// Writes a job, its documents and pages, their settings, node trees and resources into a job
// archive: records of named parts, then a directory and a trailer that points at it. Parts are
// held in memory until `write`, which may run while a document is open to flush the finished
// ones; the last `write` adds the structure part, the directory and the trailer.
// One writer serves one archive and is used by one thread at a time.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "services/OPADirEntry.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Qvist {

class Controller;
class Property;
class Resource;

namespace Dom {
class INode;
class ScopeNode;
} // namespace Dom

namespace Services {

class OPAWriter : public virtual RefCount {
public:
    // Every part offered for compression.
    explicit OPAWriter(SmartPtr<Controller> controller);
    OPAWriter(SmartPtr<Controller> controller, bool compress);
    ~OPAWriter() override;

    // Held for the owner; the writer never uses it.
    void setController(SmartPtr<Controller> controller);

    // A job or document beyond the 65,535th raises a Qvist::Exception.
    void startJob(SmartPtr<Dom::ScopeNode> node);
    void startJob() { startJob(nullptr); }
    void startDocument(SmartPtr<Dom::ScopeNode> node);
    void startDocument() { startDocument(nullptr); }
    void startPage(SmartPtr<Dom::ScopeNode> node);
    void startPage() { startPage(nullptr); }
    void endPage();
    void endDocument();
    void endJob();

    // The page's nodes, depth first.
    void startNode(const SmartPtr<Dom::INode>& node);
    void endNode(const SmartPtr<Dom::INode>& node);
    // Stores a resource once, as its own part (its data is read when the part is written).
    void addResource(SmartPtr<Resource> resource);

    // Writes the parts not written yet at the output's position and returns its size; once no
    // document is open, also the structure part, the directory and the trailer (a call with
    // nothing new writes nothing). A record beyond 4 GiB raises a Qvist::Exception. Every call
    // must target the same store.
    uint64_t write(SmartPtr<BackingStore> out);
    SmartPtr<BackingStore> write();

private:
    void appendEntry(const std::string& name, SmartPtr<BackingStore> data,
                     SmartPtr<BackingStore> prefix = nullptr);
    // A part whose bytes are given whole: compressed straight from them, or stored.
    void appendEntry(const std::string& name, std::string_view bytes);
    void keepEntry(OPADirEntry&& entry);
    void writeHeader(SmartPtr<BackingStore> out);
    void writeEntryRecord(OPADirEntry& entry, SmartPtr<BackingStore> out);
    // The id under which a resource is stored: a new id for an image the first time it is
    // met; for another resource whose id an earlier resource already took, a part name of
    // its own (its id inside the part stays as it is).
    std::string obfuscateResourceName(SmartPtr<Resource> resource);
    std::string uniquePartName(const std::string& id);
    SmartPtr<BackingStore> captureNodeProperties(SmartPtr<Dom::ScopeNode> node);
    static void gatherScopeProperties(SmartPtr<Dom::ScopeNode> node, Property& bag);
    static SmartPtr<BackingStore> captureProperties();
    std::string pagePath() const;
    void line(const std::string& text);
    // The bytes of the records, the directory and the trailer that `write` has still to put out.
    uint64_t bytesToWrite(bool closing) const;

    SmartPtr<BackingStore> structure_;
    size_t closedStructureSize_ = 0; // of the structure text when the archive was last closed
    bool compress;
    uint16_t jobCounter_ = 0;
    uint16_t documentCounter_ = 0;
    uint32_t pageCounter_ = 0;
    std::string pageText_;
    std::string attributeText_; // one attribute's serialised value, before it is made valid
    std::set<const Resource*> storedResources_;
    std::vector<SmartPtr<Resource>> keptResources_; // keep the set's objects alive
    std::vector<OPADirEntry> entries_;
    SmartPtr<Controller> controller_;
    std::map<const Resource*, std::string> partNames_;
    std::set<std::string> usedPartNames_;
};

} // namespace Services
} // namespace Qvist
