/*
 * Loads a zip and walks its markup from the document sequence over the documents to their page
 * lists, so that the constructor ends with the page part names known and no page read. Each step
 * reads a part whole, collects one attribute from it with a small parser and resolves what it
 * found against the part that held it. Part names keep their leading slash throughout and lose it
 * only on the way into the archive, in entryOf. Exceptions thrown here carry the name XpsPackage
 * through damaged, with the archive's own message added where there is one.
 */
#include "XpsPackage.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/TextConv.h"
#include "services/XmlParser.h"

#include <qvplatform/Paths.h>

#include <algorithm>
#include <sstream>

namespace QvRender {

using Qvist::Exception;

namespace {

// Parts larger than this are refused: pages and their lists are markup.
constexpr uint64_t kMaxPartBytes = 64ull << 20;
constexpr size_t kMaxParts = 100000;

Exception damaged(const std::string& message) {
    return Exception("XpsPackage", message);
}

// The attribute `attribute` of every element named `element` (the local name, any prefix).
class SourceList : public Qvist::Services::XmlParser {
public:
    SourceList(std::string element, std::string attribute)
        : element_(std::move(element)), attribute_(std::move(attribute)) {}
    void startElementRaw(const char* name, const char** attributes) override {
        std::string local = name;
        if (size_t colon = local.rfind(':'); colon != std::string::npos)
            local.erase(0, colon + 1);
        if (local != element_)
            return;
        // The array holds names and values by turns and ends with a null name, so the step is two
        // and a value sits right behind its name.
        for (int i = 0; attributes[i]; i += 2)
            if (attribute_ == attributes[i])
                found.emplace_back(attributes[i + 1]);
    }
    std::vector<std::string> found;

private:
    std::string element_, attribute_;
};

// The relationship type of a package's fixed document sequence ends so.
bool isFixedRepresentation(const std::string& type) {
    static const std::string tail = "/fixedrepresentation";
    return type.size() >= tail.size() && type.compare(type.size() - tail.size(), tail.size(), tail) == 0;
}

// The zip entry of a part name.
std::string entryOf(const std::string& part) {
    return part.substr(!part.empty() && part.front() == '/' ? 1 : 0);
}

} // namespace

// The folder of from is its text up to the last slash, so Pages/1.fpage in
// /Documents/1/FixedDoc.fdoc becomes /Documents/1/Pages/1.fpage. Empty and "." segments fall away;
// a ".." removes the segment before it and is an error when none is left, as with ../../d.fdoc in
// a part at the root.
std::string XpsPackage::resolve(const std::string& from, const std::string& reference) {
    if (reference.empty() || reference.find(':') != std::string::npos || reference.starts_with("//") ||
        reference.find('\\') != std::string::npos)
        throw damaged("the part reference \"" + reference + "\" does not name a part of the package");
    std::string path = reference.front() == '/' ? reference : from.substr(0, from.rfind('/') + 1) + reference;
    std::vector<std::string> segments;
    std::stringstream in(path);
    for (std::string segment; std::getline(in, segment, '/');) {
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            if (segments.empty())
                throw damaged("the part reference \"" + reference + "\" leaves the package");
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    if (segments.empty())
        throw damaged("the part reference \"" + reference + "\" names no part");
    std::string name;
    for (const std::string& segment : segments)
        name += "/" + segment;
    return name;
}

XpsPackage::XpsPackage(const std::string& hostPath)
    : archive_(new Qvist::Services::Archive(Qvist::File(QvPlatform::Paths::toWindows(hostPath)))) {
    archive_->setEntryLimits(kMaxPartBytes, Qvist::Services::Archive::kDefaultMaxRatio);
    try {
        archive_->load();
    } catch (const Exception& e) {
        throw damaged("\"" + hostPath + "\" is not a readable package: " + e.msg());
    }
    std::string sequence = "/FixedDocumentSequence.fdseq";
    if (archive_->exists(std::string("_rels/.rels"))) {
        SourceList relationships("Relationship", "Type");
        SourceList targets("Relationship", "Target");
        const std::string rels = part("/_rels/.rels");
        // Each parse uses up its stream, so the same text is opened twice. Types and targets are
        // then paired by index, which is why the two lists must be equally long.
        std::istringstream a(rels), b(rels);
        if (!relationships.parse(a) || !targets.parse(b) ||
            relationships.found.size() != targets.found.size())
            throw damaged("the package relationships are not well-formed");
        // A match overwrites sequence, so with several fixed representations the last one listed
        // is taken.
        for (size_t i = 0; i < relationships.found.size(); ++i)
            if (isFixedRepresentation(relationships.found[i]))
                sequence = resolve("/", targets.found[i]);
    }
    size_t parts = 0;
    for (const std::string& document : sources(sequence, "DocumentReference")) {
        const std::string documentPart = resolve(sequence, document);
        std::vector<std::string> pages;
        for (const std::string& page : sources(documentPart, "PageContent")) {
            if (++parts > kMaxParts)
                throw damaged("more than " + std::to_string(kMaxParts) + " pages");
            pages.push_back(resolve(documentPart, page));
            // A part the package does not hold fails when it is read, in page order.
            const std::string entry = entryOf(pages.back());
            // A size above the budget is cut to the budget plus one byte, which still trips the
            // check below; the sum can reach 512 MiB and one byte at most.
            if (archive_->exists(entry))
                // Below the budget so far: one part more cannot wrap the count.
                pageBytes_ += std::min(archive_->declaredSize(entry), kMaxPageBytes + 1);
            if (pageBytes_ > kMaxPageBytes)
                throw damaged("the pages take more than " + std::to_string(kMaxPageBytes) + " bytes to read");
        }
        documents_.push_back(std::move(pages));
    }
    // A document without pages is accepted here; a sequence without documents is not.
    if (documents_.empty())
        throw damaged("the package lists no fixed document");
}

bool XpsPackage::holds(const std::string& name) {
    return archive_->exists(entryOf(name));
}

std::string XpsPackage::part(const std::string& name) {
    const std::string entry = entryOf(name);
    if (!archive_->exists(entry))
        throw damaged("the package holds no part \"" + name + "\"");
    Qvist::SmartPtr<Qvist::BackingStore> data;
    try {
        data = archive_->read(entry);
    } catch (const Exception& e) {
        throw damaged("the part \"" + name + "\" cannot be read: " + e.msg());
    }
    if (!data)
        throw damaged("the part \"" + name + "\" cannot be read");
    std::string bytes(data->size(), '\0');
    data->seekStart(0);
    // Fewer bytes than the store's size count as a failure, so a caller gets the whole part or an
    // exception.
    if (data->read(bytes.data(), bytes.size()) != bytes.size())
        throw damaged("the part \"" + name + "\" cannot be read whole");
    return bytes;
}

std::vector<std::string> XpsPackage::sources(const std::string& partName, const std::string& element) {
    SourceList list(element, "Source");
    std::istringstream in(part(partName));
    if (!list.parse(in))
        throw damaged("the part \"" + partName + "\" is not well-formed");
    return list.found;
}

} // namespace QvRender
