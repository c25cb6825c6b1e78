// Watermark outline requests for the assistant's tests: the record written field by field, a
// named section holding it, and the assistant program started on it as the subfilter starts it.
#pragma once
#include "testing/PlatformRoot.h"
#include "testing/WindowsProgram.h"

#include "core/LittleEndian.h"
#include "core/WatermarkOutlineRequest.h"
#include "qvplatform/Paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace WmTesting {

namespace Request = Qvist::WatermarkOutlineRequest;
namespace LE = Qvist::LittleEndian;

struct OutlineRequest {
    float pageWidth = 4960, pageHeight = 7016;
    int32_t pointSize = 48, resolution = 600;
    bool bold = false, italic = false;
    std::string face = "DejaVu Sans";
    float angle = 0;
    std::string text = "DRAFT";
    float x = 2480, y = 3508;
    int32_t horizontal = 6, vertical = 24;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> r(Request::kSize, 0);
        LE::storeFloat(&r[Request::kPageWidth], pageWidth);
        LE::storeFloat(&r[Request::kPageHeight], pageHeight);
        LE::storeI32(&r[Request::kPointSize], pointSize);
        LE::storeI32(&r[Request::kResolution], resolution);
        r[Request::kBold] = bold;
        std::memcpy(&r[Request::kFace], face.data(), std::min(face.size(), Request::kFaceWritten));
        LE::storeFloat(&r[Request::kAngle], angle);
        r[Request::kItalic] = italic;
        std::memcpy(&r[Request::kText], text.data(), std::min(text.size(), Request::kTextWritten));
        LE::storeFloat(&r[Request::kX], x);
        LE::storeFloat(&r[Request::kY], y);
        LE::storeI32(&r[Request::kHorizontal], horizontal);
        LE::storeI32(&r[Request::kVertical], vertical);
        return r;
    }
};

// A named section holding a record, open for the test's life.
class Section {
public:
    Section(const std::wstring& name, const std::vector<uint8_t>& record) {
        handle_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     static_cast<DWORD>(record.size()), name.c_str());
        EXPECT_NE(handle_, nullptr);
        void* view = MapViewOfFile(handle_, FILE_MAP_ALL_ACCESS, 0, 0, record.size());
        EXPECT_NE(view, nullptr);
        if (view) {
            std::memcpy(view, record.data(), record.size());
            UnmapViewOfFile(view);
        }
    }
    ~Section() { CloseHandle(handle_); }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

private:
    HANDLE handle_ = nullptr;
};

// The folder of the result files, and the assistant installed under the product prefix.
inline const std::wstring kTemp = L"C:\\Users\\user\\AppData\\Local\\Temp";
inline const std::wstring kInstall = L"C:\\Program Files\\Orvelle Print Driver";
inline const std::wstring kProgram = kInstall + L"\\Qd6uWM.exe";

inline void installAssistant() {
    std::filesystem::create_directories(QvPlatform::Paths::toHost(kTemp));
    std::filesystem::create_directories(QvPlatform::Paths::toHost(kInstall));
    const std::string program = QvPlatform::Paths::toHost(kProgram);
    if (!std::filesystem::exists(program))
        std::filesystem::create_symlink(QvTesting::binDir() + "/WM.exe", program);
}

// Starts the program as the subfilter does, with the arguments as they stand.
inline DWORD runAssistant(const std::wstring& program, const std::wstring& arguments) {
    return QvTesting::runWindowsProgram(program, arguments);
}

inline bool hostFileExists(const std::wstring& path) {
    return std::filesystem::exists(QvPlatform::Paths::toHost(path));
}

inline std::string hostFile(const std::wstring& path) {
    std::ifstream in(QvPlatform::Paths::toHost(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace WmTesting
