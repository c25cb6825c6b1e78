#include "testing/TicketXml.h"

#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <atomic>
#include <fstream>
#include <vector>

namespace QvTesting {

namespace {

void dropBlankText(xmlNode* node) {
    for (xmlNode* child = node->children; child;) {
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            dropBlankText(child);
        }
        child = next;
    }
}

} // namespace

std::string canonicalXml(const std::string& text) {
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document) {
        const xmlError* error = xmlGetLastError();
        return std::string("not XML: ") + (error && error->message ? error->message : "");
    }
    if (xmlNode* root = xmlDocGetRootElement(document))
        dropBlankText(root);
    xmlChar* canonical = nullptr;
    const int size = xmlC14NDocDumpMemory(document, nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
    std::string out = size >= 0 ? std::string(reinterpret_cast<char*>(canonical), static_cast<size_t>(size))
                                : std::string("not canonical");
    xmlFree(canonical);
    xmlFreeDoc(document);
    return out;
}

std::string schemaErrors(const std::string& text) {
    static std::atomic<int> serial{0};
    const std::string path = currentRoot() + "/schema-check-" + std::to_string(++serial) + ".xml";
    std::ofstream(path, std::ios::binary) << text;
    const CommandResult result = run("xmllint --noout --schema '" + sourceDir() +
                                     "/testing/printschema/printschema.xsd' '" + path + "' 2>&1");
    return result.status == 0 ? std::string() : result.out;
}

std::string outsideTicket(const std::vector<std::pair<std::string, std::string>>& options,
                          const std::vector<std::pair<std::string, int>>& parameters,
                          const std::string& framework) {
    auto text = [](const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); };
    xmlDocPtr document = xmlNewDoc(text("1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, text("PrintTicket"));
    xmlDocSetRootElement(document, root);
    xmlNsPtr psf = xmlNewNs(root, text(framework), text("psf"));
    xmlNewNs(root, text(kPublishedKeywordsUri), text("psk"));
    xmlNsPtr xsi = xmlNewNs(root, text("http://www.w3.org/2001/XMLSchema-instance"), text("xsi"));
    xmlNewNs(root, text("http://www.w3.org/2001/XMLSchema"), text("xsd"));
    xmlSetNs(root, psf);
    xmlNewProp(root, text("version"), text("1"));
    for (const auto& [feature, option] : options) {
        xmlNodePtr node = xmlNewChild(root, psf, text("Feature"), nullptr);
        xmlNewProp(node, text("name"), text(feature));
        xmlNewProp(xmlNewChild(node, psf, text("Option"), nullptr), text("name"), text(option));
    }
    for (const auto& [name, value] : parameters) {
        xmlNodePtr node = xmlNewChild(root, psf, text("ParameterInit"), nullptr);
        xmlNewProp(node, text("name"), text(name));
        xmlNodePtr number = xmlNewChild(node, psf, text("Value"), text(std::to_string(value)));
        xmlNewNsProp(number, xsi, text("type"), text("xsd:integer"));
    }
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document, &out, &size, "UTF-8");
    std::string written(reinterpret_cast<char*>(out), static_cast<size_t>(size));
    xmlFree(out);
    xmlFreeDoc(document);
    return written;
}

std::string rootNamespaceOf(const std::string& text) {
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return "not XML";
    const xmlNode* root = xmlDocGetRootElement(document);
    std::string uri = root && root->ns && root->ns->href ? reinterpret_cast<const char*>(root->ns->href) : "";
    xmlFreeDoc(document);
    return uri;
}

} // namespace QvTesting
