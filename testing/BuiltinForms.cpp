#include "testing/BuiltinForms.h"

namespace QvTesting {

namespace {

struct Sheet {
    const wchar_t* name;
    int32_t cx, cy; // thousandths of a millimetre
};

// By paper number; 48 and 49 are reserved numbers, held by forms of their own so that the
// positions after them stay paper numbers.
constexpr Sheet kSheets[] = {
    {L"Letter", 215900, 279400},                            // 1
    {L"Letter Small", 215900, 279400},                      // 2
    {L"Tabloid", 279400, 431800},                           // 3
    {L"Ledger", 431800, 279400},                            // 4
    {L"Legal", 215900, 355600},                             // 5
    {L"Statement", 139700, 215900},                         // 6
    {L"Executive", 184150, 266700},                         // 7
    {L"A3", 297000, 420000},                                // 8
    {L"A4", 210000, 297000},                                // 9
    {L"A4 Small", 210000, 297000},                          // 10
    {L"A5", 148000, 210000},                                // 11
    {L"B4 (JIS)", 257000, 364000},                          // 12
    {L"B5 (JIS)", 182000, 257000},                          // 13
    {L"Folio", 215900, 330200},                             // 14
    {L"Quarto", 215000, 275000},                            // 15
    {L"10x14", 254000, 355600},                             // 16
    {L"11x17", 279400, 431800},                             // 17
    {L"Note", 215900, 279400},                              // 18
    {L"Envelope #9", 98425, 225425},                        // 19
    {L"Envelope #10", 104775, 241300},                      // 20
    {L"Envelope #11", 114300, 263525},                      // 21
    {L"Envelope #12", 120650, 279400},                      // 22
    {L"Envelope #14", 127000, 292100},                      // 23
    {L"C size sheet", 431800, 558800},                      // 24
    {L"D size sheet", 558800, 863600},                      // 25
    {L"E size sheet", 863600, 1117600},                     // 26
    {L"Envelope DL", 110000, 220000},                       // 27
    {L"Envelope C5", 162000, 229000},                       // 28
    {L"Envelope C3", 324000, 458000},                       // 29
    {L"Envelope C4", 229000, 324000},                       // 30
    {L"Envelope C6", 114000, 162000},                       // 31
    {L"Envelope C65", 114000, 229000},                      // 32
    {L"Envelope B4", 250000, 353000},                       // 33
    {L"Envelope B5", 176000, 250000},                       // 34
    {L"Envelope B6", 176000, 125000},                       // 35
    {L"Envelope", 110000, 230000},                          // 36
    {L"Envelope Monarch", 98425, 190500},                   // 37
    {L"6 3/4 Envelope", 92075, 165100},                     // 38
    {L"US Std Fanfold", 377825, 279400},                    // 39
    {L"German Std Fanfold", 215900, 304800},                // 40
    {L"German Legal Fanfold", 215900, 330200},              // 41
    {L"B4 (ISO)", 250000, 353000},                          // 42
    {L"Japanese Postcard", 100000, 148000},                 // 43
    {L"9x11", 228600, 279400},                              // 44
    {L"10x11", 254000, 279400},                             // 45
    {L"15x11", 381000, 279400},                             // 46
    {L"Envelope Invite", 220000, 220000},                   // 47
    {L"Reserved48", 1000, 1000},                            // 48
    {L"Reserved49", 1000, 1000},                            // 49
    {L"Letter Extra", 241300, 304800},                      // 50
    {L"Legal Extra", 241300, 381000},                       // 51
    {L"Tabloid Extra", 296926, 457200},                     // 52
    {L"A4 Extra", 235458, 322326},                          // 53
    {L"Letter Transverse", 215900, 279400},                 // 54
    {L"A4 Transverse", 210000, 297000},                     // 55
    {L"Letter Extra Transverse", 241300, 304800},           // 56
    {L"Super A", 227000, 356000},                           // 57
    {L"Super B", 305000, 487000},                           // 58
    {L"Letter Plus", 215900, 322326},                       // 59
    {L"A4 Plus", 210000, 330000},                           // 60
    {L"A5 Transverse", 148000, 210000},                     // 61
    {L"B5 (JIS) Transverse", 182000, 257000},               // 62
    {L"A3 Extra", 322000, 445000},                          // 63
    {L"A5 Extra", 174000, 235000},                          // 64
    {L"B5 (ISO) Extra", 201000, 276000},                    // 65
    {L"A2", 420000, 594000},                                // 66
    {L"A3 Transverse", 297000, 420000},                     // 67
    {L"A3 Extra Transverse", 322000, 445000},               // 68
    {L"Japanese Double Postcard", 200000, 148000},          // 69
    {L"A6", 105000, 148000},                                // 70
    {L"Japanese Envelope Kaku #2", 240000, 332000},         // 71
    {L"Japanese Envelope Kaku #3", 216000, 277000},         // 72
    {L"Japanese Envelope Chou #3", 120000, 235000},         // 73
    {L"Japanese Envelope Chou #4", 90000, 205000},          // 74
    {L"Letter Rotated", 279400, 215900},                    // 75
    {L"A3 Rotated", 420000, 297000},                        // 76
    {L"A4 Rotated", 297000, 210000},                        // 77
    {L"A5 Rotated", 210000, 148000},                        // 78
    {L"B4 (JIS) Rotated", 364000, 257000},                  // 79
    {L"B5 (JIS) Rotated", 257000, 182000},                  // 80
    {L"Japanese Postcard Rotated", 148000, 100000},         // 81
    {L"Double Japan Postcard Rotated", 148000, 200000},     // 82
    {L"A6 Rotated", 148000, 105000},                        // 83
    {L"Japanese Envelope Kaku #2 Rotated", 332000, 240000}, // 84
    {L"Japanese Envelope Kaku #3 Rotated", 277000, 216000}, // 85
    {L"Japanese Envelope Chou #3 Rotated", 235000, 120000}, // 86
    {L"Japanese Envelope Chou #4 Rotated", 205000, 90000},  // 87
    {L"B6 (JIS)", 128000, 182000},                          // 88
    {L"B6 (JIS) Rotated", 182000, 128000},                  // 89
    {L"12x11", 304800, 279400},                             // 90
    {L"Japan Envelope You #4", 105000, 235000},             // 91
    {L"Japan Envelope You #4 Rotated", 235000, 105000},     // 92
    {L"PRC 16K", 146000, 215000},                           // 93
    {L"PRC 32K", 97000, 151000},                            // 94
    {L"PRC 32K(Big)", 97000, 151000},                       // 95
    {L"PRC Envelope #1", 102000, 165000},                   // 96
    {L"PRC Envelope #2", 102000, 176000},                   // 97
    {L"PRC Envelope #3", 125000, 176000},                   // 98
    {L"PRC Envelope #4", 110000, 208000},                   // 99
    {L"PRC Envelope #5", 110000, 220000},                   // 100
    {L"PRC Envelope #6", 120000, 230000},                   // 101
    {L"PRC Envelope #7", 160000, 230000},                   // 102
    {L"PRC Envelope #8", 120000, 309000},                   // 103
    {L"PRC Envelope #9", 229000, 324000},                   // 104
    {L"PRC Envelope #10", 324000, 458000},                  // 105
    {L"PRC 16K Rotated", 215000, 146000},                   // 106
    {L"PRC 32K Rotated", 151000, 97000},                    // 107
    {L"PRC 32K(Big) Rotated", 151000, 97000},               // 108
    {L"PRC Envelope #1 Rotated", 165000, 102000},           // 109
    {L"PRC Envelope #2 Rotated", 176000, 102000},           // 110
    {L"PRC Envelope #3 Rotated", 176000, 125000},           // 111
    {L"PRC Envelope #4 Rotated", 208000, 110000},           // 112
    {L"PRC Envelope #5 Rotated", 220000, 110000},           // 113
    {L"PRC Envelope #6 Rotated", 230000, 120000},           // 114
    {L"PRC Envelope #7 Rotated", 230000, 160000},           // 115
    {L"PRC Envelope #8 Rotated", 309000, 120000},           // 116
    {L"PRC Envelope #9 Rotated", 324000, 229000},           // 117
    {L"PRC Envelope #10 Rotated", 458000, 324000},          // 118
};

} // namespace

QvPlatform::Spooler::FormSetup sheetForm(const std::wstring& name, uint32_t flags, int32_t cx, int32_t cy) {
    QvPlatform::Spooler::FormSetup form;
    form.name = name;
    form.flags = flags;
    form.cx = form.right = cx;
    form.cy = form.bottom = cy;
    return form;
}

const std::vector<QvPlatform::Spooler::FormSetup>& builtinForms() {
    static const std::vector<QvPlatform::Spooler::FormSetup> forms = [] {
        std::vector<QvPlatform::Spooler::FormSetup> out;
        for (const Sheet& sheet : kSheets)
            out.push_back(sheetForm(sheet.name, FORM_BUILTIN, sheet.cx, sheet.cy));
        return out;
    }();
    return forms;
}

void addBuiltinForms(const std::wstring& server) {
    QvPlatform::Spooler::addForms(builtinForms(), server);
}

} // namespace QvTesting
