// Turns the addresses of user-interface files into byte streams: chrome://library/class/path
// (an entry of a registered chrome library), file://path, places://place/rest (a file below a
// registered folder) and plain file paths.
#pragma once
#include "core/SmartPtr.h"
#include "services/Library.h"

#include <list>
#include <map>
#include <string>

namespace Qvist {
class BackingStore;
}

namespace Qvist::Services {

// Whether an address names an entry of a chrome library: the only kind a chrome document may make
// the toolkit read, so a downloaded package cannot reach local files or shares.
inline bool isChromeAddress(const std::wstring& url) {
    return url.rfind(L"chrome://", 0) == 0;
}

class URLResolver {
public:
    URLResolver();
    ~URLResolver();

    // Throws URLException for a malformed or unresolvable chrome or places address; a file
    // that cannot be read gives an empty store.
    SmartPtr<BackingStore> resolve(const std::wstring& url);
    SmartPtr<BackingStore> resolve(const std::string& url);

    // The first registration of a name stays.
    void registerChromeLibrary(const std::wstring& name, SmartPtr<Library> library);
    void registerPlace(const std::wstring& name, const std::wstring& folder);

    // The locale if the "base" library has entity files for it, else the system locale.
    void setLocale(const std::wstring& locale);
    std::wstring getLocale() const { return locale_; }
    // The locales for which a library (or else "base") holds entity files, once per file.
    std::list<std::wstring> getLocales(std::wstring library);

private:
    SmartPtr<BackingStore> resolveChrome(const std::wstring& rest);
    SmartPtr<BackingStore> resolvePlace(const std::wstring& rest);
    static SmartPtr<BackingStore> readFile(const std::wstring& path);

    std::map<std::wstring, SmartPtr<Library>> libraries_;
    std::map<std::wstring, std::wstring> places_;
    std::wstring locale_;
};

} // namespace Qvist::Services
