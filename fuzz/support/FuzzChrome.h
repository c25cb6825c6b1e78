// The chrome package "fuzz" the user-interface targets serve, so that inputs can name real
// documents and a real DTD: chrome://fuzz/content/strings.dtd (2,000 entities, about 120 KB),
// f0.xul to f7.xul (each but the last refers four times to the next: 21,845 documents if all
// were built) and leaf.xul.
#pragma once
#include "fuzz/support/FuzzSupport.h"

#include "testing/ChromeFiles.h"

#include <map>
#include <string>

namespace QvFuzz {

inline void serveFuzzChrome(Qvist::XUL::Toolkit& toolkit) {
    runRoot();
    std::map<std::string, std::string> files;
    std::string dtd;
    for (int i = 0; i < 2000; ++i)
        dtd += "<!ENTITY text" + std::to_string(i) + " \"A localised text of some length " +
               std::to_string(i) + "\">\n";
    files["strings.dtd"] = dtd;
    for (int level = 0; level < 8; ++level) {
        std::string body = "<vbox>";
        for (int i = 0; level < 7 && i < 4; ++i)
            body += "<documentref href=\"chrome://fuzz/content/f" + std::to_string(level + 1) + ".xul\"/>";
        files["f" + std::to_string(level) + ".xul"] = body + "</vbox>";
    }
    files["leaf.xul"] = "<vbox><label value=\"$text1;\"/></vbox>";
    QvTesting::serveChromeFiles(toolkit, L"fuzz", files);
}

} // namespace QvFuzz
