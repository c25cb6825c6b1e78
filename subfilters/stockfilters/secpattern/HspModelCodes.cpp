#include "secpattern/HspModelCodes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace Qvist::Stock {
namespace {

// How a family's row picks among its codes.
enum class Test {
    None,        // one code
    Variant,     // the variant setting is "cVX": first code, else second
    ModelList,   // "ModelNumber" in the list: first code, else second
    MervaleLine, // "MervaleModel" HIGH2 or LOW2 with their lists, else the fifth code
};

struct Row {
    const char* family; // nullptr: any other family
    Test test;
    const char* variant; // the setting the Variant test reads
    std::vector<std::string> codes;
    std::vector<std::string> models;    // ModelList; MervaleLine: the HIGH2 list
    std::vector<std::string> lowModels; // MervaleLine: the LOW2 list
};

const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {"EX-VQ", Test::Variant, "EX-VQAge", {"1vH", "1wH"}, {}, {}},
        {"EX-ISTREL", Test::Variant, "EX-ISTRELAge", {"2vH", "2wH"}, {}, {}},
        {"Galwyn", Test::None, nullptr, {"3gH"}, {}, {}},
        {"Hollet",
         Test::ModelList,
         nullptr,
         {"4hH", "4kH"},
         {"HL-3010", "HL-3020", "HL-3030", "HL-3040", "HL-4010", "HL-4020", "HL-4030", "HL-4040"},
         {}},
        {"EX-KELVARN", Test::Variant, "EX-KELVARNAge", {"5vH", "5wH"}, {}, {}},
        {"Brevan", Test::ModelList, nullptr, {"6bH", "6cH"}, {"BR-220", "BR-250", "BR-280", "BR-300"}, {}},
        {"Mervale",
         Test::MervaleLine,
         nullptr,
         {"7aH", "7bH", "7cH", "7dH", "7eH"},
         {"MV-6100", "MV-6200", "MV-6300", "MV-7100", "MV-7200", "MV-7300"},
         {"MV-3100", "MV-3200", "MV-3300"}},
        {"Lomaris", Test::None, nullptr, {"8lH"}, {}, {}},
        {"Corlis", Test::ModelList, nullptr, {"9cH", "9dH"}, {"CR-510", "CR-520", "CR-530"}, {}},
        {nullptr, Test::None, nullptr, {"0zH"}, {}, {}},
    };
    return rows;
}

bool listed(const std::vector<std::string>& models, const std::string& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

std::string text(const SubfilterCore& filter, const char* name) {
    return static_cast<std::string>(filter.getJob(name));
}

} // namespace

std::string hspModelCode(const SubfilterCore& filter) {
    const std::string family = text(filter, "ModelSelection");
    const std::string model = text(filter, "ModelNumber");
    for (const Row& row : table()) {
        if (row.family && family != row.family)
            continue;
        switch (row.test) {
        case Test::None:
            return row.codes[0];
        case Test::Variant:
            return row.codes[text(filter, row.variant) == "cVX" ? 0 : 1];
        case Test::ModelList:
            return row.codes[listed(row.models, model) ? 0 : 1];
        case Test::MervaleLine: {
            const std::string line = text(filter, "MervaleModel");
            if (line == "HIGH2")
                return row.codes[listed(row.models, model) ? 0 : 1];
            if (line == "LOW2")
                return row.codes[listed(row.lowModels, model) ? 2 : 3];
            return row.codes[4];
        }
        }
    }
    return table().back().codes[0];
}

bool hspHasDensityPair(const std::string& family) {
    for (const char* name : {"EX-ISTREL", "Hollet", "EX-KELVARN", "Brevan", "Galwyn"})
        if (family == name)
            return true;
    return false;
}

} // namespace Qvist::Stock
