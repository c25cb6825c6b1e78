// Reading back the PostScript font programs the converters write: the two Type 1
// decryptions, charstring decoding, and Ghostscript rendering a job that shows text in a font.
#pragma once
#include "core/BackingStoreOStream.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace QvTesting {

// A converter over a font's bytes, writing into a store of its own; `extra` are the arguments
// a converter takes between the font and the output stream.
template <class Converter> struct WrittenProgram {
    Qvist::SmartPtr<Qvist::BackingStore> out{new Qvist::BackingStore()};
    std::unique_ptr<Converter> converter;
    template <class... Extra>
    WrittenProgram(const std::string& fontBytes, const std::string& name, Extra... extra) {
        converter = std::make_unique<Converter>(name, storeWithText(fontBytes), extra...,
                                                new Qvist::BackingStoreOStream(out));
    }
    std::string text() { return textOfStore(*out); }
};

// The Type 1 decryption of `cipher` with the starting key, leading bytes included.
inline std::string type1Decrypt(const std::string& cipher, uint16_t key) {
    std::string plain;
    for (unsigned char c : cipher) {
        plain += static_cast<char>(c ^ (key >> 8));
        key = static_cast<uint16_t>((uint32_t(c) + key) * 52845u + 22719u);
    }
    return plain;
}

inline std::string type1Encrypt(const std::string& plain, uint16_t key) {
    std::string cipher;
    for (unsigned char p : plain) {
        const auto c = static_cast<uint8_t>(p ^ (key >> 8));
        cipher += static_cast<char>(c);
        key = static_cast<uint16_t>((uint32_t(c) + key) * 52845u + 22719u);
    }
    return cipher;
}

inline std::string hexText(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

inline std::string hexBytes(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The hexadecimal text of each eexec section: from after "currentfile eexec\n" to the end of
// its line (the trailer's zeros on that line included, as a reader sees them).
inline std::vector<std::string> eexecSections(const std::string& program) {
    std::vector<std::string> sections;
    const std::string marker = "currentfile eexec\n";
    for (size_t at = program.find(marker); at != std::string::npos; at = program.find(marker, at)) {
        at += marker.size();
        sections.push_back(program.substr(at, program.find('\n', at) - at));
    }
    return sections;
}

// An eexec section's plain text, without its four leading bytes.
inline std::string eexecPlain(const std::string& hex) {
    return type1Decrypt(hexBytes(hex), 55665).substr(4);
}

// The charstring entries of a plain text: name (with its slash) and the encrypted bytes.
struct CharStringEntry {
    std::string name;
    std::string cipher;
};
inline std::vector<CharStringEntry> charStringEntries(const std::string& plain) {
    std::vector<CharStringEntry> entries;
    for (size_t at = plain.find(" RD "); at != std::string::npos; at = plain.find(" RD ", at)) {
        size_t numberStart = plain.rfind(' ', at - 1) + 1;
        size_t nameStart = plain.rfind('/', numberStart);
        const size_t count = std::stoul(plain.substr(numberStart, at - numberStart));
        entries.push_back(
            {plain.substr(nameStart, numberStart - 1 - nameStart), plain.substr(at + 4, count)});
        at += 4 + count;
    }
    return entries;
}

// One decoded charstring step: its numbers and its command bytes.
struct CharStringStep {
    std::vector<int32_t> numbers;
    int command;
};
inline std::vector<CharStringStep> decodeCharString(const std::string& plain) {
    std::vector<CharStringStep> steps;
    CharStringStep step{{}, 0};
    for (size_t i = 0; i < plain.size(); ++i) {
        const auto b = static_cast<uint8_t>(plain[i]);
        if (b >= 32 && b <= 246) {
            step.numbers.push_back(b - 139);
        } else if (b >= 247 && b <= 250 && i + 1 < plain.size()) {
            step.numbers.push_back((b - 247) * 256 + uint8_t(plain[++i]) + 108);
        } else if (b >= 251 && b <= 254 && i + 1 < plain.size()) {
            step.numbers.push_back(-(b - 251) * 256 - uint8_t(plain[++i]) - 108);
        } else if (b == 255 && i + 4 < plain.size()) {
            step.numbers.push_back(static_cast<int32_t>(
                uint32_t(uint8_t(plain[i + 1])) << 24 | uint32_t(uint8_t(plain[i + 2])) << 16 |
                uint32_t(uint8_t(plain[i + 3])) << 8 | uint8_t(plain[i + 4])));
            i += 4;
        } else {
            step.command = b == 12 && i + 1 < plain.size() ? 1200 + uint8_t(plain[++i]) : b;
            steps.push_back(step);
            step = {{}, 0};
        }
    }
    return steps;
}

// Ghostscript's gray raster of a job at 72 dots per inch: width × height bytes, 0 black.
struct GrayRaster {
    int width = 0, height = 0;
    std::string pixels;
    std::string messages;
    int status = -1;
    // Dark pixels within the box, y from the top.
    int darkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                n += uint8_t(pixels[size_t(y) * size_t(width) + size_t(x)]) < 128;
        return n;
    }
};
inline GrayRaster renderPostScript(const std::string& job, int width, int height, const std::string& name) {
    const std::string ps = currentRoot() + "/" + name + ".ps", pgm = currentRoot() + "/" + name + ".pgm";
    writeFile(ps, job);
    GrayRaster r;
    r.width = width;
    r.height = height;
    const CommandResult gs =
        run("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r72 -g" + std::to_string(width) + "x" +
            std::to_string(height) + " -sOutputFile='" + pgm + "' '" + ps + "' 2>&1");
    r.status = gs.status;
    r.messages = gs.out;
    const std::string image = fileBytes(pgm);
    // The raster is the file's last width × height bytes, after a header of text lines.
    const size_t size = size_t(width) * size_t(height);
    if (image.rfind("P5", 0) == 0 && image.size() > size)
        r.pixels = image.substr(image.size() - size);
    return r;
}

} // namespace QvTesting
