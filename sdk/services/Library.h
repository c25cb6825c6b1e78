// A named collection of byte streams ("entries") that can be listed, read, written, removed,
// extracted to disk and saved. Archive implements it over a zip file.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <list>
#include <string>

namespace Qvist::Services {

class Library : public RefCount {
public:
    Library();
    ~Library() override;

    virtual void load() = 0;
    virtual void reload() = 0;
    virtual void save() = 0;
    virtual void add(const File& source, const File& root) = 0;
    virtual void remove(const std::string& name) = 0;
    virtual void remove(const std::wstring& name) = 0;
    virtual void extract(const File& folder, const std::string& name) = 0;
    virtual void extract(const File& folder, const std::wstring& name) = 0;
    virtual void extract(const File& folder) = 0;
    virtual SmartPtr<BackingStore> read(const std::string& name) = 0;
    virtual SmartPtr<BackingStore> read(const std::wstring& name) = 0;
    virtual void write(const std::string& name, SmartPtr<BackingStore> data) = 0;
    virtual void write(const std::wstring& name, SmartPtr<BackingStore> data) = 0;
    virtual bool exists(const std::string& name) = 0;
    virtual bool exists(const std::wstring& name) = 0;
    virtual std::list<std::string> getEntries() const = 0;
};

} // namespace Qvist::Services
