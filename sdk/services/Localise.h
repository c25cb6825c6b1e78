// Localised texts: a table filled from entity files, and the replacement of "$name;"
// references in user-interface texts.
#pragma once
#include "core/SmartPtr.h"

#include <map>
#include <string>

namespace Qvist {
class BackingStore;
}

namespace Qvist::Services {

class Localise {
public:
    Localise() = default;
    explicit Localise(SmartPtr<BackingStore> store);
    ~Localise() = default;

    // Adds the "<!ENTITY name "text">" definitions of an entity file; later ones win.
    void load(SmartPtr<BackingStore> store);
    // The text with each "$name;" of a known name replaced by its text.
    std::wstring localiseString(const std::wstring& text) const;
    // The text of a name; a name not in the table is added with an empty text.
    const std::wstring& operator[](const std::wstring& name);
    // The text of a name, empty for a name not in the table; adds nothing, so readers that share
    // the table with other threads may use it.
    std::wstring text(const std::wstring& name) const;
    void clear() { table_.clear(); }

    // The locale name of the user's interface language.
    static std::wstring getSystemLocale();

private:
    static void deescape(std::wstring& text);

    std::map<std::wstring, std::wstring> table_;
};

} // namespace Qvist::Services
