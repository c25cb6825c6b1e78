// The watermark assistant's double installed for a test: the product prefix and "WM.exe" in an
// install folder whose path holds blanks, its misbehaviour chosen by mode, and the requests it
// read, by section name.
#pragma once
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"

#include "core/WatermarkOutlineRequest.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace StockTesting {

class WatermarkAssistant {
public:
    static constexpr const wchar_t* kFolder = L"C:\\Program Files\\Orvelle Print Driver";

    // A second process on the same root finds the double in place.
    WatermarkAssistant() {
        std::filesystem::create_directories(host());
        const std::string program = host() + "/Qd6uWM.exe";
        if (!std::filesystem::is_symlink(program))
            std::filesystem::create_symlink(QvTesting::binDir() + "/wmassist_double", program);
    }
    static std::string host() { return QvPlatform::Paths::toHost(kFolder); }

    // "no file", "length 0", "short file", "length past the end", "hang"; "" behaves.
    void setMode(const std::string& mode) const { std::ofstream(host() + "/wmassist.mode") << mode << "\n"; }

    // The job settings that switch the watermark on and name the assistant.
    static QvTesting::LayoutSettings settings() {
        return {{"Watermark", "Watermark"},
                {"WatermarkText", "DRAFT"},
                {"orvelle.pdlwriter.path", "C:\\Program Files\\Orvelle Print Driver"},
                {"orvelle.ui.product.prefix", QvTesting::kLayoutDriverPrefix}};
    }

    // Every request the double read, by its section's name.
    std::map<std::string, std::string> received() const {
        std::map<std::string, std::string> records;
        const std::string dir = host() + "/received";
        if (!std::filesystem::exists(dir))
            return records;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            records[entry.path().stem().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return records;
    }
};

// The fields of a request record, as the assistant reads them.
struct WatermarkRecord : Qvist::WatermarkOutlineRequest::Fields {
    static WatermarkRecord read(const std::string& r) {
        EXPECT_EQ(r.size(), Qvist::WatermarkOutlineRequest::kSize);
        WatermarkRecord f;
        if (r.size() == Qvist::WatermarkOutlineRequest::kSize)
            static_cast<Qvist::WatermarkOutlineRequest::Fields&>(f) =
                Qvist::WatermarkOutlineRequest::read(reinterpret_cast<const uint8_t*>(r.data()));
        return f;
    }
};

} // namespace StockTesting
