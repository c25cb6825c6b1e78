#include "core/System.h"

#include "core/TextConv.h"

#include <windows.h>
#include <winsock2.h>

#include <netdb.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>

std::wstring QvGetEnvWiden(const wchar_t* name) {
    DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return std::wstring();
    std::wstring value(needed, L'\0');
    DWORD got = GetEnvironmentVariableW(name, value.data(), needed);
    if (got == 0 || got >= needed)
        return std::wstring(); // changed in between
    value.resize(got);
    return value;
}

std::string QvGetEnvNarrow(const wchar_t* name) {
    return Qvist::narrow(QvGetEnvWiden(name));
}

std::string getTimestamp() {
    FILETIME utc;
    FILETIME local;
    SYSTEMTIME t;
    GetSystemTimePreciseAsFileTime(&utc);
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t))
        GetLocalTime(&t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

std::string getUserName() {
    WCHAR name[MAX_PATH + 1];
    DWORD length = MAX_PATH + 1;
    if (WNetGetUserW(nullptr, name, &length) != NO_ERROR)
        return std::string();
    return Qvist::narrow(std::wstring(name));
}

std::string getLocalHostIP() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return std::string();
    std::string found;
    char host[81] = {};
    if (gethostname(host, 80) == 0) {
        if (const hostent* entry = gethostbyname(host); entry && entry->h_addrtype == AF_INET) {
            for (char** address = entry->h_addr_list; *address; ++address) {
                in_addr a;
                std::memcpy(&a, *address, sizeof a);
                std::string text = inet_ntoa(a);
                if (text != "127.0.0.1") {
                    found = text;
                    break;
                }
            }
        }
    }
    WSACleanup();
    return found;
}

std::string getSubmissionID() {
    // A generator of its own, seeded once from the performance counter and the system's
    // random source: the run time's shared generator is left alone.
    static std::mutex generatorMutex;
    static std::mt19937 generator = [] {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        std::seed_seq seed{counter.u.LowPart, static_cast<uint32_t>(std::random_device{}())};
        return std::mt19937(seed);
    }();
    uint32_t values[10];
    {
        std::lock_guard<std::mutex> lock(generatorMutex);
        for (int i = 0; i < 2; ++i)
            values[i] = generator() & 0xFFFF;
        for (int i = 2; i < 10; ++i)
            values[i] = generator() & 0xFF;
    }
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    char text[80];
    std::snprintf(text, sizeof text, "%X-%X-%X-%X%X-%X%X%X%X%X%X", now, values[0], values[1], values[2],
                  values[3], values[4], values[5], values[6], values[7], values[8], values[9]);
    return text;
}
