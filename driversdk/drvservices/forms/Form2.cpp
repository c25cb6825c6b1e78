#include "forms/Form2.h"

#include <cstdlib>

namespace Qvist {

namespace {
constexpr short kByWinName = -1;
constexpr short kByWqzName = -2;
constexpr short kBySize = -3;
constexpr int32_t kSizeTolerance = 1000;
} // namespace

Form2::Form2(const std::string& wqzName, const std::wstring& winName, long width, long height, unsigned flags,
             short id, bool builtinSize)
    : wqzName(wqzName), winName(winName), width(static_cast<int32_t>(width)),
      height(static_cast<int32_t>(height)), flags(flags), id(id), builtinSize(builtinSize) {}

bool Form2::operator==(const Form2& other) const {
    if (id == kBySize || other.id == kBySize)
        return std::abs(static_cast<int64_t>(width) - other.width) <= kSizeTolerance &&
               std::abs(static_cast<int64_t>(height) - other.height) <= kSizeTolerance;
    if (id == kByWqzName || other.id == kByWqzName)
        return wqzName == other.wqzName;
    if (id == kByWinName || other.id == kByWinName)
        return winName == other.winName;
    return id == other.id;
}

Form2 Form2::byId(short id) {
    return Form2("", L"", 0, 0, 0, id, false);
}

Form2 Form2::byWinName(const std::wstring& name) {
    return Form2("", name, 0, 0, 0, kByWinName, false);
}

Form2 Form2::byWqzName(const std::string& name) {
    return Form2(name, L"", 0, 0, 0, kByWqzName, false);
}

Form2 Form2::bySizeInMM(int width, int height) {
    return Form2("", L"", static_cast<long>(width) * 100, static_cast<long>(height) * 100, 0, kBySize, false);
}

Form2 Form2::bySizeInMicrons(int width, int height) {
    return Form2("", L"", width, height, 0, kBySize, false);
}

} // namespace Qvist
