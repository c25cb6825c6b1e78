// Entry points for printers, servers, drivers and ports.
#include "ModuleSupport.h"
#include "SpoolText.h"

#include <algorithm>

using namespace QvSpool;

namespace {

// Answers the printer, server, driver, port and execution-data calls from a shared world of
// records reached through readWorld and writeWorld. The handle calls look up a Handle made by
// OpenPrinterW or AddPrinterW, which carries the printer's full name and the granted access from
// one call to the next. Query calls copy the wanted records inside the readWorld callback and pack
// them into the caller's buffer after it returns. Changing calls check the whole request inside
// the writeWorld callback before they touch a record, because writeWorld saves whatever the
// callback leaves behind. ClosePrinter ends the handle, finishing an open document first.
bool startsWithNoCase(const std::wstring& s, const std::wstring& prefix) {
    return s.size() >= prefix.size() && equalNoCase(s.substr(0, prefix.size()), prefix);
}

// A name given to OpenPrinterW: "", "\\server", "[\\server\]printer", "[\\server\],XcvMonitor m",
// "[\\server\],XcvPort p".
struct NameParts {
    // Decides which of the names below are filled in: a Printer sets printer, the two Xcv kinds
    // set target, and a Server sets neither.
    HandleKind kind = HandleKind::Printer;
    // The server keeps its two leading backslashes and is empty for the local machine. The printer
    // is the full name, server included, as World::findPrinter compares it.
    std::wstring printer, server, target;
};

// Cuts off the server first, then tells the kind from what is left. "\\srv\Laser" gives server
// "\\srv" and printer "\\srv\Laser"; "\\srv\,XcvMonitor Local Port" gives server "\\srv" and
// target "Local Port". Nothing is looked up here, so the caller must still check that the named
// things exist.
NameParts parseName(const std::wstring& name) {
    NameParts h;
    std::wstring rest = name;
    if (name.size() >= 2 && name[0] == L'\\' && name[1] == L'\\') {
        // The search starts at index 2 to pass over the leading backslashes. Without a further
        // one, cut is npos and the substr below takes the whole name as the server.
        size_t cut = name.find(L'\\', 2);
        h.server = name.substr(0, cut);
        rest = cut == std::wstring::npos ? L"" : name.substr(cut + 1);
    }
    // The trailing space belongs to the prefix, so the target starts right at the monitor's or
    // port's name.
    static const std::wstring monitor = L",XcvMonitor ", port = L",XcvPort ";
    // Reached for "", "\\srv" and "\\srv\" alike; the empty name stands for the local server.
    if (rest.empty()) {
        h.kind = HandleKind::Server;
    } else if (startsWithNoCase(rest, monitor)) {
        h.kind = HandleKind::XcvMonitor;
        h.target = rest.substr(monitor.size());
    } else if (startsWithNoCase(rest, port)) {
        h.kind = HandleKind::XcvPort;
        h.target = rest.substr(port.size());
    } else {
        h.kind = HandleKind::Printer;
        // Joins the server and the rest again, so a local printer's name stays bare and a remote
        // one gets the form PrinterRec::fullName gives.
        h.printer = fullPrinterName(h.server, rest);
    }
    return h;
}

// A server without a record of its own gets full rights. That can happen for a server known only
// from a printer's record, which World::knownServer accepts too. The local server has the empty
// name.
uint32_t serverRights(const World& w, const std::wstring& server) {
    for (auto& s : w.servers) {
        if (equalNoCase(s.name, server))
            return s.access;
    }
    return SERVER_ALL_ACCESS;
}

// A printer as one GetPrinterW or EnumPrintersW answer shows it.
struct PrinterView {
    // A copy, not a reference: the view is packed after readWorld has released its locks, when the
    // record in the world may already have changed.
    PrinterRec rec;
    std::optional<Bytes> devmode; // of the level asked for
    // Jobs still counted as waiting, without the completed ones.
    DWORD jobs = 0;
};

// Takes a snapshot of one printer while the caller is inside readWorld. Only levels 2, 8 and 9 get
// a DEVMODE; for the others it stays empty.
PrinterView viewOf(const World& w, const PrinterRec& p, DWORD level) {
    PrinterView v{p, std::nullopt, 0};
    const std::wstring user = QvPlatform::Spooler::currentUser();
    const Bytes* mine = p.userDevmode(user);
    // Level 9 is the user's own DEVMODE and does not fall back to the global one, level 8 is the
    // global one alone, and level 2 prefers the user's and falls back to the global one.
    if (level == 9 && mine)
        v.devmode = *mine;
    else if (level == 8)
        v.devmode = p.globalDevmode;
    else if (level == 2)
        v.devmode = mine ? std::optional<Bytes>(*mine) : p.globalDevmode;
    const std::wstring name = p.fullName();
    // Jobs name their printer by its full name, so the count compares that. A job that
    // finishDocument has marked complete stays in the list but is not counted.
    v.jobs = static_cast<DWORD>(std::count_if(w.jobs.begin(), w.jobs.end(), [&](const Job& j) {
        return equalNoCase(j.printer, name) && !(j.status & JOB_STATUS_COMPLETE);
    }));
    return v;
}

void fill1(PRINTER_INFO_1W& i, Packer& p, const PrinterView& v) {
    i.Flags = 0x00800000; // PRINTER_ENUM_ICON8: a printer
    // Name, driver and location joined by commas, such as "Laser,DriverA,Room 2". An empty driver
    // or location still leaves its comma.
    i.pDescription = p.str(v.rec.fullName() + L"," + v.rec.setup.driver + L"," + v.rec.setup.location);
    i.pName = p.str(v.rec.fullName());
    i.pComment = p.str(v.rec.setup.comment);
}

void fill2(PRINTER_INFO_2W& i, Packer& p, const PrinterView& v) {
    const PrinterSetup& s = v.rec.setup;
    i.pServerName = p.str(s.server, true);
    i.pPrinterName = p.str(v.rec.fullName());
    i.pShareName = p.str(s.shareName);
    i.pPortName = p.str(s.port);
    i.pDriverName = p.str(s.driver);
    i.pComment = p.str(s.comment);
    i.pLocation = p.str(s.location);
    // The DEVMODE was already chosen by viewOf for level 2, so this level must not be packed from
    // views made for another one.
    i.pDevMode = packDevmode(p, v.devmode);
    i.pSepFile = p.str(L"");
    i.pPrintProcessor = p.str(s.printProcessor);
    i.pDatatype = p.str(s.datatype);
    i.pParameters = p.str(L"");
    i.Attributes = s.attributes;
    i.Priority = s.priority;
    i.DefaultPriority = s.defaultPriority;
    i.Status = v.rec.status;
    i.cJobs = v.jobs;
}

void fill4(PRINTER_INFO_4W& i, Packer& p, const PrinterView& v) {
    i.pPrinterName = p.str(v.rec.fullName());
    i.pServerName = p.str(v.rec.setup.server, true);
    i.Attributes = v.rec.setup.attributes;
}

void fill5(PRINTER_INFO_5W& i, Packer& p, const PrinterView& v) {
    i.pPrinterName = p.str(v.rec.fullName());
    i.pPortName = p.str(v.rec.setup.port);
    i.Attributes = v.rec.setup.attributes;
    // Both timeouts are fixed answers; the printer's record holds no such values.
    i.DeviceNotSelectedTimeout = 15000;
    i.TransmissionRetryTimeout = 45000;
}

// Serves levels 8 and 9, whose structures both have pDevMode. Whether it is the global or the
// user's DEVMODE was settled in viewOf.
template <class S> void fillDevmodeLevel(S& i, Packer& p, const PrinterView& v) {
    i.pDevMode = packDevmode(p, v.devmode);
}

// Packs printers at one level; levels without a layout fail with ERROR_INVALID_LEVEL.
BOOL packPrinters(const std::vector<PrinterView>& views, DWORD level, bool single, LPBYTE buf, DWORD cb,
                  LPDWORD needed, LPDWORD count) {
    switch (level) {
    case 1:
        return packList<PRINTER_INFO_1W>(views, fill1, buf, cb, needed, count);
    case 2:
        return packList<PRINTER_INFO_2W>(views, fill2, buf, cb, needed, count);
    case 4:
        return packList<PRINTER_INFO_4W>(views, fill4, buf, cb, needed, count);
    case 5:
        return packList<PRINTER_INFO_5W>(views, fill5, buf, cb, needed, count);
    case 8:
        // Levels 8 and 9 are answered for one printer only, as GetPrinterW asks. EnumPrintersW
        // passes false and leaves the switch for ERROR_INVALID_LEVEL.
        if (single)
            return packList<PRINTER_INFO_8W>(views, fillDevmodeLevel<PRINTER_INFO_8W>, buf, cb, needed,
                                             count);
        break;
    case 9:
        if (single)
            return packList<PRINTER_INFO_9W>(views, fillDevmodeLevel<PRINTER_INFO_9W>, buf, cb, needed,
                                             count);
        break;
    }
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
}

// One filler for three structures that grow with the level. The members of DRIVER_INFO_2W are set
// for all; the rest is compiled in only where the structure has it.
template <class S> void fillDriver(S& d, Packer& p, const DriverSetup& s) {
    d.cVersion = s.cVersion;
    d.pName = p.str(s.name);
    d.pEnvironment = p.str(s.environment);
    d.pDriverPath = p.str(s.driverPath);
    d.pDataFile = p.str(s.dataFile);
    d.pConfigFile = p.str(s.configFile);
    // True for levels 3 and 6. The test has to be constexpr, since the branch would not compile
    // for DRIVER_INFO_2W, which lacks these members.
    if constexpr (requires { d.pHelpFile; }) {
        d.pHelpFile = p.str(s.helpFile);
        d.pDependentFiles = p.multi(s.dependentFiles);
        d.pMonitorName = p.str(s.monitorName);
        d.pDefaultDataType = p.str(s.defaultDataType);
    }
    // True for level 6 only.
    if constexpr (requires { d.dwlDriverVersion; }) {
        // DriverSetup is not asked for earlier names, so the list is always empty.
        d.pszzPreviousNames = p.multi({});
        // Splits the 64-bit date into the two halves of a FILETIME: 0x0000000200000001 gives low 1
        // and high 2.
        d.ftDriverDate.dwLowDateTime = static_cast<DWORD>(s.driverDate);
        d.ftDriverDate.dwHighDateTime = static_cast<DWORD>(s.driverDate >> 32);
        d.dwlDriverVersion = s.driverVersion;
        d.pszMfgName = p.str(s.mfgName);
        d.pszOEMUrl = p.str(s.oemUrl);
        d.pszHardwareID = p.str(s.hardwareId);
        d.pszProvider = p.str(s.provider);
    }
}

BOOL packDrivers(const std::vector<DriverSetup>& drivers, DWORD level, LPBYTE buf, DWORD cb, LPDWORD needed,
                 LPDWORD count) {
    switch (level) {
    case 2:
        return packList<DRIVER_INFO_2W>(drivers, fillDriver<DRIVER_INFO_2W>, buf, cb, needed, count);
    case 3:
        return packList<DRIVER_INFO_3W>(drivers, fillDriver<DRIVER_INFO_3W>, buf, cb, needed, count);
    case 6:
        return packList<DRIVER_INFO_6W>(drivers, fillDriver<DRIVER_INFO_6W>, buf, cb, needed, count);
    }
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
}

} // namespace

// Opens a printer, a server or an Xcv monitor or port, depending on the name. The handle is
// registered only after the name has been found and the rights granted, so no failure leaves one
// behind.
extern "C" BOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault) {
    const std::wstring name = text(pPrinterName);
    CallScope call("OpenPrinterW", name, nullptr);
    if (!phPrinter)
        return failWith(call, ERROR_INVALID_PARAMETER);
    *phPrinter = nullptr;
    if (auto e = call.injected())
        return failWith(call, *e);
    auto handle = std::make_shared<Handle>();
    NameParts parsed = parseName(name);
    handle->kind = parsed.kind;
    handle->printer = parsed.printer;
    handle->server = parsed.server;
    handle->target = parsed.target;
    // Anything but a printer has its access request read as one for a server.
    const uint32_t desired =
        desiredRights(pDefault ? pDefault->DesiredAccess : 0, parsed.kind != HandleKind::Printer);
    DWORD error = 0;
    const DWORD stateError = readWorld([&](const World& cw) {
        // The World's find functions are not const, hence the cast. The callback must still only
        // read: readWorld hands out the process's cached copy, and a change made here would stay
        // in it.
        World& w = const_cast<World&>(cw);
        // Server rights also decide for Xcv monitors and ports; only a printer that is found
        // replaces them with its own.
        uint32_t granted = serverRights(w, handle->server);
        switch (handle->kind) {
        case HandleKind::Printer:
            if (PrinterRec* p = w.findPrinter(handle->printer)) {
                granted = p->setup.access;
                // Takes over the spelling of the record, as the lookup ignored case.
                handle->printer = p->fullName();
            } else {
                error = ERROR_INVALID_PRINTER_NAME;
            }
            break;
        case HandleKind::Server:
            // The local server, with its empty name, needs no lookup.
            if (!handle->server.empty() && !w.knownServer(handle->server))
                error = ERROR_INVALID_PRINTER_NAME;
            break;
        case HandleKind::XcvMonitor:
            if (!w.hasMonitor(handle->target))
                error = ERROR_INVALID_PRINTER_NAME;
            break;
        case HandleKind::XcvPort:
            if (!w.findPort(handle->target))
                error = ERROR_INVALID_PRINTER_NAME;
            break;
        }
        // Every wanted bit must be granted. Wanted 0x0C with 0x04 granted leaves 0x08, so the open
        // is refused. A name that was not found keeps its own error.
        if (!error && (desired & ~granted) != 0)
            error = ERROR_ACCESS_DENIED;
    });
    // stateError means the state could not be read, in which case the callback did not run; error
    // is the callback's verdict on the request.
    if (stateError)
        return failWith(call, stateError);
    if (error)
        return failWith(call, error);
    // Keeps the wanted rights, not all that were granted, so a handle opened for less cannot do
    // more later.
    handle->access = desired;
    if (pDefault && pDefault->pDevMode)
        handle->devmode = devmodeBytes(pDefault->pDevMode);
    *phPrinter = registerHandle(handle);
    return call.result(TRUE);
}

// Ends the document the handle has open, if there is one, and marks its job done. Calling it again
// is harmless, because the first call clears handle.job.
DWORD QvSpool::finishDocument(Handle& handle) {
    if (!handle.job)
        return ERROR_SUCCESS;
    const uint32_t id = handle.job;
    // Cleared before the write, so the handle has no open document afterwards even when the write
    // fails.
    handle.job = 0;
    handle.page = false;
    const DWORD error = writeWorld([&](World& w) {
        // A job that is gone by now is no error. The record stays in the list with its completed
        // status.
        if (Job* j = w.findJob(id))
            j->status = (j->status & ~JOB_STATUS_SPOOLING) | JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE;
    });
    // A job whose end cannot be recorded would stay listed as spooling with what it had written.
    if (error)
        abandonJob(id);
    return error;
}

// Takes the handle out of the registry and finishes its document. An injected failure returns
// before that and leaves the handle open.
extern "C" BOOL WINAPI ClosePrinter(HANDLE hPrinter) {
    CallScope call("ClosePrinter", recordNameOf(hPrinter), hPrinter);
    if (auto e = call.injected())
        return failWith(call, *e);
    HandlePtr handle = unregisterHandle(hPrinter);
    if (!handle)
        return failWith(call, ERROR_INVALID_HANDLE);
    // finishDocument changes the handle's job and page, so it runs under the handle's lock. The
    // guard is declared after the handle and therefore lets go of the mutex before the handle can
    // be destroyed.
    std::lock_guard<std::mutex> guard(handle->lock);
    // The handle is closed also when the job's end cannot be recorded.
    if (DWORD error = finishDocument(*handle))
        return failWith(call, error);
    return call.result(TRUE);
}

extern "C" HANDLE WINAPI AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter) {
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(pPrinter);
    const std::wstring server = text(pName);
    const std::wstring name = info ? text(info->pPrinterName) : L"";
    CallScope call("AddPrinterW", name, nullptr);
    // The call returns a HANDLE, so failures set the error here and return null.
    auto fail = [&](DWORD error) -> HANDLE {
        SetLastError(error);
        return call.result<HANDLE>(nullptr);
    };
    if (auto e = call.injected())
        return fail(*e);
    if (Level != 2)
        return fail(ERROR_INVALID_LEVEL);
    if (!info || name.empty())
        return fail(ERROR_INVALID_PARAMETER);
    DWORD error = 0;
    auto handle = std::make_shared<Handle>();
    const DWORD stateError = writeWorld([&](World& w) {
        // The record is built in full first and joins the world only after the checks below.
        PrinterRec rec;
        rec.setup.name = name;
        rec.setup.server = server;
        rec.setup.port = text(info->pPortName);
        rec.setup.driver = text(info->pDriverName);
        rec.setup.shareName = text(info->pShareName);
        rec.setup.comment = text(info->pComment);
        rec.setup.location = text(info->pLocation);
        // A null processor or data type keeps the default of PrinterSetup, while an empty string
        // replaces it.
        if (info->pPrintProcessor)
            rec.setup.printProcessor = info->pPrintProcessor;
        if (info->pDatatype)
            rec.setup.datatype = info->pDatatype;
        // Zero attributes mean a plain local printer.
        rec.setup.attributes = info->Attributes ? info->Attributes : PRINTER_ATTRIBUTE_LOCAL;
        rec.setup.priority = info->Priority;
        rec.setup.defaultPriority = info->DefaultPriority;
        rec.globalDevmode = devmodeBytes(info->pDevMode);
        rec.makeKey(L"PrinterDriverData");
        // The first failing check decides the error. Rights come first, so a caller without them
        // does not learn whether the printer, driver or port exists.
        if (!(serverRights(w, server) & SERVER_ACCESS_ADMINISTER))
            error = ERROR_ACCESS_DENIED;
        else if (w.findPrinter(rec.fullName()))
            error = ERROR_PRINTER_ALREADY_EXISTS;
        else if (!w.findDriver(rec.setup.driver))
            error = ERROR_UNKNOWN_PRINTER_DRIVER;
        else if (!w.findPort(rec.setup.port))
            error = ERROR_UNKNOWN_PORT;
        // Nothing in the world has changed up to here, so the save after a refusal has no new
        // printer to write.
        if (error)
            return;
        handle->printer = rec.fullName();
        handle->server = server;
        w.printers.push_back(rec);
    });
    if (stateError)
        return fail(stateError);
    if (error)
        return fail(error);
    // The creator gets full access through this handle, whatever access it has on the server.
    handle->access = PRINTER_ALL_ACCESS;
    return call.result(registerHandle(handle));
}

// Removes the printer's record but leaves the handle registered; it still has to be closed with
// ClosePrinter.
extern "C" BOOL WINAPI DeletePrinter(HANDLE hPrinter) {
    CallScope call("DeletePrinter", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    if (!handle->canAdminister())
        return failWith(call, ERROR_ACCESS_DENIED);
    const DWORD stateError = writeWorld([&](World& w) {
        // Matches by full name without case, so a printer of the same name on another server
        // stays.
        w.printers.erase(
            std::remove_if(w.printers.begin(), w.printers.end(),
                           [&](const PrinterRec& p) { return equalNoCase(p.fullName(), handle->printer); }),
            w.printers.end());
    });
    if (stateError)
        return failWith(call, stateError);
    return call.result(TRUE);
}

extern "C" BOOL WINAPI EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                                     LPDWORD pcbNeeded, LPDWORD pcReturned) {
    const std::wstring server = text(Name);
    CallScope call("EnumPrintersW", server, nullptr);
    if (auto e = call.injected())
        return failWith(call, *e);
    std::vector<PrinterView> views;
    const DWORD stateError = readWorld([&](const World& w) {
        for (auto& p : w.printers) {
            const bool local = p.setup.server.empty();
            bool wanted = false;
            // With a server name and PRINTER_ENUM_NAME, only that server's printers count and the
            // other flags have no effect. Otherwise LOCAL or NAME lists printers without a server
            // and CONNECTIONS those with one, so LOCAL and CONNECTIONS together list them all.
            if (!server.empty() && (Flags & PRINTER_ENUM_NAME))
                wanted = equalNoCase(p.setup.server, server);
            else
                wanted = (local && (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME))) ||
                         (!local && (Flags & PRINTER_ENUM_CONNECTIONS));
            if (wanted)
                views.push_back(viewOf(w, p, Level));
        }
    });
    if (stateError)
        return failWith(call, stateError);
    // The level is checked only here, so an unknown one still reads the state first.
    return call.result(packPrinters(views, Level, false, pPrinterEnum, cbBuf, pcbNeeded, pcReturned));
}

extern "C" BOOL WINAPI GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf,
                                   LPDWORD pcbNeeded) {
    CallScope call("GetPrinterW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    std::optional<PrinterView> view;
    const DWORD stateError = readWorld([&](const World& w) {
        // Looked up by name at each call, since the printer may have been deleted or renamed after
        // the handle was opened.
        if (PrinterRec* p = const_cast<World&>(w).findPrinter(handle->printer))
            view = viewOf(w, *p, Level);
    });
    if (stateError)
        return failWith(call, stateError);
    if (!view)
        return failWith(call, ERROR_INVALID_PRINTER_NAME);
    std::vector<PrinterView> views;
    views.push_back(std::move(*view));
    return call.result(packPrinters(views, Level, true, pPrinter, cbBuf, pcbNeeded, nullptr));
}

// Level 0 runs a command, level 2 replaces the settings, and levels 8 and 9 set the global and the
// user's DEVMODE.
extern "C" BOOL WINAPI SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
    CallScope call("SetPrinterW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    // Level 9 touches only the current user's DEVMODE and so needs no administrator right. This
    // check precedes the level check, so a caller without the right gets ERROR_ACCESS_DENIED for
    // an unknown level too.
    if (Level != 9 && !handle->canAdminister())
        return failWith(call, ERROR_ACCESS_DENIED);
    if (Level != 0 && Level != 2 && Level != 8 && Level != 9)
        return failWith(call, ERROR_INVALID_LEVEL);
    if (Level == 2 && !pPrinter)
        return failWith(call, ERROR_INVALID_PARAMETER);
    if (Level == 0 && Command != PRINTER_CONTROL_PAUSE && Command != PRINTER_CONTROL_RESUME &&
        Command != PRINTER_CONTROL_PURGE)
        return failWith(call, ERROR_INVALID_PRINTER_COMMAND);
    const std::wstring user = QvPlatform::Spooler::currentUser();
    DWORD error = 0;
    const DWORD stateError = writeWorld([&](World& w) {
        PrinterRec* p = w.findPrinter(handle->printer);
        if (!p) {
            error = ERROR_INVALID_PRINTER_NAME;
            return;
        }
        if (Level == 0) {
            if (Command == PRINTER_CONTROL_PAUSE)
                p->status |= PRINTER_STATUS_PAUSED;
            else if (Command == PRINTER_CONTROL_RESUME)
                p->status &= ~PRINTER_STATUS_PAUSED;
            else
                w.jobs.erase(
                    std::remove_if(w.jobs.begin(), w.jobs.end(),
                                   [&](const Job& j) { return equalNoCase(j.printer, p->fullName()); }),
                    w.jobs.end());
        } else if (Level == 8 || Level == 9) {
            // Both levels hold one DEVMODE pointer; a null one removes the stored DEVMODE.
            auto devmode = devmodeBytes(reinterpret_cast<PRINTER_INFO_8W*>(pPrinter)
                                            ? reinterpret_cast<PRINTER_INFO_8W*>(pPrinter)->pDevMode
                                            : nullptr);
            if (Level == 8)
                p->globalDevmode = devmode;
            else
                p->setUserDevmode(user, devmode);
        } else {
            const auto* i = reinterpret_cast<const PRINTER_INFO_2W*>(pPrinter);
            // Changes go into a copy that replaces the record only after the checks, so a refused
            // request changes nothing. For the strings below, null keeps the old value and an
            // empty one clears it, except for the name, where empty also keeps it.
            PrinterSetup s = p->setup;
            if (i->pPrinterName && *i->pPrinterName) {
                NameParts parsed = parseName(i->pPrinterName);
                // Strips the server and the backslash after it: "\\srv\Laser" becomes "Laser". The
                // printer keeps the server it had.
                s.name = parsed.printer.substr(parsed.server.empty() ? 0 : parsed.server.size() + 1);
            }
            if (i->pPortName)
                s.port = i->pPortName;
            if (i->pDriverName)
                s.driver = i->pDriverName;
            if (i->pShareName)
                s.shareName = i->pShareName;
            if (i->pComment)
                s.comment = i->pComment;
            if (i->pLocation)
                s.location = i->pLocation;
            if (i->pPrintProcessor)
                s.printProcessor = i->pPrintProcessor;
            if (i->pDatatype)
                s.datatype = i->pDatatype;
            // Taken as given: unlike in AddPrinterW, zero is stored as zero.
            s.attributes = i->Attributes;
            const std::wstring full = fullPrinterName(s.server, s.name);
            // A change of case alone, "laser" to "Laser", must pass; without the first test the
            // printer would collide with itself.
            if (!equalNoCase(full, p->fullName()) && w.findPrinter(full))
                error = ERROR_PRINTER_ALREADY_EXISTS;
            else if (!w.findPort(s.port))
                error = ERROR_UNKNOWN_PORT;
            else if (!w.findDriver(s.driver))
                error = ERROR_UNKNOWN_PRINTER_DRIVER;
            if (error)
                return;
            p->setup = s;
            // A null DEVMODE leaves the stored one alone here, whereas at level 8 it removes it.
            if (auto devmode = devmodeBytes(i->pDevMode))
                p->globalDevmode = devmode;
            // The handle finds its printer by name, so it has to follow a rename or its next call
            // would fail.
            handle->printer = full;
        }
    });
    if (stateError)
        return failWith(call, stateError);
    if (error)
        return failWith(call, error);
    return call.result(TRUE);
}

extern "C" BOOL WINAPI GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level,
                                         LPBYTE pDriverInfo, DWORD cbBuf, LPDWORD pcbNeeded) {
    CallScope call("GetPrinterDriverW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandleForCall(hPrinter, call);
    if (!handle)
        return FALSE;
    std::optional<DriverSetup> driver;
    const DWORD stateError = readWorld([&](const World& cw) {
        World& w = const_cast<World&>(cw);
        // A missing printer and a missing driver both leave the result empty and end in
        // ERROR_UNKNOWN_PRINTER_DRIVER. An empty environment makes findDriver look under
        // kDefaultEnvironment.
        if (PrinterRec* p = w.findPrinter(handle->printer)) {
            if (DriverSetup* d = w.findDriver(p->setup.driver, text(pEnvironment)))
                driver = *d;
        }
    });
    if (stateError)
        return failWith(call, stateError);
    if (!driver)
        return failWith(call, ERROR_UNKNOWN_PRINTER_DRIVER);
    return call.result(packDrivers({*driver}, Level, pDriverInfo, cbBuf, pcbNeeded, nullptr));
}

extern "C" BOOL WINAPI EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                                           DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned) {
    CallScope call("EnumPrinterDriversW", text(pName), nullptr);
    if (auto e = call.injected())
        return failWith(call, *e);
    // A null environment means the default one; "all", in any case, lists the drivers of every
    // environment.
    const std::wstring env = pEnvironment ? std::wstring(pEnvironment) : std::wstring(kDefaultEnvironment);
    std::vector<DriverSetup> drivers;
    const DWORD stateError = readWorld([&](const World& w) {
        for (auto& d : w.drivers) {
            if (equalNoCase(env, L"all") || equalNoCase(d.environment, env))
                drivers.push_back(d);
        }
    });
    if (stateError)
        return failWith(call, stateError);
    return call.result(packDrivers(drivers, Level, pDriverInfo, cbBuf, pcbNeeded, pcReturned));
}

extern "C" BOOL WINAPI EnumPortsW(LPWSTR pName, DWORD Level, LPBYTE pPort, DWORD cbBuf, LPDWORD pcbNeeded,
                                  LPDWORD pcReturned) {
    CallScope call("EnumPortsW", text(pName), nullptr);
    if (auto e = call.injected())
        return failWith(call, *e);
    std::vector<PortSetup> ports;
    // Copies the whole list so that packing can happen after the locks are released. The name
    // passed in does not narrow it.
    const DWORD stateError = readWorld([&](const World& w) { ports = w.ports; });
    if (stateError)
        return failWith(call, stateError);
    if (Level == 1) {
        return call.result(packList<PORT_INFO_1W>(
            ports, [](PORT_INFO_1W& i, Packer& p, const PortSetup& s) { i.pName = p.str(s.name); }, pPort,
            cbBuf, pcbNeeded, pcReturned));
    }
    if (Level == 2) {
        return call.result(packList<PORT_INFO_2W>(
            ports,
            [](PORT_INFO_2W& i, Packer& p, const PortSetup& s) {
                i.pPortName = p.str(s.name);
                i.pMonitorName = p.str(s.monitor);
                i.pDescription = p.str(s.description);
                i.fPortType = s.type;
            },
            pPort, cbBuf, pcbNeeded, pcReturned));
    }
    return failWith(call, ERROR_INVALID_LEVEL);
}

// Works without a CallScope and without the spooler's state: the platform layer supplies the
// answer or the error. On failure the caller's structure is left untouched.
extern "C" BOOL WINAPI GetPrintExecutionData(PRINT_EXECUTION_DATA* data) {
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const QvPlatform::Spooler::ExecutionAnswer answer = QvPlatform::Spooler::executionData();
    if (!answer.succeeds) {
        SetLastError(answer.error);
        return FALSE;
    }
    *data = answer.data;
    return TRUE;
}
