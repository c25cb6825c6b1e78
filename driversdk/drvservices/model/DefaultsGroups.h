// The groups of model defaults of the device settings tab's defaults document: each model
// identifier of the maker's, a partner maker's and a brand's models with the code of its group,
// finer than the model families; and the models whose job end PJL a customised driver does not
// carry over when the model is chosen.
#pragma once
#include <array>
#include <string>

namespace Qvist {

struct DefaultsGroupEntry {
    const char* number; // exactly as the "ModelNumber" list holds it
    const char* group;  // "EX-KELVARN" stands for the two codes of kelvarnGroup
};

extern const std::array<DefaultsGroupEntry, 141> kDefaultsGroups;
extern const std::array<const char*, 21> kJobEndPjlExcluded;

// The group code of a model identifier: its row's (a "EX-KELVARN" row by the shipment culture),
// "RQX" for "RQX" and "Universal" for every other identifier.
std::string defaultsGroupOf(const std::wstring& modelNumber, const std::string& shipmentCulture);
// Whether the job end PJL is left alone when this model is chosen.
bool isJobEndPjlExcluded(const std::wstring& modelNumber);

} // namespace Qvist
