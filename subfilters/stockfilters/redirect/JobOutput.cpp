#include "redirect/JobOutput.h"

#include "core/File.h"
#include "pipeline/Controller.h"
#include "services/logger/Logger.h"

#include <algorithm>
#include <cwctype>

namespace Qvist::Stock {

std::wstring writerLibraryOf(const SubfilterCore& filter) {
    const std::wstring folder(filter.getJob("orvelle.pdlwriter.path"));
    const std::wstring name(filter.getJob("orvelle.pdlwriter.dll"));
    if (folder.empty() || name.empty())
        return {};
    const std::wstring library = folder + (folder.back() == L'\\' ? L"" : L"\\") + name;
    const File file(library);
    return file.exists() && !file.isFolder() ? library : std::wstring();
}

SmartPtr<UserToken> jobUserOf(const SubfilterCore& filter) {
    const Property token = filter.getJob()->getProperty("XPS.UserToken");
    if (token.propertyType() != PropertyValue::Object)
        return nullptr;
    const SmartPtr<RefCount> object(token);
    return SmartPtr<UserToken>(dynamic_cast<UserToken*>(object.get()));
}

SmartPtr<SubfilterCore> registerWriter(Controller& controller, const std::wstring& library,
                                       SmartPtr<OutputStream> stream) {
    const size_t before = controller.getWriterFilters().size();
    controller.registerWriterFilter(library, std::move(stream));
    const auto& writers = controller.getWriterFilters();
    return writers.size() > before ? writers.back() : nullptr;
}

void removeWritersBut(Controller& controller, const std::vector<SmartPtr<SubfilterCore>>& kept) {
    const std::vector<SmartPtr<SubfilterCore>> writers = controller.getWriterFilters();
    for (auto it = writers.rbegin(); it != writers.rend(); ++it)
        if (std::find(kept.begin(), kept.end(), *it) == kept.end())
            controller.removeFilter(*it);
}

bool equalNoCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(static_cast<wint_t>(x)) == std::towupper(static_cast<wint_t>(y));
           });
}

void warn(const SubfilterCore& filter, const std::string& text) {
    if (SmartPtr<Controller> controller = filter.getController())
        controller->log().print(Services::Logger::kWarning, filter.getName() + ": " + text);
}

} // namespace Qvist::Stock
