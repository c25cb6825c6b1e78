#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

#include <algorithm>

namespace Qvist {

using namespace PJLRead;

namespace {

constexpr int kBalanceBound = 256;

// "%02X" of the capped value put at `out`: two digits from 0 to 255, "100" for 256. Returns the
// end of the digits.
char* putHexByte(char* out, int value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const unsigned v = static_cast<unsigned>(value);
    if (v > 0xFF)
        *out++ = kHex[(v >> 8) & 0xF];
    *out++ = kHex[(v >> 4) & 0xF];
    *out++ = kHex[v & 0xF];
    return out;
}

// The settings of one toner's balance: one for all levels, or one per level.
struct TonerBalance {
    const char* toner;
    const char* all;
    const char* high;
    const char* middle;
    const char* low;
};
constexpr TonerBalance kCyan{"Cyan", "CyanText", "CyanHigh", "CyanMid", "CyanLow"};
constexpr TonerBalance kMagenta{"Magenta", "MagentaText", "MagentaHigh", "MagentaMid", "MagentaLow"};
constexpr TonerBalance kYellow{"Yellow", "YellowText", "YellowHigh", "YellowMid", "YellowLow"};
constexpr TonerBalance kBlack{"Black", "BlackText", "BlackHigh", "BlackMid", "BlackLow"};

const char* enabledOrDisabled(bool on) {
    return on ? "Enabled" : "Disabled";
}

bool isPdlWithProfiles(int drvType) {
    return drvType == 1 || drvType == 2 || drvType == 4;
}

bool isPostScriptOrPdf(int drvType) {
    return drvType == 2 || drvType == 4;
}

} // namespace

int PJLWriter::capColourBalanceValue(int value) {
    value = std::clamp(value, -kBalanceBound, kBalanceBound);
    return value < 0 ? value + kBalanceBound : value;
}

void PJLWriter::writeColourOptions(const SmartPtr<OutputStream>& stream, const Job& job) {
    const bool monochromeLike = isMonochromeLike(job);
    auto adjustment = [&](std::string_view name) {
        char digits[4];
        const char* end = putHexByte(digits, capColourBalanceValue(integer(job, name)));
        writeValue(stream, name, std::string_view(digits, static_cast<size_t>(end - digits)));
    };
    // A profile command: the entry's text with the number or word after it. Without the entry
    // there is no command to complete, so nothing is written.
    auto profileLine = [&](const char* entry, const char* option, const std::string& choice) {
        const std::string command = findInXMLSubElem(entry, option);
        if (!command.empty())
            writeLine(stream, command + choice);
    };
    auto chosen = [&](const char* name) {
        const std::string value = text(job, name);
        return !value.empty() && value != "0";
    };

    if (!truthOr(job, "SharpnessOn", true))
        writeValue(stream, "Sharpness", "OFF");
    else
        adjustment("Sharpness");
    adjustment("Brightness");
    adjustment("Contrast");
    if (!monochromeLike)
        adjustment("Saturation");
    adjustment("BackgroundAdjustment");

    if (isPdlWithProfiles(drvType) && is(job, "ImageQualityType", "Advanced")) {
        const std::string profile = text(job, "AdvancedProfile");
        if (profile == "customizedrgbprofile") {
            const std::string custom = text(job, "CustRgbSrcProfile");
            if (!custom.empty())
                profileLine("ColorProfile", "CustRGBProfile",
                            custom == "0" ? "DEFAULT"
                                          : std::to_string(integer(job, "CustRgbSrcProfile") + 10));
        } else if (profile == "srcprinterprofiles" && drvType != 1) {
            if (chosen("RgbSrcProfile"))
                profileLine("ColorProfile", "RGBProfile", std::to_string(integer(job, "RgbSrcProfile") - 1));
            if (chosen("CmykSrcProfile"))
                profileLine("ColorProfile", "CMYKProfile",
                            text(job, "CmykSrcProfile") == "1"
                                ? "None"
                                : std::to_string(integer(job, "CmykSrcProfile") - 2));
            if (chosen("DestinationProfile"))
                profileLine("ColorProfile", "OutputProfile",
                            std::to_string(integer(job, "DestinationProfile") - 1));
            const bool deviceOnly = truthOr(job, "DeviceColourOnly", false);
            writeOption(stream, "UseColorProfile", deviceOnly ? "Use" : "DontUse");
            const std::string intent = text(job, "RenderingIntent");
            if (!intent.empty() && intent != "Default")
                writeOption(stream, "RenderIntent", intent);
        }
    }

    if (driverTech == "PSCRIPT") {
        const bool overPrint = !monochromeLike && truthOr(job, "PostscriptOverPrint", false);
        writeOption(stream, "OverPrint", enabledOrDisabled(overPrint));
    }

    if (isPostScriptOrPdf(drvType) && is(job, "CvNModel", "False")) {
        writeOption(stream, "AutoTrapping", enabledOrDisabled(truthOr(job, "AutoTrapping", false)));
    } else if (!is(job, "Color", "Black-White") && is(job, "CvNModel", "True")) {
        const bool forCvN = is(job, "AutoTrappingSetForCvNModel", "True");
        const bool trapping = truthOr(job, "AutoTrapping", false);
        writeOption(stream, "AutoTrapping", enabledOrDisabled(forCvN || trapping));
    }

    if (isPostScriptOrPdf(drvType)) {
        const std::string black =
            monochromeLike ? "Text_Graphics" : textOr(job, "BlackOverPrint", "Text_Graphics");
        const char* option = black == "Text" ? "Text" : black == "Text_Graphics" ? "TextGraphic" : "None";
        writeOption(stream, "BlackOverPrint", option);
    }
}

void PJLWriter::writeColourBalance(const SmartPtr<OutputStream>& stream, const Job& job) {
    const bool detail = is(job, "ColourBalanceDetail", "True");
    auto balance = [&](const TonerBalance& toner) {
        int low, middle, high;
        if (!detail) {
            low = middle = high = integer(job, toner.all);
        } else {
            high = integer(job, toner.high);
            middle = integer(job, toner.middle);
            low = integer(job, toner.low);
        }
        char digits[12];
        char* end = digits;
        for (int level : {low, middle, high})
            end = putHexByte(end, capColourBalanceValue(level));
        writeValue(stream, "ColorBalance", toner.toner,
                   std::string_view(digits, static_cast<size_t>(end - digits)));
    };
    if (!is(job, "Color", "Black-White"))
        for (const TonerBalance* toner : {&kCyan, &kMagenta, &kYellow})
            balance(*toner);
    balance(kBlack);
}

bool PJLWriter::getPureBlackAndGray(const Job& job, std::string& selectedBlack, std::string& black,
                                    std::string& selectedGray, std::string& gray) {
    const std::string pureBlack = textOr(job, "PureBlack", "Auto");
    const std::string pureGray = textOr(job, "PureGray", "True");
    auto fill = [&](const char* sb, const char* b, const char* sg, const char* g) {
        selectedBlack = sb;
        black = b;
        selectedGray = sg;
        gray = g;
    };
    // 8 and a bit for each kind of object printed in pure black.
    static constexpr const char* kSelections[] = {"8", "9", "10", "11", "12", "13", "14", "15"};
    if (pureBlack == "None") {
        fill("8", "0", "8", "0");
    } else if (pureBlack == "Auto" && pureGray == "True") {
        fill("0", "1", "0", "1");
    } else if (pureBlack == "Auto" && pureGray == "False") {
        fill(isMonochromeLike(job) ? "8" : "0", "1", "8", "0");
    } else {
        const bool text =
            pureBlack == "Text" || pureBlack == "Text_Graphics" || pureBlack == "Text_Graphics_Images";
        const bool graphics = pureBlack == "Text_Graphics" || pureBlack == "Text_Graphics_Images";
        const bool images = pureBlack == "Text_Graphics_Images";
        const char* n = kSelections[(text ? 1 : 0) + (graphics ? 2 : 0) + (images ? 4 : 0)];
        if (pureGray == "False")
            fill(n, "1", "8", "0");
        else
            fill(n, "1", n, "1");
    }
    return true;
}

} // namespace Qvist
