#include "services/XMLWriter.h"

#include "core/BackingStore.h"
#include "dom/Node.h"
#include "dom/TextNode.h"

#include <qvplatform/Text.h>

#include <array>
#include <vector>

namespace Qvist::Services {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The bytes that stand for themselves in the output: printable ASCII but the five specials.
constexpr std::array<bool, 256> plainBytes() {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<size_t>(c)] = c != '\'' && c != '"' && c != '&' && c != '<' && c != '>';
    return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

// The entity or character reference that stands for an ASCII byte, or null.
const char* reference(unsigned char c) {
    switch (c) {
    case '\'':
        return "&apos;";
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '>':
        return "&gt;";
    case '<':
        return "&lt;";
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    case 0x7F: // DEL is a character of XML 1.0; written as a reference so no reader drops it
        return "&#127;";
    default:
        return nullptr;
    }
}

// Appends `text` made valid: runs of characters that stand for themselves are copied at once.
void appendValid(std::string& out, std::string_view text) {
    const char* s = text.data();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        size_t run = i;
        for (;;) {
            while (run < size && kPlain[static_cast<unsigned char>(s[run])])
                ++run;
            if (run == size || static_cast<unsigned char>(s[run]) < 0x80)
                break;
            uint32_t cp = 0;
            size_t n = QvPlatform::decodeUtf8(s + run, size - run, cp);
            if (n == 0 || cp == 0xFFFE || cp == 0xFFFF)
                break;
            run += n;
        }
        out.append(s + i, run - i);
        if (run == size)
            break;
        i = run;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (const char* ref = reference(c)) {
            out += ref;
            ++i;
            continue;
        }
        uint32_t cp = 0;
        size_t n = QvPlatform::decodeUtf8(s + i, size - i, cp);
        if (n == 0) {
            // Not UTF-8: the byte is read as the Latin-1 character of its value, as the
            // framework's text conversion reads it.
            QvPlatform::appendUtf8(out, c);
            ++i;
        } else {
            out += kReplacement; // a control character, U+FFFE or U+FFFF: XML 1.0 cannot carry them
            i += n;
        }
    }
}

} // namespace

XMLWriter::XMLWriter(SmartPtr<BackingStore> store, bool indent) : store_(store), indent_(indent) {}
XMLWriter::~XMLWriter() = default;

std::string XMLWriter::makeStringValid(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendValid(out, text);
    return out;
}

void XMLWriter::appendStringValid(std::string& out, std::string_view text) {
    appendValid(out, text);
}

void XMLWriter::flush() {
    store_->write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void XMLWriter::writeIndent() {
    for (size_t i = 0; i < depth_; ++i)
        buffer_ += "    ";
}

void XMLWriter::openElement(const Dom::INode& node) {
    if (indent_)
        writeIndent();
    buffer_ += '<';
    buffer_ += node.getName();
    for (int i = 0; i < node.getAttrNum(); ++i) {
        buffer_ += ' ';
        buffer_ += node.getAttrName(i);
        buffer_ += "=\"";
        appendValid(buffer_, node.getAttr(i).toString());
        buffer_ += '"';
    }
    if (node.getNumChildren() == 0) {
        buffer_ += indent_ ? "/>\r\n" : "/>";
        return;
    }
    buffer_ += indent_ ? ">\r\n" : ">";
    ++depth_;
}

void XMLWriter::closeElement(const Dom::INode& node) {
    --depth_;
    if (indent_ && depth_ > 0)
        writeIndent();
    buffer_ += "</";
    buffer_ += node.getName();
    buffer_ += indent_ ? ">\r\n" : ">";
}

// A walk with its own stack rather than recursion, so that the deepest tree the reader
// accepts is written on any thread's stack.
void XMLWriter::writeXML(SmartPtr<Dom::INode> node) {
    struct Open {
        Dom::INode* element;
        size_t next;
    };
    std::vector<Open> open;
    Dom::INode* current = node.get();
    for (;;) {
        if (current->getType() == Dom::Node::Type) {
            openElement(*current);
            if (current->getNumChildren() > 0)
                open.push_back({current, 0});
        } else if (current->getType() == Dom::TextNode::Type) {
            appendValid(buffer_, static_cast<Dom::TextNode*>(current)->getData());
        }
        if (buffer_.size() >= kFlushSize)
            flush();
        current = nullptr;
        while (!open.empty() && !current) {
            Open& top = open.back();
            if (top.next < top.element->getNumChildren()) {
                current = top.element->getChild(top.next++).get();
            } else {
                closeElement(*top.element);
                open.pop_back();
            }
        }
        if (!current)
            break;
    }
    flush();
}

} // namespace Qvist::Services
