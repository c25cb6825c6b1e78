// What the image-quality profile operations read of the host's model.
#pragma once
#include "model/UIHost.h"

#include <string>

// A feature's current value as text.
std::string modelText(Qvist::UIHost& host, const char* feature);
// The models offered advanced profiles whatever the output language.
bool isLargeColourProfileModel(Qvist::UIHost& host);
// Each entry of the profile that the model also holds takes the model's current value.
void takeModelValues(Qvist::UIHost& host, Qvist::Property& profile);
// One of the six built-in profile identifiers ("General_Mono" and user profiles are not).
bool isBuiltInProfileId(const std::wstring& id);
