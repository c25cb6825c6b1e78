// The yardstick of the job archive benchmark: a job's pages as plain trees of standard
// containers with typed attribute values, written as XML text into a zip file in memory with
// minizip (one entry a page, one a shared resource, one listing the pages), and read back with
// minizip and expat into plain trees: the same job as the framework's archive writer and reader.
#pragma once
#include "bench/support/MemoryZipFile.h"
#include "bench/support/PlainXml.h"

#include <expat.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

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

    // Reads every page of the archive into a plain tree and hands each to `page`; false when
    // an entry is missing or does not parse.
    template <class PageFn> static bool read(MemoryZipFile& in, PageFn&& page) {
        zlib_filefunc64_def functions = in.functions();
        unzFile zip = unzOpen2_64(&in, &functions);
        if (!zip)
            return false;
        Reader reader(zip);
        bool ok = reader.index();
        std::vector<std::string> entries;
        if (ok) {
            std::string structure;
            ok = reader.entry("/", structure) && parseStructure(structure, entries);
        }
        for (size_t i = 0; ok && i < entries.size(); ++i) {
            PlainJobNode root;
            ok = reader.page(entries[i], root);
            if (ok)
                page(root);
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

    static bool parseStructure(const std::string& xml, std::vector<std::string>& entries) {
        XML_Parser p = XML_ParserCreate("utf-8");
        XML_SetUserData(p, &entries);
        XML_SetStartElementHandler(p, [](void* data, const XML_Char* name, const XML_Char** attrs) {
            if (std::strcmp(name, "page") == 0)
                for (int i = 0; attrs[i]; i += 2)
                    if (std::strcmp(attrs[i], "entry") == 0)
                        static_cast<std::vector<std::string>*>(data)->emplace_back(attrs[i + 1]);
        });
        const bool ok = XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(p);
        return ok;
    }

    // Entries by name, their bytes, and page trees with the resources they share.
    class Reader {
    public:
        explicit Reader(unzFile zip)
            : zip_(zip), pageParser_(XML_ParserCreate("utf-8")), resourceParser_(XML_ParserCreate("utf-8")) {}
        ~Reader() {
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

        bool page(const std::string& name, PlainJobNode& root) { return tree(name, root, pageParser_); }

    private:
        struct Parse {
            Reader* reader;
            std::vector<PlainJobNode*> open;
            bool first = true;
        };

        // The entry's tree, read with `parser` (reset for it); each buffer is reused.
        bool tree(const std::string& name, PlainJobNode& root, XML_Parser parser) {
            std::string& bytes = parser == pageParser_ ? pageBytes_ : resourceBytes_;
            if (!entry(name, bytes))
                return false;
            Parse state{this, {&root}};
            XML_ParserReset(parser, "utf-8");
            XML_SetUserData(parser, &state);
            XML_SetElementHandler(parser, &Reader::onStart, &Reader::onEnd);
            return XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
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

        PlainValue valueOf(std::string_view text) {
            if (text.rfind("[STRING]", 0) == 0)
                return std::string(text.substr(8));
            if (text.rfind("[DOUBLE]", 0) == 0)
                return numberOf<double>(text.substr(8));
            if (text.rfind("[MATRIX]", 0) == 0) {
                PlainMatrix m{};
                text.remove_prefix(8);
                for (float& e : m) {
                    const size_t comma = text.find(',');
                    e = numberOf<float>(text.substr(0, comma));
                    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
                }
                return m;
            }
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
        XML_Parser pageParser_;
        XML_Parser resourceParser_;
        std::string pageBytes_, resourceBytes_;
        std::unordered_map<std::string, unz64_file_pos> positions_;
        std::unordered_map<std::string, std::shared_ptr<PlainResource>> resources_;
    };
};

} // namespace QvBench
