// A named piece of document content that pages refer to (a font, an image, a colour profile,
// a node tree), with one self-describing byte form and the factory that rebuilds it.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

// The serialised form, integers little-endian 32-bit: the magic 0x00C0FFEE, the lengths of
// the type text (T), the data (D) and the id text (I), then the type text, the id text and
// the data.
class Resource : public RefCount {
public:
    static constexpr uint32_t kMagic = 0x00C0FFEE;
    static constexpr size_t kHeaderSize = 16;

    ~Resource() override;

    std::string getType() const { return type_; }
    std::string getExt() const { return extension_; }
    std::string getId() const { return id_; }
    void setId(const std::string& id) { id_ = id; }
    PropertyManager& getMetadata() { return metadata_; }

    // The resource's bytes.
    virtual SmartPtr<BackingStore> getData() = 0;
    // The resource as a node tree, or null for kinds that have none.
    virtual SmartPtr<Dom::INode> getXMLRepr() = 0;
    // A new stream holding the whole serialised form, its position at its end.
    virtual SmartPtr<BackingStore> serialise() const;
    // Writes the header and the two texts at the target's position (a new stream when the
    // target is null), with the data length taken from the current data, and returns it.
    SmartPtr<BackingStore> serialiseHeader(SmartPtr<BackingStore> target) const;
    // Rebuilds a resource from its serialised form; null when the source is not one, is cut
    // short, or holds a kind this system does not rebuild. The data stays a window on the
    // source, which must not change while the resource lives.
    static SmartPtr<Resource> reconstruct(SmartPtr<BackingStore> source);

protected:
    Resource(const std::string& type, const std::string& extension, const std::string& id);

private:
    // The data of a const resource: getData does not change the resource.
    SmartPtr<BackingStore> data() const { return const_cast<Resource*>(this)->getData(); }

    std::string type_;
    std::string extension_;
    std::string id_;
    PropertyManager metadata_;
};

} // namespace Qvist
