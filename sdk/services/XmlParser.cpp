#include "services/XmlParser.h"

#include "core/BackingStore.h"

#include "core/TextConv.h"

#include <objidl.h>
#include <windows.h>

#include <expat.h>

#include <algorithm>
#include <new>
#include <vector>

namespace Qvist::Services {

// The object's expat parser for the duration of one parse call, with the handlers that forward its
// events to the XmlParser object.
XmlParser::KeptParser::~KeptParser() {
    if (parser_)
        XML_ParserFree(parser_);
}

XML_ParserStruct* XmlParser::KeptParser::take() {
    XML_Parser parser = parser_;
    parser_ = nullptr;
    if (parser && XML_ParserReset(parser, "utf-8"))
        return parser;
    if (parser)
        XML_ParserFree(parser);
    return XML_ParserCreate("utf-8");
}

void XmlParser::KeptParser::keep(XML_ParserStruct* parser) {
    if (parser_)
        XML_ParserFree(parser);
    else
        parser_ = parser;
}

class XmlParser::Session {
public:
    explicit Session(XmlParser& owner) : owner_(owner), parser_(owner.kept_.take()) {
        if (!parser_)
            throw std::bad_alloc();
        owner_.stopping_ = false;
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Session::onStart, &Session::onEnd);
        XML_SetCharacterDataHandler(parser_, &Session::onText);
        XML_SetNamespaceDeclHandler(parser_, &Session::onNamespaceStart, &Session::onNamespaceEnd);
        XML_SetProcessingInstructionHandler(parser_, &Session::onInstruction);
        XML_SetStartDoctypeDeclHandler(parser_, &Session::onDoctype);
        XML_SetEntityDeclHandler(parser_, &Session::onEntity);
    }
    ~Session() { owner_.kept_.keep(parser_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Feeds the next bytes of the document, `last` when they end it; false once expat has failed.
    bool feed(const char* data, size_t length, bool last = false) {
        if (failed_ || finished_)
            return false;
        // The end of a document given whole goes to expat in one final call, which parses it in
        // place: fed in pieces, expat scans an unfinished token again with every piece, so that
        // one long value would cost time quadratic in its length.
        const size_t pieceSize = last ? length : kMaxPiece;
        while (length > 0 || (last && !finished_)) {
            const size_t piece = std::min(length, pieceSize);
            const bool final = last && piece == length;
            if (XML_Parse(parser_, data, static_cast<int>(piece), final) == XML_STATUS_ERROR) {
                failed_ = true;
                return false;
            }
            finished_ = final;
            data += piece;
            length -= piece;
        }
        return true;
    }

    // Ends the document; true when expat reports no error.
    bool finish() {
        if (!failed_ && !finished_)
            XML_Parse(parser_, "", 0, 1);
        return XML_GetErrorCode(parser_) == XML_ERROR_NONE;
    }

private:
    // Expat copies what it is given in pieces into a buffer of its own: moderate pieces keep
    // that buffer small however large a streamed document.
    static constexpr size_t kMaxPiece = 64 * 1024;

    static Session& self(void* data) { return *static_cast<Session*>(data); }
    void stop() { XML_StopParser(parser_, XML_FALSE); }

    static void onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
        Session& s = self(data);
        if (++s.depth_ > kMaxDepth) {
            s.stop();
            return;
        }
        s.owner_.startElementRaw(name, attrs);
        if (s.owner_.stopping_)
            s.stop();
    }
    static void onEnd(void* data, const XML_Char* name) {
        Session& s = self(data);
        --s.depth_;
        s.owner_.endElement(name);
    }
    static void onText(void* data, const XML_Char* text, int length) {
        self(data).owner_.charDataRaw(text, static_cast<size_t>(length));
    }
    static void onNamespaceStart(void* data, const XML_Char* prefix, const XML_Char* uri) {
        self(data).owner_.startNamespace(prefix ? prefix : "", uri ? uri : "");
    }
    static void onNamespaceEnd(void* data, const XML_Char* prefix) {
        self(data).owner_.endNamespace(prefix ? prefix : "");
    }
    static void onInstruction(void* data, const XML_Char* target, const XML_Char* text) {
        self(data).owner_.processingInstruction(target, text ? text : "");
    }
    static void onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        self(data).stop();
    }
    static void onEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
        self(data).stop();
    }

    XmlParser& owner_;
    XML_Parser parser_;
    bool failed_ = false;
    bool finished_ = false; // expat has had the document's final piece
    int depth_ = 0;
};

void XmlParser::startElementRaw(const char* name, const char** attributes) {
    std::map<std::string, std::string> byName;
    for (int i = 0; attributes[i]; i += 2)
        byName.emplace(attributes[i], attributes[i + 1]);
    startElement(name, byName);
}

bool XmlParser::parse(std::istream& stream) {
    Session session(*this);
    if (stream.good()) {
        std::vector<char> buffer(4096);
        do {
            stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            if (!session.feed(buffer.data(), static_cast<size_t>(stream.gcount())))
                break;
        } while (stream.good());
    }
    return session.finish();
}

bool XmlParser::parse(SmartPtr<BackingStore> store, int length) {
    if (length == -1)
        length = static_cast<int>(store->size());
    size_t available = 0;
    const char* buffer = store->getBuffer(&available);
    if (length >= 0 && available == static_cast<size_t>(length))
        return parseBytes(buffer, available);
    Session session(*this);
    if (length > 0) {
        char piece[4096];
        size_t done = 0;
        while (done < static_cast<size_t>(length)) {
            size_t want = std::min(sizeof piece, static_cast<size_t>(length) - done);
            size_t got = store->read(piece, want);
            if (got == 0 || !session.feed(piece, got))
                break;
            done += got;
        }
    }
    return session.finish();
}

bool XmlParser::parseBytes(const char* data, size_t length) {
    Session session(*this);
    session.feed(data, length, true);
    return session.finish();
}

bool XmlParser::parse(IStream* stream) {
    Session session(*this);
    char buffer[1024];
    for (;;) {
        ULONG read = 0;
        HRESULT hr = stream->Read(buffer, sizeof buffer, &read);
        if (hr != S_OK && hr != S_FALSE)
            break;
        if (read > 0 && !session.feed(buffer, read))
            break;
        if (hr != S_OK || read == 0)
            break;
    }
    return session.finish();
}

bool XmlParser::parse(const std::string& path) {
    return parse(widen(path));
}

bool XmlParser::parse(const std::wstring& path) {
    Session session(*this);
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0 &&
               session.feed(buffer, read)) {
        }
        CloseHandle(file);
    }
    return session.finish();
}

} // namespace Qvist::Services
