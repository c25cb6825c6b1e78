// The job's settings exchanged with the spooled job: the DEVMODE the application printed with,
// read from the job, and the job-time settings document handed to the rendering side in the
// job's parameters text, or in a per-user file named after the job when the job cannot take it.
#pragma once
#include "core/BackingStore.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "properties/Property.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

// The job's DEVMODE, public part and private area (dmSize plus dmDriverExtra bytes); empty when
// the printer has no handle, the job has none, the job cannot be read in three attempts, or the
// DEVMODE reaches past the record the spooler returned.
std::vector<uint8_t> getJobConfigurationFromJob(Printer printer, int32_t jobId);

// Stores the document's parameters text in the job, every other field of the job as read; true
// also for an empty document (nothing to store). False when the job cannot be read or written,
// its size query answering 0 included, so that the caller keeps the document elsewhere.
bool setJobConfigurationToJob(Printer printer, int32_t jobId, SmartPtr<BackingStore> document);

// The parameters text of a settings document: its byte count in decimal, the document, and the
// count again, as UTF-16. The text ends at a NUL byte of the document, if it holds one.
std::wstring jobParametersText(const std::string& document);

// `<userFolder>\VeloraXjob_tmp<jobId>.xml`.
std::wstring jobFallbackFileName(const std::wstring& userFolder, int32_t jobId);

// Writes the document to the job's fallback file, created new and readable and writable by its
// owner only: an existing file or link of that name is never written through. Nothing is written
// for job 0, which names no job. False when nothing was written.
bool writeJobFallbackFile(const std::wstring& userFolder, int32_t jobId, SmartPtr<BackingStore> document);

// One verbose line "%s = %s\n" per top-level setting in name order; secret values masked.
void logJobSettings(Property& settings);

} // namespace Qvist
