// The XML reader that builds the whole document as a tree of document nodes.
#pragma once
#include "dom/INode.h"
#include "services/XmlParser.h"

#include <vector>

namespace Qvist::Services {

class DomXmlParser : public XmlParser {
public:
    DomXmlParser() = default;
    ~DomXmlParser() override;

    // Whether text is added to the tree; readers that want element structure only turn it off.
    void setProcessTextNodes(bool process) { processTextNodes_ = process; }
    // The document element; the parser drops its reference, so a second call gives null.
    SmartPtr<Dom::INode> detachRoot();

    // Expat's events arrive through the raw forms; the map and string forms build the same
    // nodes for callers that have them.
    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void startElementRaw(const char* name, const char** attributes) override;
    void endElement(const std::string& name) override;
    void charData(const std::string& text) override;
    void charDataRaw(const char* text, size_t length) override;

protected:
    // The arena of the document being read, which its nodes are made in.
    Dom::NodeArena& documentArena();

    // Adds one stretch of text (the runs expat delivered between two tags, `text` ending
    // each at its offset in `runEnds`) to `parent`. The stretch is never blank: blank
    // stretches are dropped before.
    virtual void addText(Dom::INode& parent, const std::string& text, const std::vector<size_t>& runEnds);

private:
    void push(Dom::INode* node);
    // Text is decided on a whole stretch, so that line ends and references inside a text
    // survive however expat splits it.
    void flushText();

    std::vector<SmartPtr<Dom::INode>> stack_;
    std::string pending_;
    std::vector<size_t> runEnds_;
    std::vector<size_t> order_; // the attributes of the element being read, by name
    Dom::NodeArena* arena_ = nullptr;
    SmartPtr<Dom::INode> root_;
    bool processTextNodes_ = true;
};

// The variant that keeps each run of text as a node of its own.
class DomXmlTextParser : public DomXmlParser {
public:
    DomXmlTextParser() = default;
    ~DomXmlTextParser() override = default;

protected:
    void addText(Dom::INode& parent, const std::string& text, const std::vector<size_t>& runEnds) override;
};

} // namespace Qvist::Services
