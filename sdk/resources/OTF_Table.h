// One table of a font file (its bytes in the caller's data, its length and tag), and the
// register of all tables of one file, where the members of a collection share the tables they
// share in the file.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class OTF_Table : public Qvist::RefCount {
public:
    OTF_Table(const unsigned char* tableData, uint32_t tableLength, const unsigned char tableTag[4])
        : data(tableData), length(tableLength), tag{tableTag[0], tableTag[1], tableTag[2], tableTag[3]} {}
    ~OTF_Table() override = default;
    virtual int kind() const { return 1; }

    bool hasTag(const char* name) const {
        return tag[0] == name[0] && tag[1] == name[1] && tag[2] == name[2] && tag[3] == name[3];
    }

    const unsigned char* data;
    uint32_t length;
    unsigned char tag[4];
};

class OTF_TableReg {
public:
    // The table whose bytes begin at `data`, registered once (found by its address, so that a
    // file of many directories costs no more than its entries).
    Qvist::SmartPtr<OTF_Table> findOrAdd(const unsigned char* data, uint32_t length,
                                         const unsigned char tag[4]) {
        auto [at, added] = byData_.emplace(data, tables.size());
        if (!added)
            return tables[at->second];
        tables.push_back(Qvist::SmartPtr<OTF_Table>(new OTF_Table(data, length, tag)));
        return tables.back();
    }
    void clear() {
        tables.clear();
        byData_.clear();
    }

    std::vector<Qvist::SmartPtr<OTF_Table>> tables;

private:
    std::unordered_map<const unsigned char*, size_t> byData_;
};
