#include "model/ModelEnableTable.h"

#include <unordered_map>

namespace Qvist {

const std::vector<ModelEnableRow>& modelEnableTable() {
    // In the order of the configuration's model keys; a partner's models close the table.
    static const std::vector<ModelEnableRow> table{
        {"orvelle.model.universal.enable", {"Universal"}},
        {"orvelle.model.2025.enable", {"EX-VQ 2025", "EX-VQ 2025C", "EX-VQ 2025S"}},
        {"orvelle.model.2030.enable", {"EX-VQ 2030", "EX-VQ 2030C", "EX-VQ 2030S"}},
        {"orvelle.model.2035.enable", {"EX-VQ 2035", "EX-VQ 2035C", "EX-VQ 2035S"}},
        {"orvelle.model.2540.enable", {"Corlis 2540", "Corlis 2540C", "Corlis 2540S"}},
        {"orvelle.model.3045.enable", {"Corlis 3045", "Corlis 3045C", "Corlis 3045S"}},
        {"orvelle.model.3050.enable",
         {"EX-TOLV 3050", "EX-TOLV 3050C", "EX-TOLV 3050S", "EX-TOLV 3050CS", "EX-TOLV 3050P",
          "EX-TOLV 3050E", "EX-TOLV 3050X", "EX-TOLV 3050H"}},
        {"orvelle.model.3555.enable",
         {"EX-TOLV 3555", "EX-TOLV 3555C", "EX-TOLV 3555S", "EX-TOLV 3555CS", "EX-TOLV 3555P",
          "EX-TOLV 3555E", "EX-TOLV 3555X", "EX-TOLV 3555H"}},
        {"orvelle.model.3560.enable",
         {"EX-ISTREL 3560", "EX-ISTREL 3560C", "EX-ISTREL 3560S", "EX-ISTREL 3560CS", "EX-ISTREL 3560P"}},
        {"orvelle.model.4065.enable",
         {"EX-ISTREL 4065", "EX-ISTREL 4065C", "EX-ISTREL 4065S", "EX-ISTREL 4065CS"}},
        {"orvelle.model.4070.enable",
         {"EX-ISTREL 4070", "EX-ISTREL 4070C", "EX-ISTREL 4070S", "EX-ISTREL 4070CS"}},
        {"orvelle.model.4575.enable",
         {"EX-ISTREL 4575", "EX-ISTREL 4575C", "EX-ISTREL 4575S", "EX-ISTREL 4575CS"}},
        {"orvelle.model.5080.enable",
         {"EX-ISTREL 5080", "EX-ISTREL 5080C", "EX-ISTREL 5080S", "EX-ISTREL 5080CS"}},
        {"orvelle.model.5585.enable", {"Galwyn 5585", "Galwyn 5585C", "Galwyn 5585S"}},
        {"orvelle.model.6090.enable",
         {"Hollet 6090", "Hollet 6090C", "Hollet 6090S", "Hollet 6090CS", "Hollet 6090P", "Hollet 6090E"}},
        {"orvelle.model.6095.enable",
         {"Hollet 6095", "Hollet 6095C", "Hollet 6095S", "Hollet 6095CS", "Hollet 6095P", "Hollet 6095E"}},
        {"orvelle.model.7010.enable",
         {"EX-KELVARN 7010", "EX-KELVARN 7010C", "EX-KELVARN 7010S", "EX-KELVARN 7010CS"}},
        {"orvelle.model.7020.enable",
         {"EX-KELVARN 7020", "EX-KELVARN 7020C", "EX-KELVARN 7020S", "EX-KELVARN 7020CS"}},
        {"orvelle.model.7030.enable",
         {"EX-KELVARN 7030", "EX-KELVARN 7030C", "EX-KELVARN 7030S", "EX-KELVARN 7030CS"}},
        {"orvelle.model.7540.enable", {"Brevan 7540", "Brevan 7540C", "Brevan 7540S", "Brevan 7540CS"}},
        {"orvelle.model.8050.enable", {"Brevan 8050", "Brevan 8050C", "Brevan 8050S", "Brevan 8050CS"}},
        {"orvelle.model.8060.enable",
         {"Mervale 8060", "Mervale 8060C", "Mervale 8060S", "Mervale 8060CS", "Mervale 8060P"}},
        {"orvelle.model.8570.enable",
         {"Mervale 8570", "Mervale 8570C", "Mervale 8570S", "Mervale 8570CS", "Mervale 8570P"}},
        {"orvelle.model.9080.enable",
         {"Mervale 9080", "Mervale 9080C", "Mervale 9080S", "Mervale 9080CS", "Mervale 9080P"}},
        {"orvelle.model.9090.enable", {"Mervale 9090", "Mervale 9090C", "Mervale 9090S", "Mervale 9090CS"}},
        {"orvelle.model.1115.enable", {"Mervale 1115", "Mervale 1115C", "Mervale 1115S", "Mervale 1115CS"}},
        {"orvelle.model.1125.enable", {"Mervale 1125", "Mervale 1125C", "Mervale 1125S", "Mervale 1125CS"}},
        {"orvelle.model.1135.enable", {"Mervale 1135", "Mervale 1135C", "Mervale 1135S", "Mervale 1135CS"}},
        {"orvelle.model.1145.enable",
         {"Dunmere 1145", "Dunmere 1145C", "Dunmere 1145S", "Dunmere 1145CS", "Dunmere 1145P",
          "Dunmere 1145E", "Dunmere 1145X", "Dunmere 1145H", "Dunmere 1145L", "Dunmere 1145M",
          "Dunmere 1145Z"}},
        {"orvelle.model.1155.enable",
         {"Ferrow 1155", "Ferrow 1155C", "Ferrow 1155S", "Ferrow 1155CS", "Ferrow 1155P", "Ferrow 1155E",
          "Ferrow 1155X"}},
        {"orvelle.model.brindle.enable", {"Lomaris B40", "Lomaris B40C"}},
        {"orvelle.model.kvx.enable", {"KVX"}},
        {"orvelle.model.zenlore.enable", {"Zenlore Z6090", "Zenlore Z6095", "Zenlore Z8060"}},
    };
    return table;
}

const ModelEnableRow* modelEnableRow(const std::string& modelNumber) {
    static const std::unordered_map<std::string, const ModelEnableRow*> index = [] {
        std::unordered_map<std::string, const ModelEnableRow*> rows;
        for (const ModelEnableRow& row : modelEnableTable())
            for (const char* model : row.models)
                rows.emplace(model, &row);
        return rows;
    }();
    const auto found = index.find(modelNumber);
    return found == index.end() ? nullptr : found->second;
}

const ModelEnableRow* disabledModelRow(const Property& config, const std::string& modelNumber) {
    // One row per identifier: only that row's switch decides, read anew.
    const ModelEnableRow* row = modelEnableRow(modelNumber);
    return row && !static_cast<bool>(config[row->key]) ? row : nullptr;
}

} // namespace Qvist
