// Builds zip files byte by byte for tests: entries stored or deflated, with or without data
// descriptors, any names (also ones the zip tool refuses to write), and stray bytes between
// records. Also runs the system's zip tools on a folder of the test root.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

struct ZipItem {
    std::string name;
    std::string data;
    uint16_t method = 0;          // 0 stored, 8 deflated
    bool descriptor = false;      // sizes and CRC in a data descriptor after the data
    bool descriptorSigned = true; // the descriptor begins with its signature
    std::string extra;            // extra field of the local and central header
};

class ZipBuilder {
public:
    ZipBuilder& add(ZipItem item);
    ZipBuilder& add(const std::string& name, const std::string& data);
    // Bytes written as they are at this point of the stream.
    ZipBuilder& raw(const std::string& bytes);
    // The whole zip: local entries, central directory and end record.
    std::string build(const std::string& comment = "") const;

private:
    struct Piece {
        bool isRaw;
        ZipItem item;
        std::string bytes;
    };
    std::vector<Piece> pieces_;
};

void put16(std::string& out, uint32_t v);
void put32(std::string& out, uint32_t v);
uint32_t crc32Of(const std::string& data);
std::string rawDeflate(const std::string& data);
std::string rawInflate(const std::string& data, size_t expected);

// Runs a shell command in `folder`; returns its exit status.
int runIn(const std::string& folder, const std::string& command);

// Changes entries of the zip file at the host path `zip` with the system's zip tool: a name with
// a text is written (added or replaced), a name with a null text removed. The tool keeps the
// compressed bytes of every other entry as they are, so a package holding a large library is not
// compressed anew. Empty on success, else what the tool said.
std::string updateZip(const std::string& zip, const std::vector<std::pair<std::string, const char*>>& files);

} // namespace QvTesting
