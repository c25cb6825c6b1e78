// Reads back what bin/qvargv wrote: its arguments, each ended by a NUL byte.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace QvTesting {

inline std::vector<std::string> readArgvFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::string item;
    for (char c : all) {
        if (c) {
            item += c;
        } else {
            out.push_back(item);
            item.clear();
        }
    }
    return out;
}

} // namespace QvTesting
