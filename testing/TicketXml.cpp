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

} // namespace QvTesting
