#include "ConversionLog.h"

#include "core/BackingStore.h"
#include "core/System.h"
#include "core/TextConv.h"
#include "dom/Attribute.h"
#include "dom/Node.h"
#include "dom/TextNode.h"
#include "printerid/PrinterId.h"
#include "properties/SecretSettings.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"
#include "services/logger/Logger.h"
#include "ticket/TicketNode.h"

#include <windows.h>

namespace Qvist {

namespace {

using Log = Services::Logger;

const char* namePiece(Conversion conversion) {
    switch (conversion) {
    case Conversion::TicketToDevmode:
        return "\\Qv.3.0_pt2dm_";
    case Conversion::DevmodeToTicket:
        return "\\Qv.3.0_dm2pt_";
    default:
        return "\\Qv.3.0_capabilities_";
    }
}

// The folder text: the user's KESTROVA folder, else TMP, else TEMP; empty when all are.
std::string folderText() {
    const std::string profile = QvGetEnvNarrow(L"USERPROFILE");
    if (!profile.empty())
        return profile + "\\KESTROVA\\";
    const std::string tmp = QvGetEnvNarrow(L"TMP");
    return tmp.empty() ? QvGetEnvNarrow(L"TEMP") : tmp;
}

// Whether the element carries a value that must not leave the spooler: the DEVMODE snapshot
// (the whole job settings), or a parameter or property whose setting is a secret, named by its
// mapped setting, its own name or its name without the "Job" prefix ("JobDepartmentCode").
bool isSecretElement(const Dom::INode& node) {
    if (node.getType() != Dom::Node::Type || !node.containsAttr("name"))
        return false;
    const std::string_view kind = Ticket::localName(node.getName());
    if (kind != "ParameterInit" && kind != "Property")
        return false;
    const std::string name(Ticket::localName(node.getAttr("name").toString()));
    if (name == "PageDevmodeSnapshot" || isSecretSetting(name) ||
        (name.rfind("Job", 0) == 0 && isSecretSetting(name.substr(3))))
        return true;
    return node.containsAttr("mappedName") && isSecretSetting(node.getAttr("mappedName").toString());
}

// Masks the texts inside the element and the "value" attributes of its values, the two forms a
// ticket's value takes.
void maskText(Dom::INode& node) {
    for (size_t i = 0; i < node.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = node.getChild(i);
        if (child->getType() == Dom::TextNode::Type) {
            static_cast<Dom::TextNode&>(*child).getData() = kSecretMask;
            continue;
        }
        if (child->getType() == Dom::Node::Type && child->containsAttr("value"))
            child->setAttr("value", Dom::Attribute(std::string(kSecretMask)));
        maskText(*child);
    }
}

void maskSecrets(Dom::INode& node) {
    if (isSecretElement(node)) {
        maskText(node);
        return;
    }
    for (size_t i = 0; i < node.getNumChildren(); ++i)
        maskSecrets(*node.getChild(i));
}

// The document as text with its secrets masked; empty when the text is no document.
std::string maskedDocument(const std::string& xml) {
    Services::DomXmlParser parser;
    if (!parser.parseBytes(xml.data(), xml.size()))
        return std::string();
    SmartPtr<Dom::INode> root = parser.detachRoot();
    if (!root)
        return std::string();
    maskSecrets(*root);
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    Services::XMLWriter(out, false).writeXML(root);
    out->seekStart(0);
    std::string text(out->size(), '\0');
    text.resize(out->read(text.data(), text.size()));
    return text;
}

// Creates the file new: never over an existing file, nor through a link of its name.
bool writeNewFile(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size() && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

} // namespace

std::wstring writeConversionLog(Conversion conversion, const std::string& documentXml) {
    try {
        SmartPtr<Log> log = Log::getInstance();
        if (!(log->getLogLevel() & Log::kPtProvider))
            return std::wstring();
        const std::string folder = folderText();
        if (folder.empty())
            return std::wstring();
        const std::string text = maskedDocument(documentXml);
        if (text.empty()) {
            log->print(Log::kWarning,
                       "Print ticket debug log: the document is not well-formed; nothing written\n");
            return std::wstring();
        }
        const std::wstring path = widen(folder + namePiece(conversion)) + createGuidString() + L".log";
        return writeNewFile(path, text + "\n") ? path : std::wstring();
    } catch (...) {
        return std::wstring();
    }
}

} // namespace Qvist
