// The event-driven XML reader over expat: each parse turns expat's events into calls of the
// object's own virtual operations, which readers of particular vocabularies override.
#pragma once
#include "core/Base.h"
#include "core/SmartPtr.h"

#include <istream>
#include <map>
#include <string>

struct IStream;
struct XML_ParserStruct;

namespace Qvist {
class BackingStore;
}

namespace Qvist::Services {

class XmlParser : public virtual Base {
public:
    XmlParser() = default;
    virtual ~XmlParser() = default;

    virtual void startElement(const std::string& name, std::map<std::string, std::string>& attributes) {}
    virtual void endElement(const std::string& name) {}
    virtual void startNamespace(const std::string& prefix, const std::string& uri) {}
    virtual void endNamespace(const std::string& prefix) {}
    virtual void charData(const std::string& text) {}
    virtual void processingInstruction(const std::string& target, const std::string& data) {}

    // An attribute of startElement's map; an absent one reads as the empty string.
    static std::string attributeOf(const std::map<std::string, std::string>& attributes, const char* name) {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::string() : found->second;
    }

    // The same events as expat gives them, for readers that build straight from its arrays.
    // `attributes` holds each name and its value in turn and ends with null; the defaults
    // gather them into the forms above.
    virtual void startElementRaw(const char* name, const char** attributes);
    virtual void charDataRaw(const char* text, size_t length) { charData(std::string(text, length)); }

    // Documents nested deeper than this are refused: walks over what was read (loading, saving,
    // copying and freeing a property tree) recurse once per level, and this many levels fit a
    // 1 MB stack (the Windows default) with room to spare.
    static constexpr int kMaxDepth = 256;

    // Each returns true when the input is one well-formed document.
    bool parse(std::istream& stream);
    bool parse(SmartPtr<BackingStore> store, int length);
    bool parse(IStream* stream);
    bool parse(const std::string& path);
    bool parse(const std::wstring& path);
    // A document that lies whole in memory.
    bool parseBytes(const char* data, size_t length);

    // Documents that declare a document type (and with it entities) are refused: none of
    // the framework's vocabularies uses one, and entity declarations are the way to blow
    // up a document's size.
    static constexpr bool allowsDoctype = false;

protected:
    // Ends the current parse after the event being handled: the parse then reports the input as
    // not well-formed. For readers that have seen enough (or too much) of a document.
    void stopParsing() { stopping_ = true; }

private:
    class Session;
    // The expat parser of this object's last parse, reset for its next one rather than made
    // anew. A copy of the object starts without one.
    class KeptParser {
    public:
        KeptParser() = default;
        KeptParser(const KeptParser&) {}
        KeptParser& operator=(const KeptParser&) { return *this; }
        ~KeptParser();
        // The kept parser, reset for a new document, or a new one.
        XML_ParserStruct* take();
        // Keeps the parser unless one is kept already (a parse started inside another's
        // handlers ends first).
        void keep(XML_ParserStruct* parser);

    private:
        XML_ParserStruct* parser_ = nullptr;
    };
    KeptParser kept_;
    bool stopping_ = false;
};

} // namespace Qvist::Services
