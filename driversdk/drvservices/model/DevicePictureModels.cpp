#include "model/DevicePictureModels.h"

#include <algorithm>

namespace Qvist {

const std::array<const char*, 8> kSeparatorModels = {
    "Hollet 6090", "Hollet 6090C", "Hollet 6090S", "Hollet 6090CS",
    "Hollet 6095", "Hollet 6095C", "Hollet 6095S", "Hollet 6095CS",
};

const std::array<const char*, 2> kDrawer3Models = {"EX-ISTREL 3560", "EX-ISTREL 3560C"};

namespace {

template <size_t N> bool listed(const std::array<const char*, N>& models, const std::string& modelNumber) {
    return std::find(models.begin(), models.end(), modelNumber) != models.end();
}

} // namespace

bool isSeparatorModel(const std::string& modelNumber) {
    return listed(kSeparatorModels, modelNumber);
}

bool isDrawer3Model(const std::string& modelNumber) {
    return listed(kDrawer3Models, modelNumber);
}

} // namespace Qvist
