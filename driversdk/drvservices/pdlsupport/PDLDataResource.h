// The base of the PDL writers' own resources: a block of bytes in a backing store, kept as a
// document resource of the job so that it is stored and passed like the framework's others.
// It has no page-model form. Resources of the derived classes read back from their serialised
// form as their own class, with their bytes.
#pragma once
#include "resources/Resource.h"

#include <utility>

namespace Qvist {

class PDLDataResource : public Resource {
public:
    ~PDLDataResource() override;

    // The store given at construction, its position unchanged.
    SmartPtr<BackingStore> getData() override { return data; }
    SmartPtr<Dom::INode> getXMLRepr() override { return nullptr; }

protected:
    PDLDataResource(const std::string& type, const std::string& extension, const std::string& id,
                    SmartPtr<BackingStore> data);

private:
    SmartPtr<BackingStore> data;
};

} // namespace Qvist
