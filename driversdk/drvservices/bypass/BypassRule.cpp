#include "bypass/BypassRule.h"

#include "model/Model.h"
#include "model/UIHost.h"

#include <initializer_list>
#include <string>

namespace Qvist {
namespace {

using Names = std::initializer_list<const char*>;

bool in(const std::string& value, Names names) {
    for (const char* name : names)
        if (value == name)
            return true;
    return false;
}

const Names kSmallSizes = {
    "A6",         "Postcard",     "PostcardDR",   "_13x19inch",  "EnvelopeCom10", "EnvelopeMonarch",
    "EnvelopeDL", "EnvelopeCHO3", "EnvelopeCHO4", "EnvelopeYOU4"};
const Names kWideSizes = {"_320x460mm", "SRA3", "A3Wide"};
const Names kOtherSizes = {"EnvelopeCom9", "EnvelopeC5", "IndexCard"};
const Names kKakuSizes = {"EnvelopeKaku2"};
const Names kTabSizes = {"A4Tab", "LetterTab"};
const Names kTrayEnvelopes = {"EnvelopeCom10", "EnvelopeMonarch", "EnvelopeDL",
                              "EnvelopeCHO3",  "EnvelopeYOU4",    "EnvelopeKaku2"};
const Names kBypassPaperTypes = {
    "Thick4",     "WaterProof1",       "WaterProof2",     "WaterProof3",     "Transparency",
    "PlainBack",  "RecycledPaperBack", "ThickBack",       "Thick1Back",      "Thick2Back",
    "Thick3Back", "Thick4Back",        "WaterProof1Back", "WaterProof2Back", "WaterProof3Back",
    "Thin",       "ThinBack",          "EnvelopeBack",    "Thick5",          "Envelope1",
    "Envelope2",  "Envelope3",         "Envelope4"};

struct ProductRules {
    bool kakuModels;
    bool wideSizes;
    bool thickRule;
};

// Whether a paper size needs the bypass tray; a print size also counts the tab sizes.
bool sizeNeedsBypass(const std::string& size, bool printSize, const ProductRules& rules) {
    return in(size, kSmallSizes) || in(size, kOtherSizes) || (printSize && in(size, kTabSizes)) ||
           (rules.wideSizes && in(size, kWideSizes)) || (rules.kakuModels && in(size, kKakuSizes));
}

} // namespace

bool isBypassRequired(Model& model) {
    auto value = [&](const std::string& feature) {
        return static_cast<std::string>(model.getValue(feature));
    };
    const std::string printSize = value("PrintPaperSize");
    const std::string originalSize = value("OriginalPaperSize");
    std::string paperType = value("PaperType");
    const std::string product = value("ModelSelection");
    const std::string variant = value("MervaleModel");
    const std::string cvn = value("CvNModel");
    const std::string cvn2 = value("CvNModel2");
    const std::string istrel = value("EX-ISTRELModel");

    const bool mervaleHigh = product == "Mervale" && in(variant, {"HIGH", "HIGH2"});
    const ProductRules rules{
        in(product, {"Corlis", "Brevan"}),
        !in(product, {"EX-VQ", "Universal", "Corlis"}) && !mervaleHigh,
        in(product, {"Hollet", "Galwyn"}) || (product == "EX-ISTREL" && in(istrel, {"LOW", "HIGH", "HIGH2"})),
    };

    bool original = sizeNeedsBypass(originalSize, false, rules);
    bool print = sizeNeedsBypass(printSize, true, rules);
    const char* extra =
        in(product, {"Dunmere", "Ferrow"}) ? "Statement" : (cvn == "False" ? "Custom" : nullptr);
    if (extra) {
        original = original || originalSize == extra;
        print = print || printSize == extra;
    }
    if (product == "Lomaris" || (product == "Mervale" && cvn2 == "True")) {
        original = original && !in(originalSize, kTrayEnvelopes);
        print = print && !in(printSize, kTrayEnvelopes);
    }

    if (cvn == "True" && paperType.find("UserType") != std::string::npos)
        paperType = value(paperType + "_BasePaperType");
    const bool type =
        in(paperType, kBypassPaperTypes) || (rules.thickRule && in(paperType, {"Thick2", "Thick3"}));

    bool required = type || print || (printSize == "Original" && original);
    if (product == "EX-KELVARN" && in(printSize, kTabSizes))
        required = false;
    if (product == "Mervale" && in(variant, {"LOW", "LOWLOW", "LOW2"}) && paperType == "Thick2")
        required = true;
    return required;
}

bool isBypassRequired(UIHost& host) {
    return isBypassRequired(*host.model());
}

} // namespace Qvist
