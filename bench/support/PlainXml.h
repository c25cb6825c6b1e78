// The yardstick of the XML benchmark: expat into a plain tree of standard containers and a
// plain writer, doing the same job as the framework's reader and writer (attributes in
// name order, a stretch of text joined and dropped when blank, the same escaping), so that
// the bytes written are the same and the difference is what the framework's tree costs.
#pragma once
#include <expat.h>
#include <qvplatform/Text.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QvBench {

struct PlainNode {
    std::string name; // empty for a text node
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<PlainNode>> children;
};

class PlainReader {
public:
    // The document element of `xml`, or null when expat refuses it.
    static std::unique_ptr<PlainNode> parse(const std::string& xml) {
        PlainReader reader;
        XML_Parser p = XML_ParserCreate("utf-8");
        XML_SetUserData(p, &reader);
        XML_SetElementHandler(p, &PlainReader::onStart, &PlainReader::onEnd);
        XML_SetCharacterDataHandler(p, &PlainReader::onText);
        bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(p);
        return ok ? std::move(reader.root_) : nullptr;
    }

private:
    static void onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
        auto& r = *static_cast<PlainReader*>(data);
        r.flush();
        auto node = std::make_unique<PlainNode>();
        node->name = name;
        for (int i = 0; attrs[i]; i += 2)
            node->attributes.emplace_back(attrs[i], attrs[i + 1]);
        std::sort(node->attributes.begin(), node->attributes.end());
        PlainNode* raw = node.get();
        if (r.stack_.empty())
            r.root_ = std::move(node);
        else
            r.stack_.back()->children.push_back(std::move(node));
        r.stack_.push_back(raw);
    }
    static void onEnd(void* data, const XML_Char*) {
        auto& r = *static_cast<PlainReader*>(data);
        r.flush();
        r.stack_.pop_back();
    }
    static void onText(void* data, const XML_Char* text, int length) {
        static_cast<PlainReader*>(data)->pending_.append(text, static_cast<size_t>(length));
    }
    void flush() {
        if (!stack_.empty() && pending_.find_first_not_of(" \t\r\n") != std::string::npos) {
            auto node = std::make_unique<PlainNode>();
            node->text = pending_;
            stack_.back()->children.push_back(std::move(node));
        }
        pending_.clear();
    }

    std::unique_ptr<PlainNode> root_;
    std::vector<PlainNode*> stack_;
    std::string pending_;
};

class PlainWriter {
public:
    static std::string write(const PlainNode& root) {
        std::string out;
        writeNode(root, out);
        return out;
    }

private:
    static void writeNode(const PlainNode& node, std::string& out) {
        if (node.name.empty()) {
            escape(node.text, out);
            return;
        }
        out += '<';
        out += node.name;
        for (const auto& [name, value] : node.attributes) {
            out += ' ';
            out += name;
            out += "=\"";
            escape(value, out);
            out += '"';
        }
        if (node.children.empty()) {
            out += "/>";
            return;
        }
        out += '>';
        for (const auto& child : node.children)
            writeNode(*child, out);
        out += "</";
        out += node.name;
        out += '>';
    }

public:
    // One character at a time: entities, references for tab and line ends, U+FFFD for what
    // XML cannot carry, and bytes that are not UTF-8 as Latin-1 characters.
    static void escape(const std::string& s, std::string& out) {
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            const char* entity = nullptr;
            switch (c) {
            case '\'':
                entity = "&apos;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '&':
                entity = "&amp;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '\t':
                entity = "&#9;";
                break;
            case '\n':
                entity = "&#10;";
                break;
            case '\r':
                entity = "&#13;";
                break;
            default:
                break;
            }
            if (entity) {
                out += entity;
                ++i;
                continue;
            }
            uint32_t cp = 0;
            size_t n = QvPlatform::decodeUtf8(s.data() + i, s.size() - i, cp);
            if (n == 0) {
                QvPlatform::appendUtf8(out, c);
                ++i;
            } else if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) {
                out += "\xEF\xBF\xBD";
                i += n;
            } else {
                out.append(s, i, n);
                i += n;
            }
        }
    }
};

} // namespace QvBench
