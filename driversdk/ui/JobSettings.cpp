#include "JobSettings.h"

#include "core/Exceptions.h"
#include "core/File.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "properties/SecretSettings.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr int kReadAttempts = 3;

// The level-2 record of the job in a zero-filled buffer, or an empty buffer when the size query
// answers 0 or the read fails. `queryError` receives the size query's error.
std::vector<uint8_t> readJobRecord(const Printer& printer, int32_t jobId, DWORD* queryError = nullptr) {
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    DWORD needed = 0;
    const DWORD id = static_cast<DWORD>(jobId);
    const BOOL sized = spooler.GetJobW(printer, id, 2, nullptr, 0, &needed);
    if (queryError)
        *queryError = sized ? ERROR_SUCCESS : GetLastError();
    if (needed == 0 ||
        (queryError && *queryError != ERROR_SUCCESS && *queryError != ERROR_INSUFFICIENT_BUFFER))
        return {};
    std::vector<uint8_t> record(needed < sizeof(JOB_INFO_2W) ? sizeof(JOB_INFO_2W) : needed, 0);
    if (!spooler.GetJobW(printer, id, 2, record.data(), needed, &needed))
        return {};
    return record;
}

// The DEVMODE's bytes when they lie wholly inside the record.
std::vector<uint8_t> devmodeInside(const std::vector<uint8_t>& record, const DEVMODEW* devmode) {
    const auto* begin = record.data();
    const auto* at = reinterpret_cast<const uint8_t*>(devmode);
    if (at < begin || at > begin + record.size())
        return {};
    const size_t offset = static_cast<size_t>(at - begin);
    const size_t left = record.size() - offset;
    if (left < offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD))
        return {};
    WORD size = 0, extra = 0;
    std::memcpy(&size, at + offsetof(DEVMODEW, dmSize), sizeof size);
    std::memcpy(&extra, at + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
    const size_t whole = size_t{size} + extra;
    if (whole > left)
        return {};
    return std::vector<uint8_t>(at, at + whole);
}

} // namespace

std::vector<uint8_t> getJobConfigurationFromJob(Printer printer, int32_t jobId) {
    if (!printer.getHandle())
        return {};
    Services::PerformanceScope scope(Log::getInstance(), "getJobConfigurationFromJob");
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const std::vector<uint8_t> record = readJobRecord(printer, jobId);
        if (!record.empty()) {
            const auto* info = reinterpret_cast<const JOB_INFO_2W*>(record.data());
            if (!info->pDevMode)
                return {};
            return devmodeInside(record, info->pDevMode);
        }
        Sleep(0);
    }
    return {};
}

std::wstring jobParametersText(const std::string& document) {
    const std::string count = std::to_string(document.size());
    std::string whole;
    whole.reserve(document.size() + 2 * count.size());
    whole.append(count).append(document).append(count);
    // A narrow text: it ends at its first NUL byte (a settings document holds none).
    whole.resize(std::min(whole.size(), whole.find('\0')));
    return widen(whole);
}

bool setJobConfigurationToJob(Printer printer, int32_t jobId, SmartPtr<BackingStore> document) {
    const size_t size = document ? document->size() : 0;
    if (size == 0)
        return true;
    DWORD queryError = ERROR_SUCCESS;
    std::vector<uint8_t> record = readJobRecord(printer, jobId, &queryError);
    if (record.empty())
        return false;
    std::string bytes(size, '\0');
    document->seekStart(0);
    bytes.resize(document->read(bytes.data(), size));
    std::wstring parameters = jobParametersText(bytes);
    auto* info = reinterpret_cast<JOB_INFO_2W*>(record.data());
    info->pParameters = parameters.data();
    info->Position = JOB_POSITION_UNSPECIFIED;
    return SpoolSSWrapper::getInstance()->SetJobW(printer, static_cast<DWORD>(jobId), 2, record.data(), 0) !=
           FALSE;
}

std::wstring jobFallbackFileName(const std::wstring& userFolder, int32_t jobId) {
    return userFolder + L"\\VeloraXjob_tmp" + std::to_wstring(jobId) + L".xml";
}

bool writeJobFallbackFile(const std::wstring& userFolder, int32_t jobId, SmartPtr<BackingStore> document) {
    if (jobId == 0 || userFolder.empty() || !document)
        return false;
    const std::wstring path = jobFallbackFileName(userFolder, jobId);
    // The store's writer makes a missing user folder and replaces the file by renaming a new
    // owner-only file over it, so a link put in its place is never written through.
    Services::FileBackingStoreIO io(File(path), false);
    io.setOwnerOnly();
    try {
        io.write(document);
    } catch (const Exception& error) {
        Log::getInstance()->printf(Log::kWarning, "The job's settings file %s could not be written: %s\n",
                                   narrow(path).c_str(), error.msg().c_str());
        return false;
    }
    return true;
}

void logJobSettings(Property& settings) {
    SmartPtr<Log> log = Log::getInstance();
    for (const auto& [name, value] : settings)
        log->printf(Log::kVerbose, "%s = %s\n", name.c_str(),
                    isSecretSetting(name) ? kSecretMask : settingText(value).c_str());
}

} // namespace Qvist
