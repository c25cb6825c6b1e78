// Writes a tree of document nodes as XML text into a byte stream.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <string>
#include <string_view>

namespace Qvist {
class BackingStore;
}

namespace Qvist::Services {

class XMLWriter {
public:
    XMLWriter(SmartPtr<BackingStore> store, bool indent);
    ~XMLWriter();

    // Appends the node and everything below it at the store's position.
    void writeXML(SmartPtr<Dom::INode> node);

    // The framework's one XML escaping function: the five special characters become
    // entities. Control characters other than tab, line feed and carriage return, which
    // XML cannot carry, become U+FFFD, and so do bytes that are not UTF-8; tab, line feed
    // and carriage return become character references, so attribute values read back the
    // same.
    static std::string makeStringValid(const std::string& text);
    // makeStringValid's text appended to `out`.
    static void appendStringValid(std::string& out, std::string_view text);

private:
    // The text is gathered here and written to the store in large pieces.
    static constexpr size_t kFlushSize = 64 * 1024;

    void openElement(const Dom::INode& node);
    void closeElement(const Dom::INode& node);
    void writeIndent();
    void flush();

    SmartPtr<BackingStore> store_;
    std::string buffer_;
    size_t depth_ = 0;
    bool indent_;
};

} // namespace Qvist::Services
