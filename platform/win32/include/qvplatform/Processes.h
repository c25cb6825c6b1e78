// Test control for process creation: what CreateProcessW was asked, and a switch to fail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform::Processes {

struct Started {
    std::wstring application;            // as passed (empty when none)
    std::wstring commandLine;            // as passed
    std::vector<std::wstring> arguments; // the command line split by the Windows rules
    bool inheritHandles = false;
    uint32_t creationFlags = 0;
    uint32_t startupFlags = 0; // STARTUPINFOW::dwFlags
    uint16_t showWindow = 0;   // STARTUPINFOW::wShowWindow
    bool spawned = false;      // false when the start failed
};

// Every call since the last clear, in call order.
std::vector<Started> started();
void clear();
// While set, every CreateProcessW fails with this error (recorded, nothing spawned);
// 0 ends it.
void failWith(uint32_t error);
// The process table behind OpenProcess and the native process queries: other processes a test
// makes up, and this process (which is there by default with its real parent and image).
struct ProcessEntry {
    uint32_t id = 0;
    uint32_t parent = 0;
    std::wstring imagePath; // the kernel's device form, "\Device\HarddiskVolume3\..."
    bool openable = true;   // false: OpenProcess fails with ERROR_ACCESS_DENIED
};
// Adds or replaces the entry of `entry.id` (this process's own id included).
void addProcess(const ProcessEntry& entry);
void removeProcess(uint32_t id);
// Back to a table that holds only this process as it really is.
void clearProcesses();

// How many Tool Help snapshots of the processes were taken in this process.
size_t snapshotsTaken();

// The Windows rules that turn a command line into arguments.
std::vector<std::wstring> splitCommandLine(const std::wstring& commandLine);
// The arguments joined into a command line that splits back into them: the program's path
// quoted when it holds a blank, every later argument quoted by the rules when it is empty or
// holds a blank or a quote.
std::wstring joinCommandLine(const std::vector<std::wstring>& arguments);
// The variable that hands a started program the raw command line (UTF-8); the program takes it
// only when it splits into the arguments it was given.
inline constexpr const char* kCommandLineVariable = "QV_COMMAND_LINE";

} // namespace QvPlatform::Processes
