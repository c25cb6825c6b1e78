// Spooler state files of any bytes: the stand-in either reads the state or reports it damaged.
// After damage the next write fails and leaves the file as it was; after a good read a write
// keeps every printer that was there.
#include "fuzz/support/FuzzSupport.h"

#include "qvplatform/Spooler.h"
#include "qvplatform/Text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace Sp = QvPlatform::Spooler;

namespace {

using QvFuzz::check;

// The full names of the printers; false when the state is damaged.
bool printerNames(std::set<std::wstring>& names) {
    try {
        for (const auto& p : Sp::printers())
            names.insert(
                QvPlatform::foldCase((p.setup.server.empty() ? L"" : p.setup.server + L"\\") + p.setup.name));
        return true;
    } catch (const Sp::StateError& e) {
        check(e.code() == ERROR_BADDB);
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(QvFuzz::runRoot().path() + "/spooler");
    const std::string file = Sp::stateFile();
    const std::string input(reinterpret_cast<const char*>(data), size);
    QvFuzz::writeFile(file, input);
    std::set<std::wstring> before;
    const bool readable = printerNames(before);
    Sp::PrinterSetup added;
    added.name = L"Fuzz Added";
    bool written = true;
    try {
        Sp::addPrinter(added);
    } catch (const Sp::StateError&) {
        written = false;
    }
    if (!readable) {
        check(!written);
        check(QvFuzz::readFile(file) == input);
        return 0;
    }
    check(written);
    std::set<std::wstring> after;
    check(printerNames(after));
    before.insert(QvPlatform::foldCase(added.name));
    check(after == before);
    return 0;
}
