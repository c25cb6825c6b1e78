// The watermark assistant's double installed for a test: the product prefix and "WM.exe" in an
// install folder whose path holds blanks, its misbehaviour chosen by mode, and the requests it
// read, by section name.
#pragma once
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"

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
struct WatermarkRecord {
    float pageWidth = 0, pageHeight = 0, angle = 0, x = 0, y = 0;
    int32_t pointSize = 0, resolution = 0, horizontal = 0, vertical = 0;
    bool bold = false, italic = false;
    std::string face, text;

    static WatermarkRecord read(const std::string& r) {
        EXPECT_EQ(r.size(), 1324u);
        WatermarkRecord f;
        if (r.size() != 1324)
            return f;
        auto get = [&](size_t at, auto& v) { std::memcpy(&v, r.data() + at, sizeof v); };
        get(0, f.pageWidth);
        get(4, f.pageHeight);
        get(8, f.pointSize);
        get(12, f.resolution);
        f.bold = r[16] != 0;
        f.face = std::string(r.c_str() + 17);
        get(276, f.angle);
        f.italic = r[280] != 0;
        f.text = std::string(r.c_str() + 281);
        get(1308, f.x);
        get(1312, f.y);
        get(1316, f.horizontal);
        get(1320, f.vertical);
        return f;
    }
};

} // namespace StockTesting
