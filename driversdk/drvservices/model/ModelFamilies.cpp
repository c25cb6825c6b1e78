#include "model/ModelFamilies.h"

#include "core/TextConv.h"

namespace Qvist {

const ModelFamilyTable& modelFamilyTable() {
    static const ModelFamilyTable table{
        "KESTROVA ",
        "PELMORA ",
        "Zenlore ",
        "KVTC-EXI4065",
        "EX-ISTREL 4065",
        {{
            // 0 Quenby
            {"Quenby 1520", "Quenby 1520C", "Quenby 1525", "Quenby 1525C"},
            // 1 Tarrow
            {"Tarrow 2220", "Tarrow 2220C", "Tarrow 2225", "Tarrow 2225C", "Tarrow 2230", "Tarrow 2230C"},
            // 2 to 4 VQ
            {"EX-VQ 2025", "EX-VQ 2025C", "EX-VQ 2025S"},
            {"EX-VQ 2030", "EX-VQ 2030C", "EX-VQ 2030S"},
            {"EX-VQ 2035", "EX-VQ 2035C", "EX-VQ 2035S"},
            // 5 Corlis
            {"Corlis 2540", "Corlis 2540C", "Corlis 2540S", "Corlis 3045", "Corlis 3045C", "Corlis 3045S"},
            // 6 and 7 Tolv
            {"EX-TOLV 3050", "EX-TOLV 3050C", "EX-TOLV 3050S", "EX-TOLV 3050CS", "EX-TOLV 3050P",
             "EX-TOLV 3050E", "EX-TOLV 3050X"},
            {"EX-TOLV 3050H", "EX-TOLV 3555", "EX-TOLV 3555C", "EX-TOLV 3555S", "EX-TOLV 3555CS",
             "EX-TOLV 3555P", "EX-TOLV 3555E", "EX-TOLV 3555X", "EX-TOLV 3555H", "EX-TOLV 3555HS"},
            // 8 to 10 Kelvarn
            {"EX-KELVARN 7010", "EX-KELVARN 7010C", "EX-KELVARN 7010S", "EX-KELVARN 7010CS"},
            {"EX-KELVARN 7020", "EX-KELVARN 7020C", "EX-KELVARN 7020S", "EX-KELVARN 7020CS"},
            {"EX-KELVARN 7030", "EX-KELVARN 7030C", "EX-KELVARN 7030S", "EX-KELVARN 7030CS"},
            // 11 Brevan
            {"Brevan 7540", "Brevan 7540C", "Brevan 7540S", "Brevan 7540CS", "Brevan 8050", "Brevan 8050C",
             "Brevan 8050S", "Brevan 8050CS"},
            // 12 to 14 Istrel
            {"EX-ISTREL 3560", "EX-ISTREL 3560C", "EX-ISTREL 3560S", "EX-ISTREL 3560CS", "EX-ISTREL 3560P"},
            {"EX-ISTREL 4065", "EX-ISTREL 4065C", "EX-ISTREL 4065S", "EX-ISTREL 4065CS", "EX-ISTREL 4070",
             "EX-ISTREL 4070C", "EX-ISTREL 4070S", "EX-ISTREL 4070CS", "EX-ISTREL 4575"},
            {"EX-ISTREL 4575C", "EX-ISTREL 4575S", "EX-ISTREL 4575CS", "EX-ISTREL 5080", "EX-ISTREL 5080C",
             "EX-ISTREL 5080S", "EX-ISTREL 5080CS"},
            // 15 Hollet, with two of the brand's models
            {"Hollet 6090", "Hollet 6090C", "Hollet 6090S", "Hollet 6090CS", "Hollet 6090P", "Hollet 6090E",
             "Hollet 6095", "Hollet 6095C", "Hollet 6095S", "Hollet 6095CS", "Hollet 6095P", "Hollet 6095E",
             "Z6090", "Z6095"},
            // 16 Galwyn
            {"Galwyn 5585", "Galwyn 5585C", "Galwyn 5585S"},
            // 17 Mervale, with one of the brand's models
            {"Mervale 8060",   "Mervale 8060C",  "Mervale 8060S",  "Mervale 8060CS", "Mervale 8060P",
             "Mervale 8570",   "Mervale 8570C",  "Mervale 8570S",  "Mervale 8570CS", "Mervale 8570P",
             "Mervale 9080",   "Mervale 9080C",  "Mervale 9080S",  "Mervale 9080CS", "Mervale 9080P",
             "Mervale 9090",   "Mervale 9090C",  "Mervale 9090S",  "Mervale 9090CS", "Mervale 1115",
             "Mervale 1115C",  "Mervale 1115S",  "Mervale 1115CS", "Mervale 1125",   "Mervale 1125C",
             "Mervale 1125S",  "Mervale 1125CS", "Mervale 1135",   "Mervale 1135C",  "Mervale 1135S",
             "Mervale 1135CS", "Z8060"},
            // 18 the later Mervale models
            {"Mervale 9080", "Mervale 9080C", "Mervale 9080S", "Mervale 9080CS", "Mervale 9080P",
             "Mervale 9090", "Mervale 9090C", "Mervale 9090S", "Mervale 9090CS", "Mervale 1115",
             "Mervale 1115C", "Mervale 1115S", "Mervale 1115CS", "Mervale 1125", "Mervale 1125C",
             "Mervale 1125S", "Mervale 1125CS", "Mervale 1135", "Mervale 1135C"},
            // 19 Dunmere and 20 Ferrow: the partner maker's models
            {"Dunmere 1145", "Dunmere 1145C", "Dunmere 1145S", "Dunmere 1145CS", "Dunmere 1145P",
             "Dunmere 1145E", "Dunmere 1145X", "Dunmere 1145H", "Dunmere 1145L", "Dunmere 1145M",
             "Dunmere 1145Z"},
            {"Ferrow 1155", "Ferrow 1155C", "Ferrow 1155S", "Ferrow 1155CS", "Ferrow 1155P", "Ferrow 1155E",
             "Ferrow 1155X"},
            // 21 Lomaris
            {"Lomaris B40", "Lomaris B40C"},
        }},
    };
    return table;
}

std::wstring modelNumberOf(const std::wstring& product) {
    const ModelFamilyTable& table = modelFamilyTable();
    if (product == widen(table.specialProduct))
        return widen(table.specialModelNumber);
    // The prefixes are looked for anywhere, and as many leading characters as they have are
    // dropped: what the devices of the product line have always been read by.
    for (const char* prefix : {table.partnerPrefix, table.brandPrefix}) {
        const std::wstring wide = widen(prefix);
        if (product.find(wide) != std::wstring::npos)
            return product.substr(wide.size());
    }
    const size_t maker = widen(table.makerPrefix).size();
    return product.size() > maker ? product.substr(maker) : std::wstring();
}

} // namespace Qvist
