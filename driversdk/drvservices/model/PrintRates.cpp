#include "model/PrintRates.h"

namespace Qvist {

// "Universal" first, then by family as the model identifiers list them.
const std::array<PrintRate, 142> kPrintRates = {{
    {"Universal", 65},        {"EX-VQ 2025", 25},       {"EX-VQ 2025C", 25},      {"EX-VQ 2025S", 25},
    {"EX-VQ 2030", 30},       {"EX-VQ 2030C", 30},      {"EX-VQ 2030S", 30},      {"EX-VQ 2035", 35},
    {"EX-VQ 2035C", 35},      {"EX-VQ 2035S", 35},      {"Corlis 2540", 40},      {"Corlis 2540C", 40},
    {"Corlis 2540S", 40},     {"Corlis 3045", 45},      {"Corlis 3045C", 45},     {"Corlis 3045S", 45},
    {"EX-TOLV 3050", 50},     {"EX-TOLV 3050C", 50},    {"EX-TOLV 3050S", 50},    {"EX-TOLV 3050CS", 50},
    {"EX-TOLV 3050P", 50},    {"EX-TOLV 3050E", 50},    {"EX-TOLV 3050X", 50},    {"EX-TOLV 3050H", 50},
    {"EX-TOLV 3555", 55},     {"EX-TOLV 3555C", 55},    {"EX-TOLV 3555S", 55},    {"EX-TOLV 3555CS", 55},
    {"EX-TOLV 3555P", 55},    {"EX-TOLV 3555E", 55},    {"EX-TOLV 3555X", 55},    {"EX-TOLV 3555H", 55},
    {"Lomaris B40", 40},      {"Lomaris B40C", 40},     {"Ferrow 1155", 55},      {"Ferrow 1155C", 55},
    {"Ferrow 1155S", 55},     {"Ferrow 1155CS", 55},    {"Ferrow 1155P", 55},     {"Ferrow 1155E", 55},
    {"Ferrow 1155X", 55},     {"Dunmere 1145", 45},     {"Dunmere 1145C", 45},    {"Dunmere 1145S", 45},
    {"Dunmere 1145CS", 45},   {"Dunmere 1145P", 45},    {"Dunmere 1145E", 45},    {"Dunmere 1145X", 45},
    {"Dunmere 1145H", 45},    {"Dunmere 1145L", 45},    {"Dunmere 1145M", 45},    {"Dunmere 1145Z", 45},
    {"Mervale 8060", 60},     {"Mervale 8060C", 60},    {"Mervale 8060S", 60},    {"Mervale 8060CS", 60},
    {"Mervale 8060P", 60},    {"Mervale 8570", 70},     {"Mervale 8570C", 70},    {"Mervale 8570S", 70},
    {"Mervale 8570CS", 70},   {"Mervale 8570P", 70},    {"Mervale 9080", 80},     {"Mervale 9080C", 80},
    {"Mervale 9080S", 80},    {"Mervale 9080CS", 80},   {"Mervale 9080P", 80},    {"Mervale 9090", 85},
    {"Mervale 9090C", 85},    {"Mervale 9090S", 85},    {"Mervale 9090CS", 85},   {"Mervale 1115", 20},
    {"Mervale 1115C", 20},    {"Mervale 1115S", 20},    {"Mervale 1115CS", 20},   {"Mervale 1125", 25},
    {"Mervale 1125C", 25},    {"Mervale 1125S", 25},    {"Mervale 1125CS", 25},   {"Mervale 1135", 35},
    {"Mervale 1135C", 35},    {"Mervale 1135S", 35},    {"Mervale 1135CS", 35},   {"Zenlore Z8060", 60},
    {"Brevan 7540", 40},      {"Brevan 7540C", 40},     {"Brevan 7540S", 40},     {"Brevan 7540CS", 40},
    {"Brevan 8050", 50},      {"Brevan 8050C", 50},     {"Brevan 8050S", 50},     {"Brevan 8050CS", 50},
    {"EX-KELVARN 7010", 20},  {"EX-KELVARN 7010C", 20}, {"EX-KELVARN 7010S", 20}, {"EX-KELVARN 7010CS", 20},
    {"EX-KELVARN 7020", 20},  {"EX-KELVARN 7020C", 20}, {"EX-KELVARN 7020S", 20}, {"EX-KELVARN 7020CS", 20},
    {"EX-KELVARN 7030", 30},  {"EX-KELVARN 7030C", 30}, {"EX-KELVARN 7030S", 30}, {"EX-KELVARN 7030CS", 30},
    {"Hollet 6090", 80},      {"Hollet 6090C", 80},     {"Hollet 6090S", 80},     {"Hollet 6090CS", 80},
    {"Hollet 6090P", 80},     {"Hollet 6090E", 80},     {"Hollet 6095", 85},      {"Hollet 6095C", 85},
    {"Hollet 6095S", 85},     {"Hollet 6095CS", 85},    {"Hollet 6095P", 85},     {"Hollet 6095E", 85},
    {"Zenlore Z6090", 80},    {"Zenlore Z6095", 85},    {"Galwyn 5585", 85},      {"Galwyn 5585C", 85},
    {"Galwyn 5585S", 85},     {"EX-ISTREL 3560", 60},   {"EX-ISTREL 3560C", 60},  {"EX-ISTREL 3560S", 60},
    {"EX-ISTREL 3560CS", 60}, {"EX-ISTREL 3560P", 60},  {"EX-ISTREL 4065", 65},   {"EX-ISTREL 4065C", 65},
    {"EX-ISTREL 4065S", 65},  {"EX-ISTREL 4065CS", 65}, {"EX-ISTREL 4070", 70},   {"EX-ISTREL 4070C", 70},
    {"EX-ISTREL 4070S", 70},  {"EX-ISTREL 4070CS", 70}, {"EX-ISTREL 4575", 75},   {"EX-ISTREL 4575C", 75},
    {"EX-ISTREL 4575S", 75},  {"EX-ISTREL 4575CS", 75}, {"EX-ISTREL 5080", 80},   {"EX-ISTREL 5080C", 80},
    {"EX-ISTREL 5080S", 80},  {"EX-ISTREL 5080CS", 80},
}};

const PrintRate* findPrintRate(const std::string& modelNumber) {
    for (const PrintRate& row : kPrintRates)
        if (modelNumber == row.modelNumber)
            return &row;
    return nullptr;
}

} // namespace Qvist
