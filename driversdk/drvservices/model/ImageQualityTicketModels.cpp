#include "model/ImageQualityTicketModels.h"

#include <algorithm>

namespace Qvist {

const std::array<const char*, 7> kDarknessTicketModels = {"Ferrow 1155",   "Ferrow 1155C", "Ferrow 1155S",
                                                          "Ferrow 1155CS", "Ferrow 1155P", "Ferrow 1155E",
                                                          "Ferrow 1155X"};

const std::array<const char*, 2> kEcoThinLineModels = {"EX-ISTREL 3560", "EX-ISTREL 4065"};

const std::array<const char*, 62> kSmoothingTicketModels = {
    // The darkness models.
    "Ferrow 1155", "Ferrow 1155C", "Ferrow 1155S", "Ferrow 1155CS", "Ferrow 1155P", "Ferrow 1155E",
    "Ferrow 1155X",
    // The EX-ISTREL family, the eco models among it.
    "EX-ISTREL 3560", "EX-ISTREL 3560C", "EX-ISTREL 3560S", "EX-ISTREL 3560CS", "EX-ISTREL 3560P",
    "EX-ISTREL 4065", "EX-ISTREL 4065C", "EX-ISTREL 4065S", "EX-ISTREL 4065CS", "EX-ISTREL 4070",
    "EX-ISTREL 4070C", "EX-ISTREL 4070S", "EX-ISTREL 4070CS", "EX-ISTREL 4575", "EX-ISTREL 4575C",
    "EX-ISTREL 4575S", "EX-ISTREL 4575CS", "EX-ISTREL 5080", "EX-ISTREL 5080C", "EX-ISTREL 5080S",
    "EX-ISTREL 5080CS",
    // Dunmere, Hollet, Galwyn and Brevan.
    "Dunmere 1145", "Dunmere 1145C", "Dunmere 1145S", "Dunmere 1145CS", "Dunmere 1145P", "Dunmere 1145E",
    "Dunmere 1145X", "Dunmere 1145H", "Dunmere 1145L", "Dunmere 1145M", "Dunmere 1145Z", "Hollet 6090",
    "Hollet 6090C", "Hollet 6090S", "Hollet 6090CS", "Hollet 6090P", "Hollet 6090E", "Hollet 6095",
    "Hollet 6095C", "Hollet 6095S", "Hollet 6095CS", "Hollet 6095P", "Hollet 6095E", "Galwyn 5585",
    "Galwyn 5585C", "Galwyn 5585S", "Brevan 7540", "Brevan 7540C", "Brevan 7540S", "Brevan 7540CS",
    "Brevan 8050", "Brevan 8050C", "Brevan 8050S", "Brevan 8050CS"};

namespace {

template <size_t N> bool listed(const std::array<const char*, N>& list, const std::string& modelNumber) {
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return modelNumber == entry; });
}

} // namespace

bool isDarknessTicketModel(const std::string& modelNumber) {
    return listed(kDarknessTicketModels, modelNumber);
}

bool isSmoothingTicketModel(const std::string& modelNumber) {
    return listed(kSmoothingTicketModels, modelNumber);
}

bool isEcoThinLineModel(const std::string& modelNumber) {
    return listed(kEcoThinLineModels, modelNumber);
}

} // namespace Qvist
