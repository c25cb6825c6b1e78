#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

#include <algorithm>

namespace Qvist {

using namespace PJLRead;

namespace {

constexpr int kBalanceBound = 256;

// "%02X" of the capped value appended to `out`: two digits from 0 to 255, "100" for 256.
void appendHexByte(std::string& out, int value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char digits[8];
    char* end = digits + sizeof digits;
    char* at = end;
    for (unsigned v = static_cast<unsigned>(value); v != 0 || end - at < 2; v >>= 4)
        *--at = kHex[v & 0xF];
    out.append(at, end);
}
std::string hexByte(int value) {
    std::string digits;
    appendHexByte(digits, value);
    return digits;
}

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
        writeValue(stream, name, hexByte(capColourBalanceValue(lookUp(job, name, "00"))));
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

    if (!static_cast<bool>(lookUp(job, "SharpnessOn", true)))
        writeValue(stream, "Sharpness", "OFF");
    else
        adjustment("Sharpness");
    adjustment("Brightness");
    adjustment("Contrast");
    if (!monochromeLike)
        adjustment("Saturation");
    adjustment("BackgroundAdjustment");

    if (isPdlWithProfiles(drvType) && text(job, "ImageQualityType") == "Advanced") {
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
            const bool deviceOnly = lookUp(job, "DeviceColourOnly", false);
            writeOption(stream, "UseColorProfile", deviceOnly ? "Use" : "DontUse");
            const std::string intent = text(job, "RenderingIntent");
            if (!intent.empty() && intent != "Default")
                writeOption(stream, "RenderIntent", intent);
        }
    }

    if (driverTech == "PSCRIPT") {
        const bool overPrint =
            !monochromeLike && static_cast<bool>(lookUp(job, "PostscriptOverPrint", false));
        writeOption(stream, "OverPrint", enabledOrDisabled(overPrint));
    }

    if (isPostScriptOrPdf(drvType) && is(job, "CvNModel", "False")) {
        writeOption(stream, "AutoTrapping", enabledOrDisabled(lookUp(job, "AutoTrapping", false)));
    } else if (!is(job, "Color", "Black-White") && is(job, "CvNModel", "True")) {
        const bool forCvN = lookUp(job, "AutoTrappingSetForCvNModel", false) == PropertyValue("True");
        const bool trapping = lookUp(job, "AutoTrapping", false);
        writeOption(stream, "AutoTrapping", enabledOrDisabled(forCvN || trapping));
    }

    if (isPostScriptOrPdf(drvType)) {
        const std::string black =
            monochromeLike ? "Text_Graphics"
                           : static_cast<std::string>(lookUp(job, "BlackOverPrint", "Text_Graphics"));
        const char* option = black == "Text" ? "Text" : black == "Text_Graphics" ? "TextGraphic" : "None";
        writeOption(stream, "BlackOverPrint", option);
    }
}

void PJLWriter::writeColourBalance(const SmartPtr<OutputStream>& stream, const Job& job) {
    const bool detail = is(job, "ColourBalanceDetail", "True");
    auto balance = [&](const std::string& toner) {
        int low, middle, high;
        if (!detail) {
            low = middle = high = integer(job, toner + "Text");
        } else {
            high = integer(job, toner + "High");
            middle = integer(job, toner + "Mid");
            low = integer(job, toner + "Low");
        }
        std::string digits;
        for (int level : {low, middle, high})
            appendHexByte(digits, capColourBalanceValue(level));
        writeValue(stream, "ColorBalance", toner, digits);
    };
    if (!is(job, "Color", "Black-White"))
        for (const char* toner : {"Cyan", "Magenta", "Yellow"})
            balance(toner);
    balance("Black");
}

bool PJLWriter::getPureBlackAndGray(const Job& job, std::string& selectedBlack, std::string& black,
                                    std::string& selectedGray, std::string& gray) {
    const std::string pureBlack = static_cast<std::string>(lookUp(job, "PureBlack", "Auto"));
    const std::string pureGray = static_cast<std::string>(lookUp(job, "PureGray", "True"));
    auto fill = [&](std::string sb, std::string b, std::string sg, std::string g) {
        selectedBlack = std::move(sb);
        black = std::move(b);
        selectedGray = std::move(sg);
        gray = std::move(g);
    };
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
        const std::string n = std::to_string(8 + (text ? 1 : 0) + (graphics ? 2 : 0) + (images ? 4 : 0));
        if (pureGray == "False")
            fill(n, "1", "8", "0");
        else
            fill(n, "1", n, "1");
    }
    return true;
}

} // namespace Qvist
