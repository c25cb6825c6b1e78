#include "commonleftbox/LocalisedNames.h"

#include "core/TextConv.h"
#include "services/Localise.h"
#include "services/URLResolver.h"

namespace Qvist {

std::vector<std::wstring> localisedInEveryLocale(XUL::Toolkit& toolkit, const std::wstring& references) {
    const std::vector<std::wstring> tokens = tokenize(references, L"\n");
    std::vector<std::wstring> texts;
    Services::Localise localise;
    Services::URLResolver& resolver = toolkit.getURLResolver();
    for (const std::wstring& locale : resolver.getLocales(L"base")) {
        localise.load(resolver.resolve(L"chrome://base/content/" + locale + L"/strings.dtd"));
        for (const std::wstring& token : tokens)
            texts.push_back(localise.localiseString(token));
    }
    return texts;
}

} // namespace Qvist
