#include "others/ConfigurationArchive.h"

#include "model/ColourBalanceSettings.h"
#include "properties/SecretSettings.h"

#include <algorithm>
#include <array>

namespace Qvist {

namespace {

// The image quality and colour settings, which the image quality tab keeps (with the colour
// balance adjustments), and "IncludeUserdata".
const std::array<const char*, 20> kImageSettings = {
    "ImageQualityType", "Halftone",           "Resolution",           "Smoothing",
    "PrinterDarkness",  "AllTextBlack",       "DistinguishThinLines", "PureBlack",
    "PureGray",         "BlackOverPrint",     "PostscriptOverPrint",  "ColourBalanceDetail",
    "Sharpness",        "SharpnessValue",     "RgbSrcProfile",        "CmykSrcProfile",
    "DeviceColourOnly", "DestinationProfile", "RenderingIntent",      "IncludeUserdata"};
// Settings an archive from elsewhere must not bring: the device address and the raw PJL text.
const std::array<const char*, 2> kUntrusted = {"LocalDiscoveryIP", "WQZ_PJL_Metadata"};

} // namespace

std::optional<ArchiveKind> archiveKind(const std::string& outputPdl) {
    if (outputPdl == "PS")
        return ArchiveKind{L".cfp", L"(*.cfp),*.cfp", L"pdcuserdata.cfp"};
    if (outputPdl == "PCLXL")
        return ArchiveKind{L".cfu", L"(*.cfu),*.cfu", L"pdcuserdata.cfu"};
    if (outputPdl == "XPS")
        return ArchiveKind{L".cfv", L"(*.cfv),*.cfv", L"pdcuserdata.cfv"};
    return std::nullopt;
}

bool isUnexportedSetting(const std::string& name) {
    const auto named = [&name](const char* listed) { return name == listed; };
    return isSecretSetting(name) || std::any_of(kImageSettings.begin(), kImageSettings.end(), named) ||
           std::any_of(kColourBalanceSettings.begin(), kColourBalanceSettings.end(), named) ||
           std::any_of(kUntrusted.begin(), kUntrusted.end(), named);
}

} // namespace Qvist
