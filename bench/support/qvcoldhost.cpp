// The benchmarks' program for jobs that must start in a new process, on the platform root that
// QV_PLATFORM_ROOT names (the benchmark made its printers there):
//   qvcoldhost acquire PRINTER       the host list's acquire of the printer's empty-key host
//   qvcoldhost rules PACKAGE...      an engine loading the rules of the demo packages
//   qvcoldhost sheet PRINTER         a headless host set up on the printer and run as a document sheet
//   qvcoldhost load FOLDER           writes and flushes files in FOLDER until it is stopped
//   qvcoldhost empty -               nothing: the cost of a process of the project alone
// With --disk the jobs print what they asked of the disk, one line per kind and file:
// "durable N PATH" (durable replaces of a state file), "rename N PATH" (renames into PATH, a
// batch's unflushed ones included) and "flush N PATH" (flushes of PATH, or of its folder after a
// rename into it).
#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Engine.h"
#include "services/logger/NullLogger.h"

#include <qvplatform/StateFile.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qvist;

namespace {

void acquire(const std::wstring& printer) {
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(printer), L"");
    UIHost::relinquishAll();
}

void rules(const std::vector<std::string>& packages) {
    SmartPtr<State::Engine> engine(new State::Engine("", nullptr));
    for (const std::string& name : packages)
        engine->loadRules("qv:C:\\drivers\\Qd6u" + name + ".zip\\rules.db", name, "1.0");
}

void sheet(const std::wstring& printer) {
    UIHost host(Services::Logger::getInstance(), true);
    initqvist(&host, Printer(printer));
    host.getConfig()["UIMode"] = "DocProp";
    host.run();
    host.getConfig()["doQuit"] = "True";
    host.quit();
}

// Each turn writes 4 MiB to a file of its own in `folder`, flushes it to disk and removes it.
[[noreturn]] void load(const std::string& folder) {
    const std::string block(1 << 20, 'x');
    const std::string path = folder + "/load-" + std::to_string(::getpid());
    for (;;) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            _exit(2);
        for (int i = 0; i < 4; ++i)
            if (::write(fd, block.data(), block.size()) < 0)
                _exit(2);
        ::fsync(fd);
        ::close(fd);
        ::unlink(path.c_str());
    }
}

void printDiskCalls() {
    for (const auto& [path, count] : QvPlatform::StateFile::durableReplaces())
        std::printf("durable %d %s\n", count, path.c_str());
    const QvPlatform::StateFile::DiskCalls calls = QvPlatform::StateFile::diskCalls();
    for (const auto& [path, count] : calls.renames)
        std::printf("rename %d %s\n", count, path.c_str());
    for (const auto& [path, count] : calls.flushes)
        std::printf("flush %d %s\n", count, path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool disk = !args.empty() && args.back() == "--disk";
    if (disk)
        args.pop_back();
    if (args.size() < 2)
        return 2;
    if (args[0] == "load")
        load(args[1]);
    Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
    if (args[0] == "acquire")
        acquire(widen(args[1]));
    else if (args[0] == "rules")
        rules({args.begin() + 1, args.end()});
    else if (args[0] == "sheet")
        sheet(widen(args[1]));
    else if (args[0] != "empty")
        return 2;
    if (disk)
        printDiskCalls();
    return 0;
}
