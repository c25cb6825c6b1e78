#include "devmode/PaperNames.h"

#include <array>

namespace Qvist::PaperNames {

namespace {

NameTable makeMedia() {
    NameTable table;
    int32_t id = 256;
    auto add = [&](const std::string& name) { table[id++] = name; };
    for (const char* name : {"Plain", "PlainThin", "RecycledPaper", "Thick"})
        add(name);
    for (int i = 1; i <= 5; ++i)
        add("Thick" + std::to_string(i));
    for (int i = 1; i <= 6; ++i)
        add("WaterProof" + std::to_string(i));
    for (const char* name :
         {"Transparency", "Plain1", "Plain2", "PlainBack", "RecycledPaperBack", "ThickBack"})
        add(name);
    for (int i = 1; i <= 4; ++i)
        add("Thick" + std::to_string(i) + "Back");
    for (int i = 1; i <= 3; ++i)
        add("WaterProof" + std::to_string(i) + "Back");
    for (const char* name : {"Tab", "Thin", "ThinBack", "Envelope", "EnvelopeBack"})
        add(name);
    for (int i = 1; i <= 4; ++i)
        add("Envelope" + std::to_string(i));
    for (int i = 1; i <= 10; ++i)
        add("UserType" + std::to_string(i));
    return table;
}

struct FormWindow {
    const char* form;
    uint32_t width, length; // the lowest accepted size; the window is 8 wide
    const char* paper;
};

const FormWindow kFormWindows[] = {
    {"A4", 2096, 2966, "A4"},
    {"A3", 2966, 4196, "A3"},
    {"A5", 1476, 2096, "A5"},
    {"A6", 1046, 1476, "A6"},
    {"Letter", 2155, 2790, "Letter"},
    {"Legal", 2155, 3552, "Legal"},
    {"Statement", 1393, 2155, "Statement"},
    {"German Legal Fanfold", 2155, 3298, "Legal13"},
    {"B5 (JIS)", 1816, 2566, "B5"},
    {"B4 (JIS)", 2566, 3636, "B4"},
    {"Tabloid", 2790, 4314, "Ledger"},
    {"A4 Plus", 2096, 3296, "Folio"},
    {"Envelope #10", 1043, 2409, "EnvelopeCom10"},
    {"Envelope Monarch", 980, 1901, "EnvelopeMonarch"},
    {"Envelope DL", 1096, 2196, "EnvelopeDL"},
    {"Legal135", 2155, 3425, "Legal135"},
    {"Executive", 1837, 2663, "Executive"},
    {"Envelope #9", 980, 2250, "EnvelopeCom9"},
    {"Envelope C5", 1616, 2286, "EnvelopeC5"},
    {"Japanese Envelope Chou #4", 896, 2046, "EnvelopeCHO4"},
    {"Double Japan Postcard Rotated", 1476, 1996, "PostcardDR"},
    {"Japanese Envelope Kaku #2", 2396, 3316, "EnvelopeKaku2"},
};

struct OptionSize {
    const char* option;
    int16_t width, length;
};

const OptionSize kOptionSizes[] = {
    {"A3Wide", 3049, 4570},    {"Computer", 2571, 3556},  {"Square85", 2159, 2159},
    {"13x19inch", 3302, 4826}, {"ROC16K", 1950, 2700},    {"ROC8K", 2698, 3901},
    {"SRA3", 3200, 4500},      {"320x460mm", 3200, 4600}, {"Japanese Postcard", 1001, 1481},
    {"IndexCard", 762, 1270},  {"Legal135", 2159, 3429},  {"A0", 8409, 11889},
    {"A1", 5941, 8409},
};

const OptionSize* optionSize(const std::string& option) {
    for (const OptionSize& size : kOptionSizes)
        if (option == size.option)
            return &size;
    return nullptr;
}

const wchar_t* const kNamedPapers[] = {
    L"A3Wide",
    L"Computer",
    L"Square85",
    L"13x19inch",
    L"ROC16K",
    L"ROC8K",
    L"SRA3",
    L"320x460mm",
    L"A4_PLUS",
    L"Japanese Postcard",
    L"IndexCard",
    L"Legal135",
    L"Postcard",
    L"Japanese Envelope Chou #3",
    L"Japan Envelope You #4",
    L"Japanese Envelope Kaku #2",
};

// Driver paper names and the names the other side uses for them.
const std::pair<const wchar_t*, const wchar_t*> kNamedToDriver[] = {
    {L"320x460mm", L"_320x460mm"},
    {L"13x19inch", L"_13x19inch"},
    {L"Japanese Postcard", L"Postcard"},
    {L"A4_PLUS", L"Folio"},
    {L"Japanese Envelope Chou #3", L"EnvelopeCHO3"},
    {L"Japan Envelope You #4", L"EnvelopeYOU4"},
    {L"Japanese Envelope Kaku #2", L"EnvelopeKaku2"},
};

const std::pair<const char*, const char*> kDriverToOption[] = {
    {"_320x460mm", "320x460mm"},
    {"_13x19inch", "13x19inch"},
    {"Ledger", "Tabloid"},
    {"Folio", "A4_PLUS"},
    {"EnvelopeCHO3", "Japanese Envelope Chou #3"},
    {"EnvelopeYOU4", "Japan Envelope You #4"},
    {"EnvelopeKaku2", "Japanese Envelope Kaku #2"},
};

} // namespace

const NameTable& paperNames() {
    static const NameTable table = {
        {1, "Letter"},
        {3, "Ledger"},
        {4, "Ledger"},
        {5, "Legal"},
        {6, "Statement"},
        {7, "Executive"},
        {8, "A3"},
        {9, "A4"},
        {11, "A5"},
        {12, "B4"},
        {13, "B5"},
        {14, "Folio"},
        {17, "Ledger"},
        {19, "EnvelopeCom9"},
        {20, "EnvelopeCom10"},
        {27, "EnvelopeDL"},
        {28, "EnvelopeC5"},
        {37, "EnvelopeMonarch"},
        {41, "Legal13"},
        {43, "Postcard"},
        {60, "Folio"},
        {66, "A2"},
        {70, "A6"},
        {71, "EnvelopeKaku2"},
        {73, "EnvelopeCHO3"},
        {74, "EnvelopeCHO4"},
        {82, "PostcardDR"},
        {91, "EnvelopeYOU4"},
    };
    return table;
}

const NameTable& binNames() {
    static const NameTable table = {{1, "Drawer1"}, {2, "Drawer3"},      {3, "Drawer2"}, {4, "Bypass"},
                                    {7, "Auto"},    {11, "ExternalLCF"}, {15, "Auto"},   {257, "Drawer4"},
                                    {258, "LCF"},   {259, "Inserter"}};
    return table;
}

const NameTable& mediaNames() {
    static const NameTable table = makeMedia();
    return table;
}

const std::map<std::string, std::string>& binOptions() {
    static const std::map<std::string, std::string> table = {
        {"Auto", "AUTO"},         {"Drawer1", "DRAWER1"},    {"Drawer2", "DRAWER2"},
        {"Drawer3", "DRAWER3"},   {"Drawer4", "DRAWER4"},    {"LCF", "LCF"},
        {"Bypass", "BYPASSTRAY"}, {"ExternalLCF", "EXTLCF"}, {"Inserter", "INSERTER"}};
    return table;
}

std::string nameOf(const NameTable& table, int32_t id) {
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

int32_t idOfName(const NameTable& table, const std::string& name) {
    for (const auto& [id, value] : table) // ascending: the first hit is the smallest id
        if (value == name)
            return id;
    return 0;
}

bool isNamedPaper(const std::wstring& name, bool allowLarge) {
    for (const wchar_t* paper : kNamedPapers)
        if (name == paper)
            return true;
    return allowLarge && (name == L"A0" || name == L"A1");
}

std::wstring namedPaperToDriverName(const std::wstring& name) {
    for (const auto& [named, driver] : kNamedToDriver)
        if (name == named)
            return driver;
    return name;
}

std::string driverNameToOptionName(const std::string& name) {
    for (const auto& [driver, option] : kDriverToOption)
        if (name == driver)
            return option;
    return name;
}

std::string matchFormBySize(const std::string& name, int16_t width, int16_t length) {
    for (const FormWindow& row : kFormWindows) {
        if (name != row.form)
            continue;
        // Unsigned differences: a negative size lies far outside every window.
        const uint32_t dw = static_cast<uint32_t>(static_cast<int32_t>(width)) - row.width;
        const uint32_t dl = static_cast<uint32_t>(static_cast<int32_t>(length)) - row.length;
        return dw <= 8 && dl <= 8 ? row.paper : std::string();
    }
    return std::string();
}

int16_t paperWidthOf(const std::string& option) {
    const OptionSize* size = optionSize(option);
    return size ? size->width : 2100;
}

int16_t paperLengthOf(const std::string& option) {
    const OptionSize* size = optionSize(option);
    return size ? size->length : 2970;
}

} // namespace Qvist::PaperNames
