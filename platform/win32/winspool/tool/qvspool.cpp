// qvspool: a command-line view of the spooler stand-in's state under the platform root
// ($QV_PLATFORM_ROOT, or --root DIR).
//   qvspool add-printer NAME [--port P] [--driver D] [--server \\S] [--access HEX]
//   qvspool add-driver NAME [--path P] [--data F] [--version A.B.C.D]
//   qvspool printers
//   qvspool data PRINTER [KEY]
//   qvspool jobs [PRINTER]
//   qvspool job-data ID            (the job's bytes, unchanged, on standard output)
//   qvspool recover                (puts the last good state file back in place of a damaged one)
// A damaged state file is reported with exit code 3 and left as it is.
#include "../SpoolText.h"
#include "qvplatform.h"
#include "qvplatform/Spooler.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace Sp = QvPlatform::Spooler;
using QvSpool::fromUtf8;
using QvSpool::toUtf8;

namespace {

int usage() {
    std::cerr << "usage: qvspool [--root DIR] add-printer NAME [--port P] [--driver D] [--server S] "
                 "[--access HEX]\n"
                 "       qvspool [--root DIR] add-driver NAME [--path P] [--data F] [--version A.B.C.D]\n"
                 "       qvspool [--root DIR] printers | data PRINTER [KEY] | jobs [PRINTER] | job-data ID | "
                 "recover\n";
    return 2;
}

// Positional words and "--name value" options of the command line.
struct Args {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
    std::string option(const std::string& name, const std::string& fallback = "") const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

uint64_t parseVersion(const std::string& text) {
    uint64_t out = 0;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        uint64_t v = std::strtoull(text.c_str() + at, nullptr, 10) & 0xFFFF;
        out = (out << 16) | v;
        at = text.find('.', at);
        if (at == std::string::npos)
            return out << (16 * (3 - part));
        ++at;
    }
    return out;
}

std::string describe(const Sp::Value& v) {
    char buf[32];
    switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return "\"" + toUtf8(QvSpool::fromUtf16Bytes(v.data.data(), v.data.size())) + "\"";
    case REG_DWORD:
        if (v.data.size() == 4) {
            std::snprintf(buf, sizeof buf, "%u",
                          v.data[0] | v.data[1] << 8 | v.data[2] << 16 | unsigned(v.data[3]) << 24);
            return buf;
        }
        break;
    case REG_MULTI_SZ: {
        std::string out;
        for (size_t i = 0; i + 1 < v.data.size();) {
            std::wstring s = QvSpool::fromUtf16Bytes(v.data.data() + i, v.data.size() - i);
            if (s.empty())
                break;
            out += (out.empty() ? "\"" : " \"") + toUtf8(s) + "\"";
            i += (s.size() + 1) * 2;
        }
        return out;
    }
    }
    return QvSpool::toHex(v.data);
}

const char* typeName(uint32_t type) {
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    default:
        return "REG_OTHER";
    }
}

int run(const Args& a) {
    const std::string& cmd = a.words[0];
    if (cmd == "add-printer" && a.words.size() == 2) {
        Sp::PrinterSetup p;
        p.name = fromUtf8(a.words[1]);
        p.port = fromUtf8(a.option("port", "LPT1:"));
        p.driver = fromUtf8(a.option("driver"));
        p.server = fromUtf8(a.option("server"));
        if (!a.option("access").empty())
            p.access = static_cast<uint32_t>(std::strtoul(a.option("access").c_str(), nullptr, 16));
        Sp::addPrinter(p);
        return 0;
    }
    if (cmd == "add-driver" && a.words.size() == 2) {
        Sp::DriverSetup d;
        d.name = fromUtf8(a.words[1]);
        d.driverPath = fromUtf8(a.option("path"));
        d.dataFile = fromUtf8(a.option("data"));
        d.driverVersion = parseVersion(a.option("version", "0"));
        Sp::addDriver(d);
        return 0;
    }
    if (cmd == "printers" && a.words.size() == 1) {
        for (auto& p : Sp::printers()) {
            std::string full =
                toUtf8(p.setup.server.empty() ? p.setup.name : p.setup.server + L"\\" + p.setup.name);
            std::cout << full << "\tport=" << toUtf8(p.setup.port) << "\tdriver=" << toUtf8(p.setup.driver)
                      << '\n';
        }
        return 0;
    }
    if (cmd == "data" && (a.words.size() == 2 || a.words.size() == 3)) {
        const std::wstring printer = fromUtf8(a.words[1]);
        if (!Sp::printer(printer)) {
            std::cerr << "qvspool: no printer " << a.words[1] << '\n';
            return 1;
        }
        const std::wstring key = fromUtf8(a.words.size() == 3 ? a.words[2] : "PrinterDriverData");
        for (auto& name : Sp::dataNames(printer, key)) {
            auto v = Sp::data(printer, key, name);
            std::cout << toUtf8(name) << '\t' << typeName(v->type) << '\t' << describe(*v) << '\n';
        }
        return 0;
    }
    if (cmd == "jobs" && a.words.size() <= 2) {
        for (auto& j : Sp::jobs(a.words.size() == 2 ? fromUtf8(a.words[1]) : L"")) {
            std::cout << j.id << '\t' << toUtf8(j.printer) << '\t' << toUtf8(j.document)
                      << "\tpages=" << j.pages << "\tbytes=" << Sp::jobData(j.id).size() << '\n';
        }
        return 0;
    }
    if (cmd == "job-data" && a.words.size() == 2) {
        const uint32_t id = static_cast<uint32_t>(std::strtoul(a.words[1].c_str(), nullptr, 10));
        if (!Sp::job(id)) {
            std::cerr << "qvspool: no job " << a.words[1] << '\n';
            return 1;
        }
        auto bytes = Sp::jobData(id);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    if (cmd == "recover" && a.words.size() == 1) {
        uint32_t error = Sp::recover();
        if (error == ERROR_FILE_NOT_FOUND) {
            std::cerr << "qvspool: no good copy of the spooler state file " << Sp::stateFile() << '\n';
            return 1;
        }
        if (error) {
            std::cerr << "qvspool: cannot put back the spooler state file " << Sp::stateFile() << " (error "
                      << error << ")\n";
            return 1;
        }
        std::cout << "recovered " << Sp::stateFile() << '\n';
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0 && i + 1 < argc)
            a.options[arg.substr(2)] = argv[++i];
        else
            a.words.push_back(arg);
    }
    if (!a.option("root").empty())
        QvPlatform::setRoot(a.option("root"));
    if (a.words.empty())
        return usage();
    try {
        return run(a);
    } catch (const Sp::StateError& e) {
        std::cerr << "qvspool: " << e.what();
        if (e.code() == ERROR_BADDB)
            std::cerr << "; 'qvspool recover' puts the last good version back";
        std::cerr << '\n';
        return 3;
    }
}
