// Reading a document: libxml2 parses the text (namespace-aware; entities left unexpanded, no DTD,
// no network, the text's encoding declaration ignored, since the text is always UTF-8 here),
// and its tree is copied into nodes of the store, text that is only white space left out.
#include "DomObjects.h"

#include "qvplatform/Text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdint>
#include <mutex>

namespace QvMsxml {

namespace {

// libxml2 uses null for absent text, such as the content of an empty comment; it becomes an empty
// string here.
std::wstring wide(const xmlChar* text) {
    return text ? QvPlatform::fromUtf8(reinterpret_cast<const char*>(text)) : std::wstring();
}

// libxml2 stores prefix and local name apart; this joins them again. A default namespace has a
// null prefix, so its elements keep the plain name.
std::wstring qualified(const xmlNs* ns, const xmlChar* name) {
    return ns && ns->prefix ? wide(ns->prefix) + L":" + wide(name) : wide(name);
}

// Tests the four characters XML counts as white space. A no-break space is content, while null or
// empty text counts as white.
bool onlyWhiteSpace(const xmlChar* text) {
    for (const xmlChar* c = text; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    return true;
}

// An attribute's value as written: its text, with entity references kept as references.
std::wstring attributeValue(const xmlAttr* attribute) {
    std::wstring out;
    // With entities unexpanded, the value is a list of parts: a="x&e;y" arrives as text x,
    // reference e and text y, and is joined to "x&e;y".
    for (const xmlNode* part = attribute->children; part; part = part->next)
        out += part->type == XML_ENTITY_REF_NODE ? L"&" + wide(part->name) + L";" : wide(part->content);
    return out;
}

// Copies recursively and converts every string, so the copies hold no pointer into the libxml2
// tree, which readXml frees afterwards.
class Copier {
public:
    explicit Copier(Store& store) : store_(store) {}

    // The store's copy of the node, or null for a node the document model leaves out.
    Node* copy(xmlNode* node) {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            return element(node);
        case XML_TEXT_NODE:
            // In <a> <b/> </a> the blanks vanish and b is the only child. White space in a CDATA
            // section is kept.
            return onlyWhiteSpace(node->content) ? nullptr
                                                 : store_.make<Text>(NODE_TEXT, wide(node->content));
        case XML_CDATA_SECTION_NODE:
            return store_.make<Text>(NODE_CDATA_SECTION, wide(node->content));
        case XML_ENTITY_REF_NODE:
            // Only the name is taken. The reference's children belong to the entity's declaration
            // in libxml2 and are not walked.
            return store_.make<Other>(NODE_ENTITY_REFERENCE, wide(node->name), std::wstring());
        case XML_COMMENT_NODE:
            return store_.make<Other>(NODE_COMMENT, L"#comment", wide(node->content));
        case XML_PI_NODE:
            return store_.make<Other>(NODE_PROCESSING_INSTRUCTION, wide(node->name), wide(node->content));
        case XML_DTD_NODE:
            return documentType(node);
        default:
            return nullptr;
        }
    }

private:
    Node* element(xmlNode* node) {
        Element* e =
            store_.make<Element>(qualified(node->ns, node->name), node->ns ? wide(node->ns->href) : L"");
        // libxml2 keeps namespace declarations apart from attributes, while the DOM lists them as
        // attributes. They are attached first, so they do not keep their written place among the
        // others.
        for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
            const std::wstring name = ns->prefix ? L"xmlns:" + wide(ns->prefix) : std::wstring(L"xmlns");
            attach(*e, store_.make<Attribute>(name, kXmlnsUri, wide(ns->href)));
        }
        for (const xmlAttr* a = node->properties; a; a = a->next)
            attach(*e, store_.make<Attribute>(qualified(a->ns, a->name), a->ns ? wide(a->ns->href) : L"",
                                              attributeValue(a)));
        for (xmlNode* child = node->children; child; child = child->next)
            if (Node* copied = copy(child))
                e->append(copied);
        return e;
    }

    static void attach(Element& element, Node* attribute) {
        attribute->parent = &element;
        // The replaced attribute is ignored: text with a repeated attribute is not well-formed and
        // never gets this far.
        element.putAttribute(attribute);
    }

    // The document type as it was written, kept whole.
    Node* documentType(xmlNode* node) {
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlNodeDump(buffer, node->doc, node, 0, 0);
        // Converted before the buffer is freed, since xmlBufferContent points into it.
        std::wstring text = wide(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
        return store_.make<Other>(NODE_DOCUMENT_TYPE, wide(node->name), text);
    }

    Store& store_;
};

void initialiseParser() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

bool readXml(Store& store, const std::string& text, std::vector<Node*>& topLevel, std::string& error) {
    initialiseParser();
    // xmlCtxtReadMemory takes the length as an int, so a larger size would not survive the cast.
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        error = "document too large";
        return false;
    }
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        error = "out of memory";
        return false;
    }
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    xmlDocPtr document =
        xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options);
    // Namespace errors are tracked separately: <p:a/> with p undeclared is well-formed XML but
    // clears nsWellFormed.
    const bool ok = document && context->wellFormed && context->nsWellFormed;
    if (!ok) {
        const xmlError* last = xmlCtxtGetLastError(context);
        // Copied into the caller's string, because the message belongs to the context freed below.
        error = last && last->message ? last->message : "not a document";
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
    } else {
        Copier copier(store);
        // Besides the root element this meets comments, processing instructions and the document
        // type. The XML declaration is not a node in libxml2, so it is not copied.
        for (xmlNode* node = document->children; node; node = node->next)
            if (Node* copied = copier.copy(node))
                topLevel.push_back(copied);
    }
    // Reached on success and failure alike; xmlFreeDoc accepts the null document of a failed
    // parse.
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    return ok;
}

bool isQualifiedName(const std::wstring& name) {
    // createNode can get here before anything has been parsed.
    initialiseParser();
    const std::string text = QvPlatform::toUtf8(name);
    // xmlValidateQName returns 0 for a valid name; the second argument forbids blanks around it.
    return !text.empty() && xmlValidateQName(reinterpret_cast<const xmlChar*>(text.c_str()), 0) == 0;
}

} // namespace QvMsxml
