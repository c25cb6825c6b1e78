// The model identifiers a device reports as "ModelNumber", each with the model family the UI
// shows for it ("ModelSelection") and whether it is a third-generation model ("Cv3Model").
#pragma once
#include <array>
#include <string>

namespace Qvist {

struct ModelIdentifier {
    const char* number;    // exactly as the device reports it
    const char* selection; // the family's "ModelSelection" value
    bool cv3Model = false;
};

extern const std::array<ModelIdentifier, 143> kModelIdentifiers;

// The entry whose identifier equals the whole of `modelNumber`, letter case included; null for
// an identifier of no family.
const ModelIdentifier* findModelIdentifier(const std::wstring& modelNumber);

} // namespace Qvist
