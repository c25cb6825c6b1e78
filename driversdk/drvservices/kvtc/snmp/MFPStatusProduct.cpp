// The device's product name and the model families it is sorted into.
#include "kvtc/snmp/MFPStatus.h"

#include "core/TextConv.h"
#include "model/ModelFamilies.h"
#include "snmp/SnmpDefs.h"

#include <algorithm>

namespace Qvist {
namespace {

const char kProductObject[] = "OID_VornGeneralDpModel";
const wchar_t kUniversal[] = L"Universal";
// The flag of the controller platform, derived from the families on it.
constexpr int kCVX = 22;
constexpr std::initializer_list<int> kCVXFamilies = {3,  4,  5,  7,  9,  10, 11, 13,
                                                     14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

std::wstring MFPStatus::getProduct() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (m_product.empty()) {
        std::wstring product;
        // An empty answer names no product: taken as "Universal" like no answer, so that the
        // flags are known and the device is not asked again.
        if (getString(kProductObject, product) != SNMP_CLASS_SUCCESS || product.empty())
            product = kUniversal;
        setProduct(product);
    }
    return m_product;
}

void MFPStatus::setProduct(const std::wstring& product) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    m_product = product;
    if (product.empty())
        return;
    const std::wstring number = modelNumberOf(product);
    const ModelFamilyTable& table = modelFamilyTable();
    for (size_t flag = 0; flag < table.rows.size(); ++flag) {
        const std::vector<const char*>& row = table.rows[flag];
        m_familyFlags[flag] = !number.empty() && std::any_of(row.begin(), row.end(), [&](const char* entry) {
            return widen(entry) == number;
        });
    }
    m_familyFlags[kCVX] = anySet(kCVXFamilies);
}

bool MFPStatus::anyUnknown(std::initializer_list<int> flags) const {
    return std::any_of(flags.begin(), flags.end(), [&](int flag) { return m_familyFlags[flag] == -1; });
}

// Only a known flag counts: one still unknown is no family of the device.
bool MFPStatus::anySet(std::initializer_list<int> flags) const {
    return std::any_of(flags.begin(), flags.end(), [&](int flag) { return m_familyFlags[flag] == 1; });
}

bool MFPStatus::refreshed(std::initializer_list<int> flags) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (anyUnknown(flags))
        getProduct();
    return anySet(flags);
}

bool MFPStatus::isQuenbyModel() {
    return refreshed({0});
}
bool MFPStatus::isTarrowModel() {
    return refreshed({1});
}
bool MFPStatus::isVQModel() {
    return refreshed({2, 3, 4, 5});
}
bool MFPStatus::isUniVQModel() {
    return refreshed({2});
}
bool MFPStatus::isExVQModel() {
    return refreshed({3, 4, 5});
}
bool MFPStatus::isTolvModel() {
    return refreshed({6, 7});
}
bool MFPStatus::isUniTolvModel() {
    return refreshed({6});
}
bool MFPStatus::isExTolvModel() {
    return refreshed({7});
}
bool MFPStatus::isKelvarnModel() {
    return refreshed({8, 9, 10});
}
bool MFPStatus::isIstrelModel() {
    return refreshed({12, 13, 14});
}
bool MFPStatus::isMervModel() {
    return refreshed({17});
}
bool MFPStatus::isFunctionAuthModel() {
    return refreshed({5, 11, 15, 16, 18, 21});
}
bool MFPStatus::isDunmereFerrowModel() {
    return refreshed({19, 20});
}
bool MFPStatus::isLomarisModel() {
    return refreshed({21});
}
bool MFPStatus::isCVXModel() {
    return refreshed({kCVX});
}

bool MFPStatus::isExKelvarnModel() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return anySet({9, 10});
}

bool MFPStatus::isExIstrelModel() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return anySet({13, 14});
}

bool MFPStatus::isHolletModel() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    getProduct();
    return anySet({15});
}

bool MFPStatus::isGalwynModel() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    getProduct();
    return anySet({16});
}

bool MFPStatus::isUniversalModel() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (anyUnknown({kCVX}))
        getProduct();
    return m_familyFlags[kCVX] == 0;
}

} // namespace Qvist
