#include "services/URLResolver.h"

#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "services/Localise.h"

namespace Qvist::Services {

namespace {

const std::wstring kBase = L"base";

// Whether the rest of a places address stays below its folder: no ".." part, no root, no
// drive and no second scheme.
bool staysBelow(const std::wstring& rest) {
    if (rest.empty())
        return true;
    if (rest[0] == L'\\' || rest[0] == L'/' || rest.find(L':') != std::wstring::npos)
        return false;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of(L"\\/", start);
        std::wstring part = rest.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // Windows ignores trailing dots and spaces in a name, so "..." and ".. " are ".." too.
        size_t last = part.find_last_not_of(L". ");
        if (!part.empty() && last == std::wstring::npos && part.find(L"..") != std::wstring::npos)
            return false;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return true;
}

} // namespace

URLResolver::URLResolver() : locale_(L"en-us") {}
URLResolver::~URLResolver() = default;

SmartPtr<BackingStore> URLResolver::readFile(const std::wstring& path) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->load(File(path));
    return store;
}

SmartPtr<BackingStore> URLResolver::resolve(const std::string& url) {
    return resolve(widen(url));
}

SmartPtr<BackingStore> URLResolver::resolve(const std::wstring& url) {
    size_t mark = url.find(L"://");
    if (mark == std::wstring::npos)
        return readFile(url);
    std::wstring scheme = url.substr(0, mark + 3);
    std::wstring rest = url.substr(mark + 3);
    if (scheme == L"file://")
        return readFile(rest);
    if (scheme == L"chrome://")
        return resolveChrome(rest);
    if (scheme == L"places://")
        return resolvePlace(rest);
    throw URLException("Unknown scheme specified");
}

SmartPtr<BackingStore> URLResolver::resolveChrome(const std::wstring& rest) {
    size_t libraryEnd = rest.find(L'/');
    if (libraryEnd == std::wstring::npos)
        throw URLException("chrome:// URL missing library part");
    size_t classEnd = rest.find(L'/', libraryEnd + 1);
    if (classEnd == std::wstring::npos)
        throw URLException("chrome:// URL missing class part");
    std::wstring name = rest.substr(0, libraryEnd);
    std::wstring kind = rest.substr(libraryEnd + 1, classEnd - libraryEnd - 1);
    std::wstring given = rest.substr(classEnd + 1);
    std::wstring path = given;
    bool locale = kind == L"locale";
    if (locale)
        path = locale_ + L"/" + given;
    else if (kind != L"content")
        throw URLException("chrome:// URL class is unknown");

    // An address is served by its own library, or else by the shared "base" library: one
    // package never shadows the files of another.
    auto own = libraries_.find(name);
    if (own != libraries_.end() && own->second) {
        if (own->second->exists(path))
            return own->second->read(path);
        if (locale)
            return own->second->read(L"en-gb/" + given);
    }
    auto base = libraries_.find(kBase);
    if (base != libraries_.end() && base != own && base->second && base->second->exists(path))
        return base->second->read(path);
    throw URLException("chrome:// URL library is unknown");
}

SmartPtr<BackingStore> URLResolver::resolvePlace(const std::wstring& rest) {
    size_t placeEnd = rest.find(L'/');
    if (placeEnd == std::wstring::npos)
        throw URLException("place:// URL missing place part");
    auto place = places_.find(rest.substr(0, placeEnd));
    if (place == places_.end())
        throw URLException("places:// URL place is unknown");
    std::wstring below = rest.substr(placeEnd + 1);
    if (!staysBelow(below))
        throw URLException("places:// URL path leaves its place");
    return readFile(place->second + below);
}

void URLResolver::registerChromeLibrary(const std::wstring& name, SmartPtr<Library> library) {
    libraries_.emplace(name, library);
}

void URLResolver::registerPlace(const std::wstring& name, const std::wstring& folder) {
    places_.emplace(name, folder);
}

std::list<std::wstring> URLResolver::getLocales(std::wstring library) {
    auto it = libraries_.find(library);
    if (it == libraries_.end())
        it = libraries_.find(kBase);
    std::list<std::wstring> locales;
    if (it == libraries_.end() || !it->second)
        return locales;
    for (const std::string& entry : it->second->getEntries()) {
        size_t slash = entry.find('/');
        if (entry.size() > 3 && entry.compare(entry.size() - 4, 4, ".dtd") == 0 && slash != std::string::npos)
            locales.push_back(widen(entry.substr(0, slash)));
    }
    return locales;
}

void URLResolver::setLocale(const std::wstring& locale) {
    for (const auto& known : getLocales(kBase)) {
        if (known == locale) {
            locale_ = locale;
            return;
        }
    }
    locale_ = Localise::getSystemLocale();
}

} // namespace Qvist::Services
