#include "profiles/ProfileListItem.h"

#include "core/TextConv.h"
#include "resources/BmpImage.h"

namespace Qvist {

ProfileListItem::ProfileListItem(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& label,
                                 const std::wstring& id)
    : id(id), label(label), toolkit(std::move(toolkit)) {}

ProfileListItem::~ProfileListItem() = default;

bool ProfileListItem::isDownloaded() const {
    return id.find(L"local\\userdata\\") != std::wstring::npos;
}

SmartPtr<Image> ProfileListItem::getImage() const {
    if (!isDownloaded() || !toolkit)
        return SmartPtr<Image>();
    SmartPtr<BackingStore> store = toolkit->getURLResolver().resolve(std::wstring(kDownloadedPicture));
    return SmartPtr<Image>(new BmpImage(narrow(kDownloadedPicture), store));
}

Colour ProfileListItem::getMask() const {
    return isDownloaded() ? Colour(std::string("#FF0000")) : Colour(0ull);
}

std::wstring ProfileListItem::sortKey() const {
    std::wstring key = toolkit ? toolkit->getLocalise().localiseString(label) : label;
    for (wchar_t& unit : key)
        if (unit >= L'a' && unit <= L'z')
            unit = static_cast<wchar_t>(unit - L'a' + L'A');
    return key;
}

} // namespace Qvist
