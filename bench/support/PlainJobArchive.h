// The yardstick of the job archive benchmark. Writing: a job's pages as plain trees of standard
// containers with typed attribute values, written as XML text into a zip file in memory with
// minizip (one entry a page, one a shared resource, one listing the pages). Reading: the parts of
// the archive the framework's writer made, each a zip entry holding the same bytes, read back
// with minizip and expat into plain trees, the way the framework's reader reads that archive.
#pragma once
#include "bench/support/ArchiveParts.h"
#include "bench/support/MemoryZipFile.h"
#include "bench/support/PlainXml.h"

#include <expat.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace QvBench {

struct PlainJobNode;

// A node tree stored once and named by the attributes that use it.
struct PlainResource {
    std::string id;
    std::unique_ptr<PlainJobNode> tree;
};

using PlainMatrix = std::array<float, 6>;
using PlainValue = std::variant<std::string, double, PlainMatrix, std::shared_ptr<PlainResource>>;

struct PlainJobNode {
    std::string name;
    std::vector<std::pair<std::string, PlainValue>> attributes;
    std::vector<PlainJobNode> children;
};

struct PlainJob {
    std::vector<std::shared_ptr<PlainResource>> resources;
    std::vector<PlainJobNode> pages;
};

class PlainJobArchive {
public:
    // The job as a zip file in memory; level 0 stores the entries, any other deflates them.
    static void write(const PlainJob& job, int level, MemoryZipFile& out) {
        zlib_filefunc64_def functions = out.functions();
        zipFile zip = zipOpen2_64(&out, APPEND_STATUS_CREATE, nullptr, &functions);
        std::string text, structure = "<job><doc>";
        for (const auto& resource : job.resources) {
            text.clear();
            writeNode(*resource->tree, text);
            addEntry(zip, resource->id, text, level);
        }
        for (size_t p = 0; p < job.pages.size(); ++p) {
            const std::string name = "/job1/doc1/page" + std::to_string(p + 1);
            text.clear();
            writeNode(job.pages[p], text);
            addEntry(zip, name, text, level);
            structure += "<page entry=\"" + name + "\"/>";
        }
        structure += "</doc></job>";
        addEntry(zip, "/", structure, level);
        zipClose(zip, nullptr);
    }

    // The parts of an archive the framework's writer made, each an entry of its own under its
    // part's name: level 0 stores them, any other deflates them.
    static void write(const ArchiveParts& parts, int level, MemoryZipFile& out) {
        zlib_filefunc64_def functions = out.functions();
        zipFile zip = zipOpen2_64(&out, APPEND_STATUS_CREATE, nullptr, &functions);
        for (const auto& [name, bytes] : parts)
            addEntry(zip, name, bytes, level);
        zipClose(zip, nullptr);
    }

    // Reads a zip of an archive's parts as the framework's reader reads the archive: the
    // structure part "/", the properties part of every job, document and page (a plain XML
    // tree each), and every page's part into a plain tree with its shared resources; hands each
    // page to `page`. False when a part is missing or does not parse.
    template <class PageFn> static bool read(MemoryZipFile& in, PageFn&& page) {
        zlib_filefunc64_def functions = in.functions();
        unzFile zip = unzOpen2_64(&in, &functions);
        if (!zip)
            return false;
        bool ok = false;
        {
            Reader reader(zip);
            std::string structure;
            ok = reader.index() && reader.entry("/", structure) && reader.structure(structure, page);
        }
        unzClose(zip);
        return ok;
    }

private:
    static void addEntry(zipFile zip, const std::string& name, const std::string& bytes, int level) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level ? Z_DEFLATED : 0,
                              level, 0);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }

    template <class T> static void appendNumber(std::string& out, T value) {
        char digits[32];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    static void writeValue(const PlainValue& value, std::string& out) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "[STRING]";
            PlainWriter::escape(*text, out);
        } else if (const auto* number = std::get_if<double>(&value)) {
            out += "[DOUBLE]";
            appendNumber(out, *number);
        } else if (const auto* matrix = std::get_if<PlainMatrix>(&value)) {
            out += "[MATRIX]";
            for (size_t i = 0; i < matrix->size(); ++i) {
                if (i)
                    out += ',';
                appendNumber(out, (*matrix)[i]);
            }
        } else {
            out += "[Resource]";
            out += std::get<std::shared_ptr<PlainResource>>(value)->id;
        }
    }

    static void writeNode(const PlainJobNode& node, std::string& out) {
        out += '<';
        out += node.name;
        for (const auto& [name, value] : node.attributes) {
            out += ' ';
            out += name;
            out += "=\"";
            writeValue(value, out);
            out += '"';
        }
        out += '>';
        for (const PlainJobNode& child : node.children)
            writeNode(child, out);
        out += "</";
        out += node.name;
        out += '>';
    }

    // Entries by name, their bytes, the structure walked, and page trees with the resources
    // they share.
    class Reader {
    public:
        explicit Reader(unzFile zip)
            : zip_(zip), structureParser_(XML_ParserCreate("utf-8")), pageParser_(XML_ParserCreate("utf-8")),
              resourceParser_(XML_ParserCreate("utf-8")) {}
        ~Reader() {
            XML_ParserFree(structureParser_);
            XML_ParserFree(pageParser_);
            XML_ParserFree(resourceParser_);
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        bool index() {
            char name[1024];
            for (int rc = unzGoToFirstFile(zip_); rc == UNZ_OK; rc = unzGoToNextFile(zip_)) {
                unz_file_info64 info;
                unz64_file_pos at;
                if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
                    unzGetFilePos64(zip_, &at) != UNZ_OK)
                    return false;
                positions_.emplace(name, at);
            }
            return true;
        }

        bool entry(const std::string& name, std::string& bytes) {
            auto found = positions_.find(name);
            unz_file_info64 info;
            if (found == positions_.end() || unzGoToFilePos64(zip_, &found->second) != UNZ_OK ||
                unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzOpenCurrentFile(zip_) != UNZ_OK)
                return false;
            bytes.resize(static_cast<size_t>(info.uncompressed_size));
            const int n = unzReadCurrentFile(zip_, bytes.data(), static_cast<unsigned>(bytes.size()));
            return unzCloseCurrentFile(zip_) == UNZ_OK && n == static_cast<int>(bytes.size());
        }

        // Walks the structure: each job, document and page's properties as it starts, then
        // each page's tree, handed to `page`.
        template <class PageFn> bool structure(const std::string& xml, PageFn& page) {
            Walk<PageFn> walk{this, &page};
            XML_SetUserData(structureParser_, &walk);
            XML_SetStartElementHandler(structureParser_, &Walk<PageFn>::onStart);
            const bool parsed =
                XML_Parse(structureParser_, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
            return parsed && !walk.failed;
        }

    private:
        template <class PageFn> struct Walk {
            Reader* reader;
            PageFn* page;
            bool failed = false;

            static void onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
                Walk& w = *static_cast<Walk*>(data);
                const bool isPage = std::strcmp(name, "page") == 0;
                if (!isPage && std::strcmp(name, "job") != 0 && std::strcmp(name, "doc") != 0)
                    return;
                bool ok = w.reader->properties(attributeOf(attrs, "props"));
                if (ok && isPage) {
                    PlainJobNode root;
                    ok = w.reader->tree(attributeOf(attrs, "entry"), root, w.reader->pageParser_);
                    if (ok)
                        (*w.page)(root);
                }
                if (!ok) {
                    w.failed = true;
                    XML_StopParser(w.reader->structureParser_, XML_FALSE);
                }
            }
        };

        static std::string attributeOf(const XML_Char** attrs, const char* name) {
            for (int i = 0; attrs[i]; i += 2)
                if (std::strcmp(attrs[i], name) == 0)
                    return attrs[i + 1];
            return {};
        }

        // A scope's properties part: empty, or XML read into a plain tree.
        bool properties(const std::string& name) {
            return entry(name, propertyBytes_) &&
                   (propertyBytes_.empty() || PlainReader::parse(propertyBytes_));
        }

        struct Parse {
            Reader* reader;
            std::vector<PlainJobNode*> open;
            bool first = true;
        };

        // The entry's tree, read with `parser` (reset for it); each buffer is reused. A
        // resource's part holds its tree after a header of kind and id.
        bool tree(const std::string& name, PlainJobNode& root, XML_Parser parser) {
            const bool isResource = parser == resourceParser_;
            std::string& bytes = isResource ? resourceBytes_ : pageBytes_;
            if (!entry(name, bytes))
                return false;
            std::string_view xml = bytes;
            if (isResource && !resourceBody(xml))
                return false;
            if (xml.empty())
                return !isResource; // a resource without a tree gives none
            Parse state{this, {&root}};
            XML_ParserReset(parser, "utf-8");
            XML_SetUserData(parser, &state);
            XML_SetElementHandler(parser, &Reader::onStart, &Reader::onEnd);
            return XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
        }

        // The bytes after a resource part's header: magic, kind, data and id lengths, kind, id.
        static bool resourceBody(std::string_view& part) {
            constexpr uint32_t kMagic = 0xC0FFEE;
            constexpr size_t kHeader = 16;
            auto u32 = [&](size_t at) {
                return Qvist::LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(part.data() + at));
            };
            if (part.size() < kHeader || u32(0) != kMagic)
                return false;
            const uint64_t skip = kHeader + uint64_t(u32(4)) + u32(12), length = u32(8);
            if (skip + length > part.size())
                return false;
            part = part.substr(static_cast<size_t>(skip), static_cast<size_t>(length));
            return true;
        }

        static void onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
            Parse& s = *static_cast<Parse*>(data);
            PlainJobNode* node = s.open.back();
            if (!s.first)
                node = &node->children.emplace_back();
            s.first = false;
            node->name = name;
            for (int i = 0; attrs[i]; i += 2)
                node->attributes.emplace_back(attrs[i], s.reader->valueOf(attrs[i + 1]));
            s.open.push_back(node);
        }
        static void onEnd(void* data, const XML_Char*) { static_cast<Parse*>(data)->open.pop_back(); }

        template <class T> static T numberOf(std::string_view text) {
            T value{};
            std::from_chars(text.data(), text.data() + text.size(), value);
            return value;
        }

        // A matrix's text: its nine elements row by row, separated by spaces, or the six that
        // are not fixed, separated by commas.
        static PlainMatrix matrixOf(std::string_view text) {
            std::array<float, 9> e{};
            size_t count = 0;
            while (count < e.size()) {
                const size_t start = text.find_first_not_of(" ,");
                if (start == std::string_view::npos)
                    break;
                text.remove_prefix(start);
                const size_t end = std::min(text.find_first_of(" ,"), text.size());
                e[count++] = numberOf<float>(text.substr(0, end));
                text.remove_prefix(end);
            }
            if (count == 9)
                return {e[0], e[1], e[3], e[4], e[6], e[7]};
            return {e[0], e[1], e[2], e[3], e[4], e[5]};
        }

        PlainValue valueOf(std::string_view text) {
            if (text.rfind("[STRING]", 0) == 0)
                return std::string(text.substr(8));
            if (text.rfind("[DOUBLE]", 0) == 0)
                return numberOf<double>(text.substr(8));
            if (text.rfind("[MATRIX]", 0) == 0)
                return matrixOf(text.substr(8));
            if (text.rfind("[Resource]", 0) == 0)
                return resource(std::string(text.substr(10)));
            return std::string(text);
        }

        std::shared_ptr<PlainResource> resource(const std::string& id) {
            std::shared_ptr<PlainResource>& kept = resources_[id];
            if (!kept) {
                kept = std::make_shared<PlainResource>();
                kept->id = id;
                kept->tree = std::make_unique<PlainJobNode>();
                // A resource is read with a parser of its own: the page's parse is under way.
                if (!tree(id, *kept->tree, resourceParser_))
                    kept->tree.reset();
            }
            return kept;
        }

        unzFile zip_;
        XML_Parser structureParser_;
        XML_Parser pageParser_;
        XML_Parser resourceParser_;
        std::string propertyBytes_, pageBytes_, resourceBytes_;
        std::unordered_map<std::string, unz64_file_pos> positions_;
        std::unordered_map<std::string, std::shared_ptr<PlainResource>> resources_;
    };
};

} // namespace QvBench
