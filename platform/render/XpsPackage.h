// An XPS-like package as the rendering stand-in reads it: a zip whose fixed document sequence
// (named by the package relationship "…/fixedrepresentation", else "/FixedDocumentSequence.fdseq")
// lists fixed documents, each listing its fixed pages. Part names resolve inside the package
// only: a reference that climbs above the package root, or names a scheme or host, is an error.
#pragma once
#include "core/File.h"
#include "core/SmartPtr.h"
#include "services/Archive.h"

#include <string>
#include <vector>

namespace QvRender {

class XpsPackage {
public:
    // A package whose pages take more bytes than this to read is refused, each page part counted
    // every time a document names it: a small package can name one large page thousands of times.
    static constexpr uint64_t kMaxPageBytes = 256ull << 20;

    // Reads the package's structure; throws Qvist::Exception("XpsPackage", ...) when it is damaged
    // or its pages take more than kMaxPageBytes to read. Nothing of a page is read here.
    explicit XpsPackage(const std::string& hostPath);

    // The page part names of each document, in order.
    const std::vector<std::vector<std::string>>& documents() const { return documents_; }
    // A part's bytes; throws when the package does not hold it or it cannot be read whole.
    std::string part(const std::string& name);
    // Whether the package holds the part.
    bool holds(const std::string& name);
    // The bytes reading every page takes, each page part counted each time a document names it,
    // from the sizes the package declares (a part's read stops there).
    uint64_t pageBytes() const { return pageBytes_; }

    // `reference` as a part name: relative to the folder of the part `from`, or from the root
    // when it begins with "/"; "." and ".." segments resolved. Throws when it leaves the package.
    static std::string resolve(const std::string& from, const std::string& reference);

private:
    // The "Source" of every element named `element` of an XML part, in order.
    std::vector<std::string> sources(const std::string& partName, const std::string& element);

    Qvist::SmartPtr<Qvist::Services::Archive> archive_;
    std::vector<std::vector<std::string>> documents_;
    uint64_t pageBytes_ = 0;
};

} // namespace QvRender
