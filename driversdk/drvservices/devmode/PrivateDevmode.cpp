#include "devmode/PrivateDevmode.h"

#include "core/LittleEndian.h"
#include "core/TextConv.h"
#include "devmode/Checksums.h"
#include "properties/SecretSettings.h"
#include "properties/NumberText.h"
#include "services/logger/Logger.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Qvist {

namespace LE = LittleEndian;
using namespace KestBlock;

namespace {

using Log = Services::Logger;

constexpr size_t kRowTexts = 4;

uint32_t hashOf(const std::string& text) {
    return genChecksum(text.data(), static_cast<unsigned>(text.size()));
}

uint16_t fletcherOf(const uint8_t* data, size_t length) {
    return genFletcherChecksum(reinterpret_cast<const char*>(data), static_cast<unsigned>(length));
}

uint32_t headerChecksum(const uint8_t* block) {
    return genChecksum(reinterpret_cast<const char*>(block), kChecksumOffset);
}

const char* typeTag(DevmodeField::Type type) {
    switch (type) {
    case DevmodeField::Unsigned:
        return "UINT";
    case DevmodeField::Signed:
        return " INT";
    case DevmodeField::Real:
        return "REAL";
    case DevmodeField::String:
    case DevmodeField::LongString:
        return " STR";
    case DevmodeField::Enum:
        return "ENUM";
    }
    return "????";
}

// Reads exactly `count` bytes, growing the buffer as the bytes arrive (a count taken from the
// stream never makes a large allocation by itself).
bool readExactly(std::istream& in, uint64_t count, std::vector<uint8_t>& out) {
    constexpr size_t kChunk = 65536;
    out.clear();
    while (out.size() < count) {
        const size_t step = static_cast<size_t>(std::min<uint64_t>(kChunk, count - out.size()));
        const size_t at = out.size();
        out.resize(at + step);
        in.read(reinterpret_cast<char*>(out.data() + at), static_cast<std::streamsize>(step));
        if (static_cast<size_t>(in.gcount()) != step)
            return false;
    }
    return true;
}

} // namespace

PrivateDevmode::PrivateDevmode(SmartPtr<Services::Logger> logger, const std::vector<std::string>& rows)
    : logger_(logger) {
    for (size_t row = 0; row + kRowTexts <= rows.size(); row += kRowTexts) {
        const std::string& name = rows[row];
        const std::string& dataType = rows[row + 1];
        const std::string& option = rows[row + 2];
        const std::string& initial = rows[row + 3];
        DevmodeField::Type type;
        if (dataType == "enum")
            type = DevmodeField::Enum;
        else if (dataType == "int")
            type = DevmodeField::Signed;
        else if (dataType == "string")
            type = DevmodeField::String;
        else if (dataType == "real")
            type = DevmodeField::Real;
        else
            continue;

        const uint32_t id = hashOf(name);
        DevmodeField field(id, type, name,
                           type == DevmodeField::String ? DevmodeField::kStringCapacity
                                                        : DevmodeField::kNumericCapacity);
        switch (type) {
        case DevmodeField::Signed:
            field.setSigned(destringify<int>(initial));
            break;
        case DevmodeField::Real:
            field.setReal(destringify<double>(initial));
            break;
        case DevmodeField::String:
            field.setText(initial);
            break;
        default: {
            EnumValueNames& names = enumNames_[id];
            const uint32_t value = hashOf(option);
            names.valueToName[value] = option;
            names.nameToValue[option] = value;
            field.setUnsigned(hashOf(initial));
        }
        }
        addField(std::move(field));
    }
}

PrivateDevmode::PrivateDevmode(SmartPtr<Services::Logger> logger, std::istream& fields, std::istream& names)
    : logger_(logger) {
    if (fields.fail() || names.fail())
        return;
    uint8_t head[8];
    if (!fields.read(reinterpret_cast<char*>(head), sizeof(head))) {
        log(Log::kWarning, "Private devmode definition cache has no size; no fields restored\n");
        return;
    }
    const uint64_t total = LE::loadU64(head);
    if (total == 0)
        return;
    std::vector<uint8_t> objects;
    if (!readExactly(fields, total, objects)) {
        log(Log::kWarning,
            "Private devmode definition cache holds fewer than its %llu bytes; no fields restored\n",
            static_cast<unsigned long long>(total));
        return;
    }
    for (size_t at = 0; at < objects.size();) {
        size_t length = 0;
        std::string error;
        std::optional<DevmodeField> field =
            DevmodeField::fromDescriptor(objects.data() + at, objects.size() - at, length, error);
        if (!field) {
            log(Log::kWarning, "Private devmode definition cache: %s at byte %zu; no fields restored\n",
                error.c_str(), at);
            fields_.clear();
            pool_.clear();
            return;
        }
        addField(std::move(*field));
        at += length;
    }

    uint8_t entry[12];
    std::vector<uint8_t> text;
    while (names.read(reinterpret_cast<char*>(entry), sizeof(entry)) &&
           readExactly(names, LE::loadU32(entry + 8), text)) {
        EnumValueNames& values = enumNames_[LE::loadU32(entry)];
        const std::string name(text.begin(), text.end());
        values.valueToName[LE::loadU32(entry + 4)] = name;
        values.nameToValue[name] = LE::loadU32(entry + 4);
    }
}

PrivateDevmode::~PrivateDevmode() {}

void PrivateDevmode::addField(DevmodeField field) {
    DevmodeField& kept = pool_.add(std::move(field));
    auto [at, inserted] = fields_.emplace(kept.id(), &kept);
    if (!inserted && at->second->name() != kept.name())
        log(Log::kError, "Private Devmode, fields \"%s\" and \"%s\" share the id 0x%X; keeping \"%s\"\n",
            at->second->name().c_str(), kept.name().c_str(), kept.id(), at->second->name().c_str());
}

void PrivateDevmode::log(int level, const char* format, ...) const {
    SmartPtr<Services::Logger> logger = logger_ ? logger_ : Services::Logger::getInstance();
    if (!logger || !(logger->getLogLevel() & level))
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    logger->print(level, line);
}

std::string PrivateDevmode::optionName(const DevmodeField& field) const {
    auto names = enumNames_.find(field.id());
    if (names == enumNames_.end())
        return std::string();
    auto name = names->second.valueToName.find(field.unsignedValue());
    return name == names->second.valueToName.end() ? std::string() : name->second;
}

uint32_t PrivateDevmode::optionValue(const DevmodeField& field, const std::string& name) const {
    auto names = enumNames_.find(field.id());
    if (names == enumNames_.end())
        return 0;
    auto value = names->second.nameToValue.find(name);
    return value == names->second.nameToValue.end() ? 0 : value->second;
}

bool PrivateDevmode::isValid(const KestDevMode* block, size_t bytes) const {
    if (!block || bytes < kHeaderSize)
        return false;
    return headerChecksum(block->bytes) == LE::loadU32(block->bytes + kChecksumOffset);
}

void PrivateDevmode::writeKestDevMode(KestDevMode* block, size_t bytes) {
    if (!block) {
        log(Log::kWarning, "PrivateDevmode is NULL\n");
        return;
    }
    if (bytes < kHeaderSize) {
        log(Log::kWarning, "Private devmode buffer of %zu bytes cannot hold its header\n", bytes);
        return;
    }
    uint8_t* base = block->bytes;
    const size_t end = std::min(bytes, kSize);
    size_t p = kHeaderSize;
    for (auto& [id, field] : fields_) {
        if (!field->present())
            continue;
        const std::vector<uint8_t> data = field->recordData();
        if (end - p < kRecordHeaderSize + data.size()) {
            log(Log::kWarning, "Private devmode is full: field %s and the fields after it are left out\n",
                field->name().c_str());
            break;
        }
        uint8_t* record = base + p;
        LE::storeU16(record, kRecordMagic);
        LE::storeU32(record + 4, id);
        LE::storeU16(record + 10, static_cast<uint16_t>(data.size()));
        LE::storeU16(record + 12, static_cast<uint16_t>(field->recordType()));
        LE::storeU16(record + 14, 0);
        std::copy(data.begin(), data.end(), record + kRecordHeaderSize);
        LE::storeU16(record + 8, fletcherOf(record + kRecordHeaderSize, data.size()));
        LE::storeU16(record + 2, fletcherOf(record + 4, 12)); // covers the data checksum
        p += kRecordHeaderSize + data.size();
    }
    LE::storeU32(base, kSize);
    LE::storeU32(base + 4, kSignature);
    LE::storeU32(base + 8, kVersion);
    LE::storeU32(base + kSizeInUseOffset, static_cast<uint32_t>(p - kHeaderSize));
    LE::storeU32(base + kChecksumOffset, headerChecksum(base));
}

void PrivateDevmode::readKestDevMode(const KestDevMode* block, size_t bytes) {
    if (!block) {
        log(Log::kWarning, "PrivateDevmode is NULL\n");
        return;
    }
    for (auto& [id, field] : fields_)
        field->setPresent(false);
    if (bytes < kHeaderSize) {
        log(Log::kWarning, "Private devmode of %zu bytes is shorter than its header\n", bytes);
        return;
    }
    const uint8_t* base = block->bytes;
    const size_t available = std::min(bytes, kSize) - kHeaderSize;
    size_t area = LE::loadU32(base + kSizeInUseOffset);
    if (area > available) {
        log(Log::kWarning,
            "Private devmode size in use %zu exceeds the %zu bytes of its area; reading those\n", area,
            available);
        area = available;
    }
    const size_t end = kHeaderSize + area;
    size_t p = kHeaderSize;
    while (p < end) {
        if (!(p + 1 < end && base[p] == 0x55 && base[p + 1] == 0x55)) {
            if (++p >= end) {
                log(Log::kWarning, "Found end of private DEVMODE while scanning for magic bytes\n");
                return;
            }
            continue;
        }
        if (end - p < kRecordHeaderSize) {
            log(Log::kWarning, "End of private devmode truncated (not enough space for a BinaryField)\n");
            return;
        }
        const uint8_t* record = base + p;
        const uint16_t wantedHeader = LE::loadU16(record + 2);
        const uint16_t gotHeader = fletcherOf(record + 4, 12);
        if (gotHeader != wantedHeader) {
            log(Log::kWarning,
                "Header checksum does not match (got 0x%X, wanted 0x%X); scanning for magic bytes\n",
                gotHeader, wantedHeader);
            p += kRecordHeaderSize;
            continue;
        }
        const size_t size = LE::loadU16(record + 10);
        if (size > end - p - kRecordHeaderSize) {
            log(Log::kWarning, "Not enough data for size in header (size was %d) truncated devmode?\n",
                static_cast<int>(size));
            p += kRecordHeaderSize;
            continue;
        }
        const uint32_t id = LE::loadU32(record + 4);
        auto found = fields_.find(id);
        if (found == fields_.end()) {
            log(Log::kInfo, "Private Devmode, unknown field 0x%X, skipping field\n", id);
            p += kRecordHeaderSize + size;
            continue;
        }
        const uint8_t* data = record + kRecordHeaderSize;
        const uint16_t wantedData = LE::loadU16(record + 8);
        const uint16_t gotData = fletcherOf(data, size);
        if (gotData != wantedData) {
            log(Log::kWarning, "Data checksum does not match (got 0x%X, wanted 0x%X), skipping field\n",
                gotData, wantedData);
            p += kRecordHeaderSize + size;
            continue;
        }
        DevmodeField& field = *found->second;
        const uint16_t word = LE::loadU16(record + 12);
        const auto type = word == 0 ? field.recordType() : static_cast<DevmodeField::Type>(word);
        if (type < DevmodeField::Unsigned || type > DevmodeField::Enum) {
            p += kRecordHeaderSize;
            continue;
        }
        if (size < DevmodeField::numericSize(type)) {
            log(Log::kWarning,
                "Private Devmode, field 0x%X has %d data bytes, too few for its type, skipping field\n", id,
                static_cast<int>(size));
            p += kRecordHeaderSize + size;
            continue;
        }
        switch (type) {
        case DevmodeField::Signed:
            field.setValue(PropertyValue(static_cast<int>(LE::loadI32(data))));
            break;
        case DevmodeField::Real:
            field.setValue(PropertyValue(LE::loadDouble(data)));
            break;
        case DevmodeField::String:
            field.setValue(PropertyValue(std::string(reinterpret_cast<const char*>(data), size)));
            break;
        default:
            field.setValue(PropertyValue(static_cast<unsigned int>(LE::loadU32(data))));
        }
        p += kRecordHeaderSize + size;
    }
}

void PrivateDevmode::writeProperties(Property& tree) const {
    for (const auto& [id, field] : fields_) {
        if (!field->present())
            continue;
        if (field->type() == DevmodeField::Enum)
            tree[field->name()] = optionName(*field);
        else
            tree[field->name()] = field->value();
    }
}

void PrivateDevmode::readProperties(Property& tree) {
    readFieldsFromProperties(tree, false);
}

void PrivateDevmode::readFieldsFromProperties(Property& tree, bool keep) {
    for (auto& [id, field] : fields_) {
        auto child = tree.find(field->name());
        if (child == tree.end()) {
            if (!keep)
                field->setPresent(false);
            continue;
        }
        const PropertyValue& value = child->second;
        if (field->type() == DevmodeField::Enum)
            field->setUnsigned(optionValue(*field, static_cast<std::string>(value)));
        else
            field->setValue(value);
    }
}

Property PrivateDevmode::getProperty(const std::string& name) const {
    auto found = fields_.find(hashOf(name));
    if (found == fields_.end())
        return Property();
    const DevmodeField& field = *found->second;
    if (field.type() == DevmodeField::Enum)
        return Property(PropertyValue(optionName(field)));
    return Property(field.value());
}

const DevmodeField* PrivateDevmode::findField(const std::string& name) const {
    auto found = fields_.find(hashOf(name));
    return found == fields_.end() ? nullptr : found->second;
}

void PrivateDevmode::traceDevmode() const {
    for (const auto& [id, field] : fields_) {
        const std::string value =
            isSecretSetting(field->name()) ? kSecretMask : static_cast<std::string>(field->value());
        log(Log::kVerbose, "\tField %s\t= [%s] %s\n", field->name().c_str(), typeTag(field->type()),
            value.c_str());
    }
}

void PrivateDevmode::serialize(std::ostream& fields, std::ostream& names) const {
    if (fields.fail() || names.fail())
        return;
    uint8_t word[8] = {};
    const std::streampos start = fields.tellp();
    fields.write(reinterpret_cast<const char*>(word), sizeof(word));
    uint64_t total = 0;
    for (const DevmodeField& field : pool_.fields()) {
        const std::vector<uint8_t> bytes = field.descriptor();
        fields.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        total += bytes.size();
    }
    const std::streampos after = fields.tellp();
    LE::storeU64(word, total);
    fields.seekp(start);
    fields.write(reinterpret_cast<const char*>(word), sizeof(word));
    fields.seekp(after);

    for (const auto& [id, field] : fields_) {
        if (field->type() != DevmodeField::Enum)
            continue;
        auto values = enumNames_.find(id);
        if (values == enumNames_.end())
            continue;
        for (const auto& [value, name] : values->second.valueToName) {
            uint8_t entry[12];
            LE::storeU32(entry, id);
            LE::storeU32(entry + 4, value);
            LE::storeU32(entry + 8, static_cast<uint32_t>(name.size()));
            names.write(reinterpret_cast<const char*>(entry), sizeof(entry));
            names.write(name.data(), static_cast<std::streamsize>(name.size()));
        }
    }
}

} // namespace Qvist
