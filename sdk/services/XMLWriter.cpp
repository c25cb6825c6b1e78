#include "services/XMLWriter.h"

#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "dom/TextNode.h"

namespace Qvist::Services {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at `i` and its code point, or 0.
size_t decodeUtf8(const std::string& s, size_t i, uint32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = b(i);
    size_t n;
    uint32_t min;
    if (lead < 0x80)
        return cp = lead, 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2, cp = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3, cp = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4, cp = lead & 0x07, min = 0x10000;
    else
        return 0;
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

XMLWriter::XMLWriter(SmartPtr<BackingStore> store, bool indent) : store_(store), indent_(indent) {}
XMLWriter::~XMLWriter() = default;

std::string XMLWriter::makeStringValid(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\'':
            out += "&apos;";
            ++i;
            continue;
        case '"':
            out += "&quot;";
            ++i;
            continue;
        case '&':
            out += "&amp;";
            ++i;
            continue;
        case '>':
            out += "&gt;";
            ++i;
            continue;
        case '<':
            out += "&lt;";
            ++i;
            continue;
        case '\t':
            out += "&#9;";
            ++i;
            continue;
        case '\n':
            out += "&#10;";
            ++i;
            continue;
        case '\r':
            out += "&#13;";
            ++i;
            continue;
        default:
            break;
        }
        uint32_t cp = 0;
        size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            // Not UTF-8: the byte is read as the Latin-1 character of its value, as the
            // framework's text conversion reads it.
            out += narrow(std::wstring(1, static_cast<wchar_t>(c)));
            ++i;
            continue;
        }
        if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF)
            out += kReplacement; // no XML 1.0 document can carry these
        else
            out.append(text, i, n);
        i += n;
    }
    return out;
}

void XMLWriter::put(const std::string& text) {
    store_->write(text.data(), text.size());
}

void XMLWriter::writeIndent() {
    for (size_t i = 0; i < depth_; ++i)
        put("    ");
}

void XMLWriter::writeXML(SmartPtr<Dom::INode> node) {
    switch (node->getType()) {
    case 0: {
        if (indent_)
            writeIndent();
        put("<" + node->getName());
        for (int i = 0; i < node->getAttrNum(); ++i)
            put(" " + node->getAttrName(i) + "=\"" + makeStringValid(node->getAttr(i).toString()) + "\"");
        if (node->getNumChildren() > 0) {
            put(indent_ ? ">\r\n" : ">");
            ++depth_;
            for (size_t i = 0; i < node->getNumChildren(); ++i)
                writeXML(node->getChild(i));
            --depth_;
            if (indent_ && depth_ > 0)
                writeIndent();
            put("</" + node->getName() + (indent_ ? ">\r\n" : ">"));
        } else {
            put(indent_ ? "/>\r\n" : "/>");
        }
        break;
    }
    case 1:
        put(makeStringValid(static_cast<Dom::TextNode*>(node.get())->getData()));
        break;
    default:
        break;
    }
}

} // namespace Qvist::Services
