/*
 * Loads id-to-name tables from a backup of the rule engine's database once, at construction, and
 * uses them to rewrite log lines. Names added to the engine later are therefore not known to
 * explain.
 */
#include "RuleNames.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <cstdlib>

RuleNames::RuleNames(Qvist::State::Engine& engine, const std::string& backup) {
    engine.makeBackup(backup);
    Qvist::Db::Database db(backup);
    auto read = [&](const char* sql, std::map<uint32_t, std::string>& into) {
        Qvist::Db::Statement query(db, sql);
        while (query.next()) {
            unsigned id = 0;
            std::string name;
            query >> id >> name;
            into[id] = name;
        }
    };
    read("select id, name from features", features_);
    // The join drops atoms without a matching feature row; explain leaves such ids in hex.
    read("select atoms.id, features.name || '.' || atoms.option from atoms, features"
         " where atoms.feature == features.id",
         options_);
}

// Works through the line one " 0x" at a time, taking the word before it as the kind. In "set atom
// 0x1f to 0x20" it copies "set ", writes "option" and the name of id 31, then goes on behind "1f"
// with " to".
std::string RuleNames::explain(const std::string& line) const {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t hex = line.find(" 0x", at);
        if (hex == std::string::npos)
            break;
        const size_t word = line.rfind(' ', hex - 1);
        const std::string kind = line.substr(word == std::string::npos ? 0 : word + 1,
                                             hex - (word == std::string::npos ? 0 : word + 1));
        char* end = nullptr;
        const unsigned long id = std::strtoul(line.c_str() + hex + 3, &end, 16);
        const size_t after = static_cast<size_t>(end - line.c_str());
        const auto& names = kind == "feature" ? features_ : options_;
        auto found = names.find(static_cast<uint32_t>(id));
        out.append(line, at, hex - at - kind.size());
        out += kind == "atom" ? "option" : kind;
        // An unknown id is put back exactly as the line wrote it.
        out += " " + (found == names.end() ? line.substr(hex + 1, after - hex - 1) : found->second);
        at = after;
    }
    out.append(line, at, std::string::npos);
    return out;
}
