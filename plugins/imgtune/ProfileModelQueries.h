// What the image-quality profile operations read of the host's model.
#pragma once
#include "model/UIHost.h"

#include <string>

// A feature's current value as text.
std::string modelText(Qvist::UIHost& host, const char* feature);
// The models offered advanced profiles whatever the output language.
bool isLargeColourProfileModel(Qvist::UIHost& host);
