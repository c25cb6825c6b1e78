// The bus class "Encryption": the framework's keyless text scramble for the installer's bus
// clients. Despite its name it is an encoding, not encryption: it hides nothing, and nothing
// in the package stores a secret with it. Every argument and result is a json text (UTF-8).
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

namespace Tessel {

class TesselEncryption : public ITessel {
public:
    ~TesselEncryption() override;

    // "ffff" and two digits per UTF-8 byte.
    TesselCore::json EncryptUTF8(const TesselCore::json& text);
    // The text whose bytes the narrow scramble holds, as they are.
    TesselCore::json DecryptUTF8(const TesselCore::json& scramble);
    // Four digits per UTF-16 unit; text that is no UTF-8 throws "bad conversion".
    TesselCore::json EncryptUTF16(const TesselCore::json& text);
    // The text of the units; units that are no UTF-16 throw "bad conversion".
    TesselCore::json DecryptUTF16(const TesselCore::json& scramble);
};

} // namespace Tessel
