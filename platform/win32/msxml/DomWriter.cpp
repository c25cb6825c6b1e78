// Writing nodes as XML text. Declarations are written where the document holds them; an element
// or attribute whose namespace is not bound to its prefix where it is written (a node made by
// createNode, or one moved away from its declarations) gets the declaration it needs.
#include "DomObjects.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace QvMsxml {

namespace {

// The namespaces bound where the writer is: each prefix's bindings, innermost last, and the
// order they were made in, so that leaving an element unbinds what it bound. Found by prefix in
// one look however many declarations are in force.
class Bindings {
public:
    size_t size() const { return order_.size(); }
    void bind(const std::wstring& prefix, const std::wstring& ns) {
        byPrefix_[prefix].push_back(ns);
        order_.push_back(prefix);
    }
    // Unbinds the latest bindings until `mark` remain.
    void unbindTo(size_t mark) {
        while (order_.size() > mark) {
            auto it = byPrefix_.find(order_.back());
            it->second.pop_back();
            if (it->second.empty())
                byPrefix_.erase(it);
            order_.pop_back();
        }
    }
    // The innermost namespace of the prefix; empty when none is bound.
    std::wstring bound(const std::wstring& prefix) const {
        auto it = byPrefix_.find(prefix);
        return it == byPrefix_.end() ? std::wstring() : it->second.back();
    }

private:
    std::unordered_map<std::wstring, std::vector<std::wstring>> byPrefix_;
    std::vector<std::wstring> order_;
};

std::wstring escaped(const std::wstring& text, bool attribute) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += attribute ? L">" : L"&gt;";
            break;
        case L'"':
            out += attribute ? L"&quot;" : L"\"";
            break;
        case L'\t':
            out += attribute ? L"&#9;" : L"\t";
            break;
        case L'\n':
            out += attribute ? L"&#10;" : L"\n";
            break;
        case L'\r':
            out += L"&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

class Writer {
public:
    // Starts with the bindings the node's ancestors make, outermost first.
    explicit Writer(const Node& node) {
        std::vector<const Node*> ancestors;
        for (const Node* at = node.type == NODE_ATTRIBUTE ? nullptr : node.parent; at; at = at->parent)
            ancestors.push_back(at);
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            bindDeclarations(**it);
    }

    void write(const Node& node) {
        switch (node.type) {
        case NODE_ELEMENT:
            element(node);
            break;
        case NODE_ATTRIBUTE:
            out += node.name + L"=\"" + escaped(node.value, true) + L"\"";
            break;
        case NODE_TEXT:
            out += escaped(node.value, false);
            break;
        case NODE_CDATA_SECTION:
            cdata(node.value);
            break;
        case NODE_ENTITY_REFERENCE:
            out += L"&" + node.name + L";";
            break;
        case NODE_COMMENT:
            out += L"<!--" + node.value + L"-->";
            break;
        case NODE_PROCESSING_INSTRUCTION:
            out += L"<?" + node.name + (node.value.empty() ? L"" : L" " + node.value) + L"?>";
            break;
        case NODE_DOCUMENT_TYPE:
            out += node.value;
            break;
        case NODE_DOCUMENT:
            for (const Node* child = node.first; child; child = child->next) {
                write(*child);
                out += L"\r\n";
            }
            break;
        default:
            break;
        }
    }

    std::wstring out;

private:
    void bindDeclarations(const Node& element) {
        for (const Node* a : element.attributes)
            if (a->isNamespaceDeclaration())
                bindings_.bind(a->declaredPrefix(), a->value);
    }

    std::wstring bound(const std::wstring& prefix) const {
        if (prefix == L"xml")
            return kXmlUri;
        return bindings_.bound(prefix);
    }

    // Declares the prefix for the namespace when it is not bound to it here.
    void need(const std::wstring& prefix, const std::wstring& ns, std::wstring& declarations) {
        if (prefix == L"xml" || bound(prefix) == ns || (!prefix.empty() && ns.empty()))
            return;
        declarations +=
            L" xmlns" + (prefix.empty() ? L"" : L":" + prefix) + L"=\"" + escaped(ns, true) + L"\"";
        bindings_.bind(prefix, ns);
    }

    void element(const Node& e) {
        const size_t mark = bindings_.size();
        bindDeclarations(e);
        std::wstring declarations;
        need(e.prefix, e.uri, declarations);
        for (const Node* a : e.attributes)
            if (!a->isNamespaceDeclaration() && !a->prefix.empty())
                need(a->prefix, a->uri, declarations);
        out += L"<" + e.name;
        for (const Node* a : e.attributes) {
            out += L" ";
            write(*a);
        }
        out += declarations;
        if (!e.first) {
            out += L"/>";
        } else {
            out += L">";
            for (const Node* child = e.first; child; child = child->next)
                write(*child);
            out += L"</" + e.name + L">";
        }
        bindings_.unbindTo(mark);
    }

    // A section's text cannot hold its own end: such an end is split over two sections.
    void cdata(const std::wstring& text) {
        std::wstring rest = text;
        size_t end;
        while ((end = rest.find(L"]]>")) != std::wstring::npos) {
            out += L"<![CDATA[" + rest.substr(0, end + 2) + L"]]>";
            rest = rest.substr(end + 2);
        }
        out += L"<![CDATA[" + rest + L"]]>";
    }

    Bindings bindings_;
};

} // namespace

std::wstring writeXml(const Node& node) {
    Writer writer(node);
    writer.write(node);
    return writer.out;
}

} // namespace QvMsxml
