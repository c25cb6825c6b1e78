#include "forms/PageSizeMapping.h"

#include "dom/JobNode.h"
#include "qvplatform/Immortal.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace Qvist {
namespace {

// The driver's papers with the printer's keywords. Model bits: 1 "Universal", 2 "EX-TOLV", 8
// "Dunmere", 16 "Ferrow", 32 the "ECO" model, 64 "Galwyn", 128/256/512/1024 "Mervale" by its
// sub-model, 2048 "EX-VQ", 4096 "Corlis", 8192 "EX-KELVARN", 16384 "Brevan", 32768 "ZAD",
// 65536 "Lomaris", 131072 "Hollet"; bit 4 belongs to no model alone.
const PaperSizeEntry kPapers[] = {
    {"Letter", "LETTER", 2159, 2794, 262143},
    {"Legal", "LEGAL", 2159, 3556, 262143},
    {"Statement", "STATEMENT", 1397, 2159, 262143},
    {"Legal13", "LEGAL13", 2159, 3302, 262143},
    {"Square85", "8.5 SQ", 2159, 2159, 262143},
    {"A4", "A4", 2100, 2970, 262143},
    {"A5", "A5", 1480, 2100, 262143},
    {"B5", "JIS B5", 1820, 2570, 262143},
    {"Folio", "FOLIO", 2100, 3300, 262143},
    {"ROC16K", "ROC16K", 1950, 2700, 262143},
    {"A6", "A6", 1050, 1480, 262111},
    {"Postcard", "JPOST", 1000, 1480, 262111},
    {"Computer", "COMPUTER", 2571, 3556, 196583},
    {"A3", "A3", 2970, 4200, 196583},
    {"B4", "JIS B4", 2570, 3640, 196583},
    {"ROC8K", "ROC8K", 2700, 3900, 196583},
    {"Ledger", "LEDGER", 2794, 4318, 196583},
    {"LetterTab", "Letter", 2159, 2794, 196551},
    {"A4Tab", "A4", 2100, 2970, 196551},
    {"A3Wide", "A3WIDE", 3050, 4570, 23171},
    {"SRA3", "320x450mm", 3200, 4500, 23171},
    {"_320x460mm", "320x460mm", 3200, 4600, 23171},
    {"_13x19inch", "13x19inch", 3302, 4826, 22528},
    {"EnvelopeCom10", "COM10", 1047, 2413, 219132},
    {"EnvelopeYOU4", "YOU4", 1050, 2350, 219132},
    {"EnvelopeMonarch", "MONARCH", 984, 1905, 219132},
    {"EnvelopeCHO3", "CHOU3", 1200, 2350, 219132},
    {"EnvelopeDL", "DL", 1100, 2200, 219132},
    {"Legal135", "LEGAL13.5", 2159, 3429, 24},
    {"Executive", "EXEC", 1841, 2667, 32792},
    {"IndexCard", "3X5", 762, 1270, 24},
    {"EnvelopeCom9", "COM9", 984, 2254, 24},
    {"EnvelopeC5", "C5", 1620, 2290, 24},
    {"EnvelopeCHO4", "CHOU4", 900, 2050, 24},
    {"PostcardDR", "JPOSTD", 1480, 2000, 24},
    {"EnvelopeKaku2", "KAKU2", 2400, 3320, 153152},
    {"C6", "C6", 1140, 1620, 0},
    {"B5 ENV", "B5 ENV", 1760, 2500, 0},
    {"A2", "A2", 4200, 5940, 0},
    {"A1", "A1", 5940, 8410, 0},
    {"A0", "A0", 8410, 11890, 0},
};

const std::string kCustom = "Custom";
// How far a custom size may lie from a paper's, tenths of a millimetre, either way.
constexpr int32_t kSnap = 5;

struct ModelBit {
    const char* model;
    int32_t bits;
};
// "EX-ISTREL" is decimal 100: bits 4, 32 and 64 together.
constexpr ModelBit kModels[] = {
    {"Universal", 1},   {"EX-VQ", 2048},    {"EX-TOLV", 2},       {"EX-ISTREL", 100},
    {"Hollet", 131072}, {"Galwyn", 64},     {"EX-KELVARN", 8192}, {"Dunmere", 8},
    {"Ferrow", 16},     {"Lomaris", 65536}, {"Corlis", 4096},     {"Brevan", 16384},
};

const std::map<std::string, PaperSizeEntry>& paperTable() {
    static QvPlatform::Immortal<std::map<std::string, PaperSizeEntry>> table([] {
        std::map<std::string, PaperSizeEntry> byName;
        for (const PaperSizeEntry& paper : kPapers)
            byName.emplace(paper.name, paper);
        return byName;
    }());
    return table.get();
}

// The lookup that replaces the table's keywords, for the process; never destroyed.
struct Installed {
    std::mutex lock;
    PageSizeMapping::Lookup lookup;
};

Installed& installed() {
    static QvPlatform::Immortal<Installed> state;
    return state.get();
}

std::string setting(const SmartPtr<Controller>& controller, const char* name) {
    if (!controller || !controller->getJob())
        return {};
    return static_cast<std::string>(controller->getJob()->getProperty(name));
}

int32_t integerSetting(const SmartPtr<Controller>& controller, const char* name) {
    if (!controller || !controller->getJob())
        return 0;
    return static_cast<int32_t>(controller->getJob()->getProperty(name));
}

} // namespace

PageSizeMapping::PageSizeMapping() : map_(paperTable()) {}

int32_t PageSizeMapping::getModelMask(SmartPtr<Controller> controller) const {
    const std::string selection = setting(controller, "ModelSelection");
    int32_t mask = 0;
    for (const ModelBit& model : kModels)
        if (selection == model.model)
            mask = model.bits;
    if (setting(controller, "EX-ISTRELModel") == "ECO")
        mask = 32;
    else if (setting(controller, "ModelNumber") == "ZAD")
        mask = 32768;
    if (selection == "Mervale") {
        const std::string sub = setting(controller, "MervaleModel");
        mask = sub == "HIGH2" ? 512 : sub == "HIGH" ? 128 : sub == "LOW2" ? 1024 : 256;
    }
    return mask;
}

const PaperSizeEntry* PageSizeMapping::find(SmartPtr<Controller> controller,
                                            const std::string& paperName) const {
    const int32_t mask = getModelMask(controller);
    if (paperName != kCustom) {
        const auto it = map_.find(paperName);
        return it != map_.end() && (it->second.models & mask) != 0 ? &it->second : nullptr;
    }
    // Thousandths of a millimetre to tenths, dropping the remainder.
    const int32_t w = integerSetting(controller, "CustomPaperSizeWidth") / 100;
    const int32_t h = integerSetting(controller, "CustomPaperSizeHeight") / 100;
    for (const auto& [name, paper] : map_)
        if (std::abs(paper.width - w) <= kSnap && std::abs(paper.height - h) <= kSnap &&
            (paper.models & mask) != 0)
            return &paper;
    return nullptr;
}

std::string PageSizeMapping::getMediaSizeString(SmartPtr<Controller> controller,
                                                std::string paperName) const {
    Lookup lookup;
    {
        std::lock_guard<std::mutex> guard(installed().lock);
        lookup = installed().lookup;
    }
    if (lookup)
        return lookup(std::move(controller), paperName);
    const PaperSizeEntry* paper = find(std::move(controller), paperName);
    return paper ? paper->keyword : kCustom;
}

std::string PageSizeMapping::getMediaSizeName(SmartPtr<Controller> controller, std::string paperName) const {
    const PaperSizeEntry* paper = find(std::move(controller), paperName);
    return paper ? paper->name : kCustom;
}

void PageSizeMapping::setLookup(Lookup lookup) {
    std::lock_guard<std::mutex> guard(installed().lock);
    installed().lookup = std::move(lookup);
}

} // namespace Qvist
