#include "DiscoveredPrinter.h"

#include "core/TextConv.h"
#include "model/DiscoveryProducts.h"

namespace Qvist {

namespace {

const wchar_t kYes[] = L"$IDS_YES;";
const wchar_t kNo[] = L"$IDS_NO;";

std::wstring upperAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

} // namespace

void DiscoveredPrinter::setProduct(std::wstring product) {
    model = product;
    // The brand's models, compared with case: the two digits after "Zenlore " are the speed.
    for (const BrandModel& brand : kDiscoveryBrandModels) {
        const std::wstring name = widen(brand.product);
        if (product != name)
            continue;
        colour = brand.colour ? kYes : kNo;
        speed = name.substr(name.find(L' ') + 1, 2) + L"ppm";
        resolution = L"600dpi";
    }
    // The maker's products in any case: the two characters at the prefix's length are the
    // first digits of the model number when the product starts with the prefix.
    const std::wstring capitals = upperAscii(product);
    const std::wstring prefix = widen(discoveryFamilyPrefix());
    if (capitals.find(prefix) == std::wstring::npos)
        return;
    colour = !capitals.empty() && capitals.back() == L'C' ? kYes : kNo;
    const std::wstring digits = capitals.substr(prefix.size(), 2);
    speed = digits + L"ppm";
    resolution = digits == L"65" ? L"1200dpi" : L"600dpi";
}

} // namespace Qvist
