/*
 * Finds a model's row of flags by a linear search, so that the option writers can branch on flags
 * instead of names. The returned reference points to constant static data and stays valid.
 */
#include "pdlsupport/PJLModelClasses.h"

namespace Qvist {
namespace {

// The flags are positional and all bool, so a swapped column would still compile.
constexpr PJLModelClass kModelClasses[] = {
    {"EX-VQ", false, true, true, false, false, false},
    {"EX-TOLV", false, true, true, false, false, false},
    {"EX-ISTREL", true, false, false, true, false, false},
    {"Hollet", true, false, true, true, false, false},
    {"EX-KELVARN", true, false, false, true, false, false},
    {"Mervale", false, true, true, false, false, false},
    {"Dunmere", false, true, true, false, false, false},
    {"Ferrow", false, false, true, true, true, false},
    {"Lomaris", false, true, true, false, false, false},
    {"Corlis", false, true, true, false, false, false},
    {"Brevan", true, false, true, true, false, false},
    {"Galwyn", false, false, false, true, false, true},
};

// With all flags false, an unknown model gets the plain "PureBlack" and "PureGray" lines.
constexpr PJLModelClass kNoClass = {"", false, false, false, false, false, false};

} // namespace

const PJLModelClass& pjlModelClassOf(const std::string& model) {
    for (const PJLModelClass& row : kModelClasses)
        if (model == row.model)
            return row;
    return kNoClass;
}

} // namespace Qvist
