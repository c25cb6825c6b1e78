/*
 * Turns nested calls for jobs, documents, pages and nodes into named parts queued in entries_.
 * Each start call queues a part of scope properties and adds a line to structure_; node calls
 * build markup in pageText_, which endPage queues under the path startPage announced. Resources
 * met in attributes are named, then queued once each. write puts out the queued parts, drops their
 * data but keeps their entries, because the closing directory lists every part with its offset.
 * Part names depend on the three counters, so start and end calls must nest properly.
 */
#include "services/OPAWriter.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "dom/Attribute.h"
#include "dom/INode.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "properties/Property.h"
#include "resources/Resource.h"
#include "properties/OPAPropertyWriter.h"
#include "services/XMLWriter.h"

#include <atomic>
#include <cstdio>
#include <limits>

namespace Qvist::Services {
namespace {

// Numbers the new ids of images across every writer of the process.
std::atomic<uint32_t> imageCounter{0};

bool isImageKind(const std::string& kind) {
    return kind == "png" || kind == "tiff" || kind == "jpg" || kind == "wdp" || kind == "raw";
}

void put(const SmartPtr<BackingStore>& out, const std::string& bytes) {
    out->write(bytes.data(), bytes.size());
}

void putU32(const SmartPtr<BackingStore>& out, uint32_t value) {
    uint8_t bytes[4];
    LittleEndian::storeU32(bytes, value);
    out->write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Sizes and offsets are 32-bit in the archive: 4294967295 passes, 4294967296 throws rather than
// being cut to 0.
uint32_t checkedU32(uint64_t value, const char* what) {
    if (value > std::numeric_limits<uint32_t>::max())
        throw Exception("OPAWriter", std::string(what) + " past 4 GiB");
    return static_cast<uint32_t>(value);
}

// Tested before the increment, so the 65535th is accepted and the next throws; wrapping to 0 would
// make part names repeat.
void countUp(uint16_t& counter, const char* what) {
    if (counter == std::numeric_limits<uint16_t>::max())
        throw Exception("OPAWriter", std::string("more than 65535 ") + what + "s in one archive");
    ++counter;
}

} // namespace

OPAWriter::OPAWriter(SmartPtr<Controller> controller) : OPAWriter(std::move(controller), true) {}

OPAWriter::OPAWriter(SmartPtr<Controller> controller, bool compress)
    : structure_(captureProperties()), compress(compress), controller_(std::move(controller)) {}

OPAWriter::~OPAWriter() = default;

void OPAWriter::setController(SmartPtr<Controller> controller) {
    controller_ = std::move(controller);
}

SmartPtr<BackingStore> OPAWriter::captureProperties() {
    return SmartPtr<BackingStore>(new BackingStore(0));
}

void OPAWriter::line(const std::string& text) {
    put(structure_, text + "\n");
}

void OPAWriter::appendEntry(const std::string& name, SmartPtr<BackingStore> data,
                            SmartPtr<BackingStore> prefix) {
    OPADirEntry entry;
    entry.name = name;
    // Taken before the stores are moved into the entry, and before compression: the full size is
    // that of prefix and data together.
    entry.fullSize = checkedU32((prefix ? prefix->size() : 0) + data->size(), "part");
    entry.data = std::move(data);
    entry.prefix = std::move(prefix);
    if (compress)
        entry.compressEntry();
    keepEntry(std::move(entry));
}

void OPAWriter::appendEntry(const std::string& name, std::string_view bytes) {
    OPADirEntry entry;
    entry.name = name;
    entry.fullSize = checkedU32(bytes.size(), "part");
    if (!compress || !entry.compressBytes(bytes))
        entry.data = storeOf(bytes);
    keepEntry(std::move(entry));
}

// The name is recorded before the move, which may leave entry.name empty. uniquePartName relies on
// this set to keep later resources off names already taken.
void OPAWriter::keepEntry(OPADirEntry&& entry) {
    usedPartNames_.insert(entry.name);
    entries_.push_back(std::move(entry));
}

void OPAWriter::startJob(SmartPtr<Dom::ScopeNode> node) {
    countUp(jobCounter_, "job");
    const std::string name = "/props/job" + std::to_string(jobCounter_);
    appendEntry(name, captureNodeProperties(node));
    line("<job props=\"" + name + "\">");
}

// The document number restarts with each job, so the job number in the path keeps names apart: the
// second job's first document is /props/job2/doc1.
void OPAWriter::startDocument(SmartPtr<Dom::ScopeNode> node) {
    countUp(documentCounter_, "document");
    const std::string name =
        "/props/job" + std::to_string(jobCounter_) + "/doc" + std::to_string(documentCounter_);
    appendEntry(name, captureNodeProperties(node));
    line("\t<doc props=\"" + name + "\">");
}

std::string OPAWriter::pagePath() const {
    return "/job" + std::to_string(jobCounter_) + "/doc" + std::to_string(documentCounter_) + "/page" +
           std::to_string(pageCounter_);
}

// The page element is complete at once and names two parts, such as /props/job1/doc1/page1 and
// /job1/doc1/page1. The second is queued only by endPage.
void OPAWriter::startPage(SmartPtr<Dom::ScopeNode> node) {
    ++pageCounter_;
    const std::string path = pagePath();
    appendEntry("/props" + path, captureNodeProperties(node));
    line("\t\t<page props=\"/props" + path + "\" entry=\"" + path + "\" />");
}

// pagePath still gives the name startPage used, since the page counter moves on only at the next
// startPage. Clearing the text keeps this page's nodes out of the next one.
void OPAWriter::endPage() {
    appendEntry(pagePath(), std::string_view(pageText_));
    pageText_.clear();
}

// Only the page counter restarts. The document counter stays above 0 until endJob, so a write
// between two documents of a job does not close the archive.
void OPAWriter::endDocument() {
    pageCounter_ = 0;
    line("\t</doc>");
}

void OPAWriter::endJob() {
    documentCounter_ = 0;
    pageCounter_ = 0;
    line("</job>");
}

SmartPtr<BackingStore> OPAWriter::captureNodeProperties(SmartPtr<Dom::ScopeNode> node) {
    if (!node)
        return captureProperties();
    OPAPropertyWriter writer;
    Property bag;
    gatherScopeProperties(node, bag);
    for (auto& [name, child] : bag)
        writer.processProperty(name, child);
    return writer.finish();
}

// Walks from the node outwards and keeps the first value found for a name, so the nearest scope
// wins: a page's setting hides its job's setting of the same name.
void OPAWriter::gatherScopeProperties(SmartPtr<Dom::ScopeNode> node, Property& bag) {
    for (SmartPtr<Dom::ScopeNode> scope = node; scope; scope = scope->getScopeParent())
        for (const auto& [name, value] : scope->asProperty())
            if (!bag.exists(name))
                bag[name] = value;
}

void OPAWriter::startNode(const SmartPtr<Dom::INode>& node) {
    std::string& out = pageText_;
    out += '<';
    out += node->getName();
    out += ' ';
    for (int i = 0; i < node->getAttrNum(); ++i) {
        const Dom::Attribute& attribute = node->getAttr(i);
        if (attribute.getType() == Dom::ATTR_REFCOUNT) {
            if (SmartPtr<Resource> resource = attribute.toResource()) {
                // The name must be settled before addResource, which reuses it from partNames_. In
                // the other order an image would be stored under its old id and never get a new
                // one. A null resource falls through and is written as an ordinary attribute.
                const std::string part = obfuscateResourceName(resource);
                out += node->getAttrName(i);
                out += "=\"[Resource]";
                out += part;
                out += "\" ";
                addResource(resource);
                continue;
            }
        }
        out += node->getAttrName(i);
        out += "=\"";
        attributeText_.clear();
        attribute.appendSerialised(attributeText_);
        XMLWriter::appendStringValid(out, attributeText_);
        out += "\" ";
    }
    out += '>';
}

void OPAWriter::endNode(const SmartPtr<Dom::INode>& node) {
    pageText_ += "</";
    pageText_ += node->getName();
    pageText_ += '>';
}

// Tries the id itself, then id#2, id#3 and so on. The name is not reserved here; the caller has to
// record it before asking again.
std::string OPAWriter::uniquePartName(const std::string& id) {
    if (!usedPartNames_.count(id))
        return id;
    for (unsigned n = 2;; ++n) {
        std::string name = id + "#" + std::to_string(n);
        if (!usedPartNames_.count(name))
            return name;
    }
}

std::string OPAWriter::obfuscateResourceName(SmartPtr<Resource> resource) {
    auto known = partNames_.find(resource.get());
    if (known != partNames_.end())
        return known->second;
    std::string name;
    const std::string id = resource->getId();
    if (isImageKind(resource->getType())) {
        const size_t slash = id.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : id.substr(0, slash + 1);
        const size_t dot = id.rfind('.');
        // A dot before the last slash belongs to a folder, not an extension. With the counter at
        // 0, /img/photo.png becomes /img/00000001.png, while /a.b/photo would become
        // /a.b/00000001.
        const std::string extension =
            dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : id.substr(dot);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.8x", imageCounter.fetch_add(1) + 1);
        name = uniquePartName(folder + digits + extension);
        // The image takes the new id before addResource asks it for its header.
        resource->setId(name);
    } else {
        name = uniquePartName(id);
    }
    partNames_[resource.get()] = name;
    // Reserved now, because the part itself is queued later.
    usedPartNames_.insert(name);
    return name;
}

void OPAWriter::addResource(SmartPtr<Resource> resource) {
    if (!resource || !storedResources_.insert(resource.get()).second)
        return;
    // The maps are keyed by address. Holding the resource stops its address from being reused by
    // another one, which would then be taken for already stored.
    keptResources_.push_back(resource);
    auto known = partNames_.find(resource.get());
    // A resource added directly, without a node naming it first, keeps its own id where that is
    // free, even if it is an image.
    std::string name = known != partNames_.end() ? known->second : uniquePartName(resource->getId());
    partNames_[resource.get()] = name;
    SmartPtr<BackingStore> data = resource->getData();
    if (!data)
        data = captureProperties();
    appendEntry(name, data, resource->serialiseHeader(nullptr));
}

uint64_t OPAWriter::write(SmartPtr<BackingStore> out) {
    // The structure part, the directory and the trailer close the archive; a later call adds
    // them again only when a job was written since.
    const bool closed =
        documentCounter_ == 0 && pageCounter_ == 0 && structure_->size() > closedStructureSize_;
    if (closed) {
        closedStructureSize_ = structure_->size();
        // Queued before the size is estimated and the loop runs, so the structure part gets a
        // record and a directory entry like the others. structure_ is never cleared, so a later
        // closing covers the earlier jobs too.
        appendEntry("/", structure_);
    }
    // Room for everything at once while memory is plentiful; otherwise the store grows, and
    // spills, as it is written.
    const uint64_t pending = bytesToWrite(closed);
    if (pending < std::numeric_limits<int32_t>::max() && !BackingStore::isLowResource(static_cast<size_t>(pending)))
        out->reserve(static_cast<size_t>(pending));
    for (OPADirEntry& entry : entries_) {
        // No data means an earlier call wrote this part; its entry remains only for the directory.
        if (!entry.data)
            continue;
        writeEntryRecord(entry, out);
        entry.data = nullptr;
        entry.prefix = nullptr;
    }
    if (closed)
        writeHeader(out);
    return out->size();
}

SmartPtr<BackingStore> OPAWriter::write() {
    SmartPtr<BackingStore> out = captureProperties();
    write(out);
    return out;
}

// Must stay in step with writeEntryRecord and writeHeader. A record is a 4-byte tag, four numbers
// and the name (20 bytes plus name), then its stores; a directory entry is five numbers and the
// name. Closing with a lone part "/" of 30 stored bytes gives 16 + 21 + 51 = 88.
uint64_t OPAWriter::bytesToWrite(bool closing) const {
    uint64_t total = closing ? 16 : 0; // the directory's and the trailer's tags and numbers
    for (const OPADirEntry& entry : entries_) {
        if (closing)
            total += 20 + entry.name.size();
        if (entry.data)
            total += 20 + entry.name.size() + (entry.prefix ? entry.prefix->size() : 0) + entry.data->size();
    }
    return total;
}

void OPAWriter::writeEntryRecord(OPADirEntry& entry, SmartPtr<BackingStore> out) {
    // The directory repeats this offset, counted from the start of the store, hence the need for
    // one store across calls.
    entry.offset = checkedU32(out->tell(), "record offset");
    put(out, "OPAF");
    putU32(out, entry.compressed);
    putU32(out, entry.storedSize);
    putU32(out, entry.fullSize);
    putU32(out, checkedU32(entry.name.size(), "part name"));
    put(out, entry.name);
    // The stores may belong to a resource whose owner reads them too: their positions stay.
    std::string copy;
    // The prefix goes first, directly followed by the data, with no separator or length between
    // them.
    for (const SmartPtr<BackingStore>& store : {entry.prefix, entry.data}) {
        if (!store)
            continue;
        const std::string_view bytes = bytesOf(store, copy);
        out->write(bytes.data(), bytes.size());
    }
}

void OPAWriter::writeHeader(SmartPtr<BackingStore> out) {
    // Taken before the tag, so the trailer points at OPAI itself. The trailer is always the last 8
    // bytes written, which lets the directory be found from the end.
    const uint32_t position = checkedU32(out->tell(), "directory offset");
    put(out, "OPAI");
    putU32(out, checkedU32(entries_.size(), "part count"));
    for (const OPADirEntry& entry : entries_) {
        putU32(out, entry.compressed);
        putU32(out, entry.storedSize);
        putU32(out, entry.fullSize);
        putU32(out, entry.offset);
        // Needs no second range check: the length passed checkedU32 when the part's record was
        // written.
        putU32(out, static_cast<uint32_t>(entry.name.size()));
        put(out, entry.name);
    }
    put(out, "OPAH");
    putU32(out, position);
}

} // namespace Qvist::Services
