// Print tickets and capabilities between the print system's XML documents and the framework's
// trees: an element copied into a tree (local names, namespaces and prefixes beside them, every
// attribute under its qualified name, text in "value"), a tree written back as new elements of a
// document, and the two edits the conversions make on a document.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <msxml2.h>
#include <qvplatform/ComRef.h>

#include <string>

namespace Qvist {

// The element and everything below it as a new tree. Namespace declarations are attributes
// ("xmlns:psk"); comments, processing instructions and CDATA are left out. A failed call of the
// document raises.
SmartPtr<Dom::INode> importTicketNode(IXMLDOMNode* xmlNode);

// A new element of the document, not yet placed, mirroring the tree. Each element keeps the
// namespace it was read with; one the plug-ins built (no namespace, or their prefix in its place)
// takes the namespace its prefix is declared with in the tree, else the one the print system gives
// it ("psf", "psk", "xsi", "xsd", and the driver's for "ns0000" and "kvtc"); an element of another,
// undeclared prefix raises. Every attribute is written, declarations included, except the
// plug-ins' "mappedName", "ignore" and "selected", an empty "xsi:type", and one whose prefix is
// declared nowhere; "value" becomes the element's text, after its child elements. A leading
// "kvtc:" in "name", "constrained" and "xsi:type" is written "ns0000:".
QvPlatform::ComRef<IXMLDOMElement> exportTicketNode(SmartPtr<Dom::INode> node, IXMLDOMDocument2* document);

// Replaces the children of the document's root with those of an exported tree's root, the root
// keeping its own attributes and declarations. Raises when the document refuses a change.
void replaceRootChildren(IXMLDOMElement* root, IXMLDOMElement* exported);

// Attaches a new attribute of that qualified name and namespace (none when null) with the value,
// replacing one of the same name. E_INVALIDARG without a document, element, name or value;
// E_OUTOFMEMORY when a string cannot be made; else the result of the document's last call.
HRESULT setXmlAttribute(IXMLDOMDocument2* document, IXMLDOMElement* element, const wchar_t* name,
                        const wchar_t* namespaceUri, const wchar_t* value);

// Removes the first "Feature" element, depth first from the node (the node itself first), with an
// attribute of local name "name" whose value is exactly `featureName`. True when one was removed.
bool removeFeature(IXMLDOMNode* xmlNode, const std::wstring& featureName);

} // namespace Qvist
