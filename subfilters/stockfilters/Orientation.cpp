/*
 * Strips the prefix once from the front, so "ReversePortrait" gives "Portrait" and "Reverse" alone
 * gives an empty text.
 */
#include "Orientation.h"

namespace Qvist::Stock {

std::string dropReversePrefix(const std::string& orientation) {
    static const std::string prefix = "Reverse";
    return orientation.starts_with(prefix) ? orientation.substr(prefix.size()) : orientation;
}

} // namespace Qvist::Stock
