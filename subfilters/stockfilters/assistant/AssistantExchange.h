// One exchange with an assistant program of the driver: the request record travels in a named
// shared-memory section, the program is started from the install folder with the verb, the
// section's name and the temporary folder, waited for within a bound, and the result file it
// leaves in the temporary folder (the section's name and ".tmp") is read and deleted. The
// section's name is drawn fresh for every request ("<prefix><number>" from the process id, a
// counter and a random part; a name already taken is drawn again), so requests of threads and
// processes running at once never share a section or a result file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::Stock {

// One start of a program of the driver from its install folder.
struct AssistantRun {
    std::wstring folder;                 // the install folder: non-empty and absolute
    std::wstring program;                // the program's file name in that folder
    std::vector<std::wstring> arguments; // each quoted by the Windows rules
    uint32_t waitMilliseconds = 60000;   // passed through scaledTimeout
    bool hidden = true;                  // asks for no window
    std::wstring workingFolder;          // the program's; empty: the caller's
    std::wstring lineEnd;                // appended to the command line as it stands
};

// Starts the program by its full path, also given as the application name, and waits for it
// within the bound; an assistant still running then is ended. False, with the reason, when the
// folder is not usable, the program did not start or did not end in time. Never throws.
bool runAssistant(const AssistantRun& run, std::string& failure);

// The whole file when it is at most `limit` bytes; false, with the reason, otherwise.
bool readWholeFile(const std::wstring& path, size_t limit, std::string& bytes, std::string& failure);

// A number for a name no other request of any thread or process is drawing at the same time:
// the process id, a counter and a random part.
uint64_t freshNumber();

// A path that starts at a drive's root ("C:\") or a server ("\\server").
bool isAbsolutePath(const std::wstring& path);

struct AssistantRequest {
    std::string sectionPrefix;         // "WMMEM"
    std::string record;                // the section's bytes; its size is the section's
    std::wstring folder;               // the install folder: non-empty and absolute
    std::wstring program;              // the program's file name in that folder
    std::wstring verb;                 // the first argument
    uint32_t waitMilliseconds = 60000; // passed through scaledTimeout
    size_t resultLimit = 0;            // the largest result file read
};

struct AssistantReply {
    bool delivered = false; // the result file was there and read
    std::string result;     // its bytes
    std::string failure;    // why not, for the log
    std::wstring section;   // the section's name
};

// Never throws; every failure is a reply that was not delivered. The program is started only
// by its full path, also given as the application name, and every argument is quoted by the
// Windows rules. An assistant still running at the bound is ended.
AssistantReply exchangeWithAssistant(const AssistantRequest& request);

// A text cut to at most `limit` bytes at a UTF-8 code-point boundary.
std::string cutUtf8(const std::string& text, size_t limit);

} // namespace Qvist::Stock
