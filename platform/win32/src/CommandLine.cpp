// The command line of this process and its splitting into arguments. A program started through
// CreateProcessW finds the raw line its starter gave in the environment; it takes that line only
// when it splits into the arguments it was really given, so a stale value inherited through
// another kind of start is never taken. Otherwise its own arguments are joined by the rules.
#include "Utf.h"

#include "aclapi.h"
#include "libloaderapi.h"
#include "processenv.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/CommandLineQuoting.h"
#include "qvplatform/Processes.h"
#include "shellapi.h"
#include "winbase.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The arguments the process was given, from the kernel's copy.
std::vector<std::wstring> ownArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::wstring> arguments;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        arguments.push_back(QvWin32::fromUtf8(bytes.substr(at, stop - at)));
        at = stop + 1;
    }
    return arguments;
}

std::wstring startedLine() {
    const std::vector<std::wstring> arguments = ownArguments();
    if (const char* raw = std::getenv(QvPlatform::Processes::kCommandLineVariable)) {
        std::wstring line = QvWin32::fromUtf8(raw);
        if (QvPlatform::Processes::splitCommandLine(line) == arguments)
            return line;
    }
    return QvPlatform::Processes::joinCommandLine(arguments);
}

} // namespace

namespace QvPlatform::Processes {

std::wstring quoteCommandLineArgument(const std::wstring& text) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows: then each is doubled and the quote
        // escaped.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

std::wstring quoteArgument(const std::wstring& text) {
    return quoteCommandLineArgument(text);
}

const char* argumentFault(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c == L'"')
            return "holds a double quote";
        if (c < 0x20 || c == 0x7f)
            return "holds a control character";
    }
    return nullptr;
}

std::wstring joinCommandLine(const std::vector<std::wstring>& arguments) {
    std::wstring line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& a = arguments[i];
        if (i > 0)
            line += L' ';
        const bool plain = !a.empty() && a.find_first_of(i == 0 ? L" \t" : L" \t\"") == std::wstring::npos;
        if (plain)
            line += a;
        else if (i == 0) // the program's path takes no escapes
            line += L'"' + a + L'"';
        else
            line += quoteCommandLineArgument(a);
    }
    return line;
}

} // namespace QvPlatform::Processes

extern "C" LPWSTR GetCommandLineW(void) {
    static QvPlatform::Immortal<std::wstring> line(startedLine());
    return line.get().data();
}

extern "C" LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count) {
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::wstring> arguments;
    if (commandLine && *commandLine) {
        arguments = QvPlatform::Processes::splitCommandLine(commandLine);
    } else {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        arguments.emplace_back(path);
    }
    size_t units = 0;
    for (const std::wstring& a : arguments)
        units += a.size() + 1;
    const size_t table = (arguments.size() + 1) * sizeof(LPWSTR);
    auto* block = static_cast<unsigned char*>(LocalAlloc(LMEM_FIXED, table + units * sizeof(wchar_t)));
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* pointers = reinterpret_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<wchar_t*>(block + table);
    for (size_t i = 0; i < arguments.size(); ++i) {
        pointers[i] = text;
        std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(wchar_t));
        text += arguments[i].size() + 1;
    }
    pointers[arguments.size()] = nullptr;
    *count = static_cast<int>(arguments.size());
    return pointers;
}
