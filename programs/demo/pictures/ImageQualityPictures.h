// The image-quality package's pictures: one per profile type in the profile list (built-in,
// user and downloaded user profiles, and the empty slot) and the colour-profile pictures of the
// settings dialog, each in colour and in grey for a disabled choice. Drawn as plain shapes on the
// preview pictures' mask colour.
#pragma once
#include "PreviewPictures.h"

#include <string>
#include <vector>

namespace ImageQualityPictures {

// Every file name, ending in ".bmp".
std::vector<std::string> allNames();

// The picture a file name of allNames() describes; an empty frame for any other name.
PreviewPictures::Picture draw(const std::string& name);

} // namespace ImageQualityPictures
