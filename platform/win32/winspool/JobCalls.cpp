// Entry points for documents and jobs. A job's WritePrinter data is appended to its own file.
#include "ModuleSupport.h"
#include "SpoolText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

using namespace QvSpool;

namespace {

std::wstring machineName() {
    char host[256] = {};
    // One byte less than the array is offered, so the last zero from the initialiser survives and
    // a cut-off name is still terminated.
    if (::gethostname(host, sizeof host - 1) != 0)
        return L"";
    return L"\\\\" + fromUtf8(host);
}

// Converts seconds since 1970 to UTC, not to local time.
SYSTEMTIME systemTime(uint64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    SYSTEMTIME st{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024 and month 1.
    // Weekdays start with Sunday as 0 in both structures and need no shift.
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    return st;
}

// A copy of a job with its place in its printer's queue, counted from 1. The place is worked out
// on each read and not stored in the job.
struct JobView {
    Job job;
    DWORD position;
};

// The fields both job levels carry.
template <class Info> void fillJobCommon(Info& i, Packer& p, const JobView& v) {
    const Job& j = v.job;
    i.JobId = j.id;
    i.pPrinterName = p.str(j.printer);
    i.pMachineName = p.str(j.machine);
    i.pUserName = p.str(j.user);
    i.pDocument = p.str(j.document);
    i.pDatatype = p.str(j.datatype);
    i.pStatus = nullptr;
    i.Status = j.status;
    i.Position = v.position;
    i.TotalPages = j.pages;
    // The printed count has no steps in between: it is 0 until the job is complete and then equals
    // the total.
    i.PagesPrinted = (j.status & JOB_STATUS_COMPLETE) ? j.pages : 0;
    i.Submitted = systemTime(j.submitted);
}

void fillJob(JOB_INFO_1W& i, Packer& p, const JobView& v) {
    fillJobCommon(i, p, v);
    i.Priority = 1;
}

void fillJob2(JOB_INFO_2W& i, Packer& p, const JobView& v) {
    const Job& j = v.job;
    fillJobCommon(i, p, v);
    i.pNotifyName = p.str(j.user);
    i.pPrintProcessor = p.str(L"winprint");
    i.pParameters = p.str(j.parameters);
    i.pDriverName = p.str(L"");
    i.pDevMode = packDevmode(p, j.devmode);
    i.pSecurityDescriptor = nullptr;
    i.Priority = j.priority;
    struct stat data {};
    // The size is read from the data file at the time of the call, so it grows as WritePrinter
    // appends. A missing file counts as 0.
    i.Size = ::stat(j.dataFile.c_str(), &data) == 0 ? static_cast<DWORD>(data.st_size) : 0;
}

// Positions count this printer's jobs only: if the stored jobs belong to A, B, A, then A's get
// positions 1 and 2. The caller must pass an empty vector, since the numbering starts from its
// size.
DWORD jobsOf(const std::wstring& printer, std::vector<JobView>& out) {
    return readWorld([&](const World& w) {
        for (auto& j : w.jobs) {
            if (equalNoCase(j.printer, printer))
                out.push_back({j, static_cast<DWORD>(out.size() + 1)});
        }
    });
}

// Runs `fn` on the handle's open document under the handle's lock; error 3003 without one.
template <class F> BOOL onDocument(CallScope& call, HANDLE h, F fn) {
    // The shared pointer keeps the Handle, and the mutex locked below, alive even if another
    // thread unregisters it during the call.
    HandlePtr handle = openHandleForCall(h, call);
    if (!handle)
        return FALSE;
    std::lock_guard<std::mutex> guard(handle->lock);
    if (!handle->job)
        return failWith(call, ERROR_SPL_NO_STARTDOC);
    // `fn` returns 0 or an error code and must not take the handle's lock again, as it is already
    // held and not recursive.
    DWORD error = fn(*handle);
    return error ? failWith(call, error) : call.result(TRUE);
}

} // namespace

extern "C" DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
    CallScope call("StartDocPrinterW", recordNameOf(hPrinter), hPrinter);
    // This entry point returns a job number instead of a BOOL, so failWith does not fit; a failure
    // is recorded as 0.
    auto fail = [&](DWORD error) -> DWORD {
        SetLastError(error);
        return call.result<DWORD>(0);
    };
    HandlePtr handle = openHandle(hPrinter, call);
    if (!handle)
        return 0;
    if (auto e = call.injected())
        return fail(*e);
    // Levels 2 and 3 begin with the same three texts as level 1.
    if (Level < 1 || Level > 3)
        return fail(ERROR_INVALID_LEVEL);
    const auto* doc = reinterpret_cast<const DOC_INFO_1W*>(pDocInfo);
    if (!doc)
        return fail(ERROR_INVALID_PARAMETER);
    // Either right is enough to print.
    if (!(handle->access & (PRINTER_ACCESS_USE | PRINTER_ACCESS_ADMINISTER)))
        return fail(ERROR_ACCESS_DENIED);
    // Held to the end of the call, so that two threads cannot both find the handle without a job
    // and each start one.
    std::lock_guard<std::mutex> guard(handle->lock);
    if (handle->job)
        return fail(ERROR_INVALID_PRINTER_STATE);
    Job job;
    job.printer = handle->printer;
    job.document = text(doc->pDocName);
    job.outputFile = text(doc->pOutputFile);
    // Only a null pointer means RAW here; an empty datatype is stored as given.
    job.datatype = doc->pDatatype ? std::wstring(doc->pDatatype) : L"RAW";
    job.user = QvPlatform::Spooler::currentUser();
    job.machine = machineName();
    job.status = JOB_STATUS_SPOOLING;
    job.submitted = static_cast<uint64_t>(std::time(nullptr));
    const DWORD stateError = writeWorld([&](World& w) {
        // The job prints with the handle's DEVMODE, else with the user's or the printer's default.
        job.devmode = handle->devmode;
        // The handle's own DEVMODE wins. Without one, the user's DEVMODE for this printer is
        // taken, and failing that the printer's global one, which may itself be absent.
        if (const PrinterRec* p = w.findPrinter(handle->printer); p && !job.devmode) {
            const Bytes* mine = p->userDevmode(job.user);
            job.devmode = mine ? std::optional<Bytes>(*mine) : p->globalDevmode;
        }
        // The number is taken inside the write because the data file's path is built from it, and
        // because the counter and the job list then change together.
        job.id = w.nextJob++;
        job.dataFile = jobDataPath(job.id);
        ::mkdir((stateFolder() + "/jobs").c_str(), 0700);
        // O_TRUNC drops data left under the same number. A failed open does not stop the job,
        // since WritePrinter opens the file with O_CREAT again.
        int fd = ::open(job.dataFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        w.jobs.push_back(job);
    });
    if (stateError) {
        // `job` is captured by reference, so the path set in the callback is visible here. It is
        // still empty if the callback never got that far, and then there is no file to remove.
        if (!job.dataFile.empty())
            ::unlink(job.dataFile.c_str()); // the job was never recorded
        return fail(stateError);
    }
    // Set only once the job is recorded. This number is what lets onDocument accept the following
    // page and write calls, and what makes a second StartDocPrinterW fail.
    handle->job = job.id;
    handle->page = false;
    return call.result<DWORD>(job.id);
}

extern "C" BOOL WINAPI StartPagePrinter(HANDLE hPrinter) {
    CallScope call("StartPagePrinter", recordNameOf(hPrinter), hPrinter);
    return onDocument(call, hPrinter, [](Handle& h) -> DWORD {
        h.page = true;
        return writeWorld([&](World& w) {
            // The job may have been deleted through SetJobW while its document is open. No page is
            // counted then, and the call still succeeds.
            if (Job* j = w.findJob(h.job))
                ++j->pages;
        });
    });
}

extern "C" BOOL WINAPI EndPagePrinter(HANDLE hPrinter) {
    CallScope call("EndPagePrinter", recordNameOf(hPrinter), hPrinter);
    return onDocument(call, hPrinter, [](Handle& h) -> DWORD {
        h.page = false;
        return 0;
    });
}

extern "C" BOOL WINAPI EndDocPrinter(HANDLE hPrinter) {
    CallScope call("EndDocPrinter", recordNameOf(hPrinter), hPrinter);
    // onDocument already holds the handle's lock, which finishDocument requires of its caller.
    return onDocument(call, hPrinter, [](Handle& h) -> DWORD { return finishDocument(h); });
}

extern "C" BOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
    CallScope call("WritePrinter", recordNameOf(hPrinter), hPrinter);
    call.noteBytes(cbBuf);
    // Cleared before any check, so a call that fails early reports 0 bytes written.
    if (pcWritten)
        *pcWritten = 0;
    // A null buffer is accepted when there are no bytes to write.
    if (!pcWritten || (!pBuf && cbBuf))
        return failWith(call, ERROR_INVALID_PARAMETER);
    return onDocument(call, hPrinter, [&](Handle& h) -> DWORD {
        // A spooler set to take part of each buffer reports that part written and succeeds.
        DWORD limit = writeLimit(h.printer);
        // A limit of 0 means none. With 250 bytes offered, a limit of 100 writes 100 and a limit
        // of 500 writes all 250.
        DWORD wanted = limit && limit < cbBuf ? limit : cbBuf;
        // The file is opened anew for each call, and O_APPEND puts the data after that of earlier
        // calls.
        int fd = ::open(jobDataPath(h.job).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return ERROR_CAN_NOT_COMPLETE;
        const auto* at = static_cast<const uint8_t*>(pBuf);
        DWORD done = 0;
        while (done < wanted) {
            // write may take fewer bytes than asked, so the loop continues from where it stopped.
            // On an error the bytes already written are still reported, although the call fails.
            ssize_t n = ::write(fd, at + done, wanted - done);
            if (n <= 0)
                break;
            done += static_cast<DWORD>(n);
        }
        ::close(fd);
        *pcWritten = done;
        return done == wanted ? 0 : ERROR_CAN_NOT_COMPLETE;
    });
}

extern "C" BOOL WINAPI EnumJobsW(HANDLE hPrinter, DWORD FirstJob, DWORD NoJobs, DWORD Level, LPBYTE pJob,
                                 DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned) {
    CallScope call("EnumJobsW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    if (Level != 1)
        return failWith(call, ERROR_INVALID_LEVEL);
    std::vector<JobView> all, some;
    if (DWORD error = jobsOf(handle->printer, all))
        return failWith(call, error);
    // FirstJob is an index from 0. Of five jobs, FirstJob 3 and NoJobs 10 give the last two, which
    // keep positions 4 and 5 because they were numbered before this cut. A start past the end
    // gives an empty list, not an error.
    for (size_t i = FirstJob; i < all.size() && some.size() < NoJobs; ++i)
        some.push_back(all[i]);
    return call.result(packList<JOB_INFO_1W>(some, fillJob, pJob, cbBuf, pcbNeeded, pcReturned));
}

extern "C" BOOL WINAPI GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                               LPDWORD pcbNeeded) {
    CallScope call("GetJobW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    if (Level != 1 && Level != 2)
        return failWith(call, ERROR_INVALID_LEVEL);
    std::vector<JobView> all;
    if (DWORD error = jobsOf(handle->printer, all))
        return failWith(call, error);
    // The list holds only this printer's jobs, so the number of another printer's job fails like
    // an unknown one.
    for (auto& v : all) {
        if (v.job.id != JobId)
            continue;
        if (Level == 2)
            return call.result(packOne<JOB_INFO_2W>(v, fillJob2, pJob, cbBuf, pcbNeeded));
        return call.result(packOne<JOB_INFO_1W>(v, fillJob, pJob, cbBuf, pcbNeeded));
    }
    return failWith(call, ERROR_INVALID_PARAMETER);
}

extern "C" BOOL WINAPI SetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD Command) {
    CallScope call("SetJobW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    // Level 0 carries no record and only runs the command, so pJob may be null there.
    if (Level > 2 || (Level != 0 && !pJob))
        return failWith(call, Level > 2 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
    // Stands for "no such job" until the search below succeeds.
    DWORD error = ERROR_INVALID_PARAMETER;
    bool removeData = false;
    const DWORD stateError = writeWorld([&](World& w) {
        // The number alone is not enough: the job must also belong to the handle's printer.
        auto it = std::find_if(w.jobs.begin(), w.jobs.end(), [&](const Job& j) {
            return j.id == JobId && equalNoCase(j.printer, handle->printer);
        });
        if (it == w.jobs.end())
            return;
        error = 0;
        if (Level == 1) {
            const auto* info = reinterpret_cast<const JOB_INFO_1W*>(pJob);
            if (info->pDocument)
                it->document = info->pDocument;
        } else if (Level == 2) {
            // The texts a job's owner may change; the position 0 leaves the job where it is.
            const auto* info = reinterpret_cast<const JOB_INFO_2W*>(pJob);
            if (info->pDocument)
                it->document = info->pDocument;
            it->parameters = text(info->pParameters);
            // A priority of 0 leaves the stored one unchanged.
            if (info->Priority)
                it->priority = info->Priority;
        }
        switch (Command) {
        case 0:
        case JOB_CONTROL_RESTART:
            break;
        case JOB_CONTROL_PAUSE:
            it->status |= JOB_STATUS_PAUSED;
            break;
        case JOB_CONTROL_RESUME:
            it->status &= ~JOB_STATUS_PAUSED;
            break;
        case JOB_CONTROL_CANCEL:
        case JOB_CONTROL_DELETE:
            // `it` is invalid after this, so nothing below the switch may use it.
            w.jobs.erase(it);
            removeData = true;
            break;
        default:
            error = ERROR_INVALID_PARAMETER;
        }
    });
    if (stateError)
        return failWith(call, stateError);
    // The file goes only after the state without the job was written. Removing it earlier would,
    // if that write failed, leave a recorded job without its data.
    if (removeData)
        ::unlink(jobDataPath(JobId).c_str());
    return error ? failWith(call, error) : call.result(TRUE);
}
