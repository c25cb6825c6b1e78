#include "model/PelSpeeds.h"

#include "core/TextConv.h"
#include "model/ModelCase.h"

namespace Qvist {

const std::array<PelSpeed, 24> kPelSpeeds = {{
    {"PELMORA DUNMERE 1145", "45"},   {"PELMORA DUNMERE 1145C", "45"},   {"PELMORA DUNMERE 1145S", "45"},
    {"PELMORA DUNMERE 1145CS", "45"}, {"PELMORA DUNMERE 1145P", "40"},   {"PELMORA DUNMERE 1145E", "40"},
    {"PELMORA DUNMERE 1145X", "35"},  {"PELMORA DUNMERE 1145H", "50"},   {"PELMORA FERROW 1155", "55"},
    {"PELMORA FERROW 1155C", "55"},   {"PELMORA FERROW 1155S", "55"},    {"PELMORA FERROW 1155CS", "55"},
    {"PELMORA FERROW 1155P", "50"},   {"KESTROVA MERVALE 9090", "90"},   {"KESTROVA MERVALE 9090C", "90"},
    {"KESTROVA MERVALE 9090S", "90"}, {"KESTROVA MERVALE 9090CS", "90"}, {"KESTROVA MERVALE 1115", "15"},
    {"KESTROVA EX-TOLV 3050P", "30"}, {"KESTROVA EX-TOLV 3050E", "30"},  {"KESTROVA EX-TOLV 3050X", "30"},
    {"KESTROVA EX-TOLV 3050H", "30"}, {"KESTROVA EX-ISTREL 4070", "70"}, {"KESTROVA EX-ISTREL 4070C", "70"},
}};

const char* findPelSpeed(const std::wstring& product) {
    const std::string wanted = narrow(upperAscii(product));
    for (const PelSpeed& row : kPelSpeeds)
        if (wanted == row.product)
            return row.speed;
    return nullptr;
}

} // namespace Qvist
