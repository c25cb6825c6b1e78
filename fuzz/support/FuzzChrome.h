// The chrome package "fuzz" the user-interface targets serve, so that inputs can name real
// documents and a real DTD: chrome://fuzz/content/strings.dtd (2,000 entities, about 120 KB),
// f0.xul to f7.xul (each but the last refers four times to the next: 21,845 documents if all
// were built) and leaf.xul.
#pragma once
#include "fuzz/support/FuzzSupport.h"

#include "core/BackingStore.h"
#include "core/File.h"
#include "qvplatform/Paths.h"
#include "services/Archive.h"
#include "ui/components/Toolkit.h"

#include <filesystem>
#include <string>

namespace QvFuzz {

inline void serveFuzzChrome(Qvist::XUL::Toolkit& toolkit) {
    runRoot();
    const std::wstring path = L"C:\\fuzzchrome\\fuzz.zip";
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\fuzzchrome"));
    Qvist::SmartPtr<Qvist::Services::Archive> archive(new Qvist::Services::Archive(Qvist::File(path)));
    auto add = [&](const std::string& name, const std::string& text) {
        Qvist::SmartPtr<Qvist::BackingStore> data(new Qvist::BackingStore(0, nullptr));
        data->write(text.data(), text.size());
        archive->write(name, data);
    };
    std::string dtd;
    for (int i = 0; i < 2000; ++i)
        dtd += "<!ENTITY text" + std::to_string(i) + " \"A localised text of some length " +
               std::to_string(i) + "\">\n";
    add("strings.dtd", dtd);
    for (int level = 0; level < 8; ++level) {
        std::string body = "<vbox>";
        for (int i = 0; level < 7 && i < 4; ++i)
            body += "<documentref href=\"chrome://fuzz/content/f" + std::to_string(level + 1) + ".xul\"/>";
        add("f" + std::to_string(level) + ".xul", body + "</vbox>");
    }
    add("leaf.xul", "<vbox><label value=\"$text1;\"/></vbox>");
    archive->save();
    Qvist::SmartPtr<Qvist::Services::Library> served(new Qvist::Services::Archive(Qvist::File(path)));
    served->load();
    toolkit.getURLResolver().registerChromeLibrary(L"fuzz", served);
}

} // namespace QvFuzz
