// Reading the elements of a settings-profile list file: the "profiles" element, its entries and
// their "label" children, as property XML ("Item" elements with "id" and "value").
#pragma once
#include "core/File.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <optional>
#include <string>

namespace Qvist {

// The text of an attribute; nullopt when the node has none.
std::optional<std::string> attributeText(const Dom::INode& node, const char* name);
// The attribute's text, or the empty text.
std::string attributeOr(const Dom::INode& node, const char* name);

// The root element of a document from a user-writable place (no document type, bounded depth,
// no text nodes); null when the file is missing or not well-formed.
SmartPtr<Dom::INode> readDocumentRoot(const File& file);

// The "value" of the first child with both attributes whose "id" is "label"; else empty.
std::string profileLabel(const Dom::INode& entry);
// The first entry whose label is `label`, or null.
SmartPtr<Dom::INode> findProfileByLabel(const Dom::INode& profiles, const std::string& label);
// Sets the "value" of the first child whose "id" is "label"; nothing when there is none.
void setProfileLabel(Dom::INode& entry, const std::string& label);
// The first child of the document root whose "id" is "profiles"; null when the file cannot be
// read or has none.
SmartPtr<Dom::INode> readProfilesNode(const File& file);
// The rest of subfolder after folder and one separator, then a separator and text, when
// subfolder's path begins with folder's; text alone otherwise.
std::string relativeProfilePath(const File& folder, const File& subfolder, const std::string& text);

} // namespace Qvist
