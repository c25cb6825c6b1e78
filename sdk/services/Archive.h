// A zip file as a Library. The archive keeps a table of its entries; an entry's content is read
// from the zip file on first use and kept, and new content lives in memory until `save`
// rewrites the zip file. A process-wide cache maps zip files to open archives.
#pragma once
#include "core/Exceptions.h"
#include "services/Library.h"

#include <memory>

namespace Qvist::Services {

class Archive : public Library {
public:
    explicit Archive(const File& file);
    ~Archive() override;

    void SetBackingFile(const File& file);
    File getFile() const;

    void load() override;
    void reload() override;
    void save() override;
    void add(const File& source, const File& root) override;
    void remove(const std::string& name) override;
    void remove(const std::wstring& name) override;
    // Removes the entry named like the folder and every entry below it.
    void remove(const File& folder);
    void extract(const File& folder, const std::string& name) override;
    void extract(const File& folder, const std::wstring& name) override;
    void extract(const File& folder) override;
    SmartPtr<BackingStore> read(const std::string& name) override;
    SmartPtr<BackingStore> read(const std::wstring& name) override;
    void write(const std::string& name, SmartPtr<BackingStore> data) override;
    void write(const std::wstring& name, SmartPtr<BackingStore> data) override;
    bool exists(const std::string& name) override;
    bool exists(const std::wstring& name) override;
    std::list<std::string> getEntries() const override;

    // The process-wide cache of open archives, keyed by the zip file's path (exact text).
    static bool cacheArchive(File file, SmartPtr<Library> archive);
    static bool uncacheArchive(File file);
    static SmartPtr<Library> getArchive(File file);

private:
    struct Entry;
    // The open zip reader, its file functions and the entry table; the zip library's types stay
    // in Archive.cpp.
    struct Contents;

    void close();
    void list();
    void readAll();
    Entry& find(const std::string& name);
    void openEntry(const Entry& entry);
    // Copies the open entry to `sink` in bounded pieces and checks size and CRC.
    template <class Sink> void copyEntry(const Entry& entry, Sink&& sink);

    File file_;
    std::unique_ptr<Contents> contents_;
    bool loaded_ = false;
};

} // namespace Qvist::Services
