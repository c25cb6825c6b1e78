// The print speeds of the "PEL" brand's products, which their reported names do not carry: each
// product name in upper case with its two-digit speed in pages per minute. Placeholder product
// data: the rows are the products of the brand's model groups (model/BrandModelGroups).
#pragma once
#include <array>
#include <string>

namespace Qvist {

struct PelSpeed {
    const char* product; // in upper case
    const char* speed;
};

extern const std::array<PelSpeed, 24> kPelSpeeds;

// The speed of the row whose product equals the whole of `product` in upper case; null for a
// product of no row.
const char* findPelSpeed(const std::wstring& product);

} // namespace Qvist
