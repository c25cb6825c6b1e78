// The print spooler interface: structures with their Windows x64 layouts, constants and the
// entry points of "winspool.drv". String pointers in the structures are WCHAR* (one UTF-16 unit
// per element); fixed-size character arrays inside structures are 16-bit units (char16_t).
// Byte counts of printer-data values are counts of the caller's bytes; a REG_SZ value holds
// UTF-16LE text, two bytes per unit.
#pragma once
#include "windef.h"
#include "winerror.h"

// Describes the data that passes between callers and the print spooler: access masks,
// level-numbered records, and the calls that fill or read them through untyped byte pointers. A
// call's Level argument is the only thing that says which record a buffer holds, so the number and
// the structure type must be changed together. A printer handle from OpenPrinterW or AddPrinterW
// leads to the calls for data, forms, jobs and documents, and ends at ClosePrinter. Because both
// sides read the same memory, field order and padding are part of the contract, and the static
// assertions stop the build when a checked layout moves.
typedef DWORD ACCESS_MASK;
typedef void* PSECURITY_DESCRIPTOR;

// Access rights.
#include "accessrights.h"
#ifndef STANDARD_RIGHTS_REQUIRED
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L
#endif
#ifndef STANDARD_RIGHTS_EXECUTE
// Only this right and STANDARD_RIGHTS_REQUIRED have a fallback here. READ_CONTROL,
// STANDARD_RIGHTS_READ and STANDARD_RIGHTS_WRITE have to come from the included headers, or the
// composed masks below fail to compile where they are used.
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#endif

// Server, printer and job rights take separate bits of one mask, so they can be combined without
// clashing: SERVER_ALL_ACCESS is 0xF0000 | 1 | 2 = 0xF0003, and PRINTER_ALL_ACCESS is 0xF0000 | 4
// | 8 = 0xF000C.
#define SERVER_ACCESS_ADMINISTER 0x00000001
#define SERVER_ACCESS_ENUMERATE 0x00000002
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define JOB_ACCESS_ADMINISTER 0x00000010
#define JOB_ACCESS_READ 0x00000020
#define SERVER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define SERVER_READ (STANDARD_RIGHTS_READ | SERVER_ACCESS_ENUMERATE)
#define SERVER_WRITE (STANDARD_RIGHTS_WRITE | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define PRINTER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)
#define PRINTER_READ (STANDARD_RIGHTS_READ | PRINTER_ACCESS_USE)
// Unlike SERVER_WRITE, this does not include the administer bit. Code that needs to administer a
// printer must ask for PRINTER_ACCESS_ADMINISTER or PRINTER_ALL_ACCESS.
#define PRINTER_WRITE (STANDARD_RIGHTS_WRITE | PRINTER_ACCESS_USE)
#define PRINTER_EXECUTE (STANDARD_RIGHTS_EXECUTE | PRINTER_ACCESS_USE)

// Registry value types used for printer data.
#ifndef REG_NONE
#define REG_NONE 0
// The whole group hangs on REG_NONE alone: a header included earlier that defines REG_NONE must
// define the other types as well, since none of them is added here in that case.
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#endif

// Spooler error codes (the general ones are in winerror.h).
#ifndef ERROR_INVALID_LEVEL
#define ERROR_INVALID_LEVEL 124L
#endif
#ifndef ERROR_CAN_NOT_COMPLETE
#endif
#ifndef ERROR_UNKNOWN_PORT
// One test guards all eight codes, so an earlier definition of ERROR_UNKNOWN_PORT suppresses the
// other seven too.
#define ERROR_UNKNOWN_PORT 1796L
#define ERROR_UNKNOWN_PRINTER_DRIVER 1797L
#define ERROR_INVALID_PRINTER_NAME 1801L
#define ERROR_PRINTER_ALREADY_EXISTS 1802L
#define ERROR_INVALID_PRINTER_COMMAND 1803L
#define ERROR_INVALID_FORM_NAME 1902L
#define ERROR_INVALID_PRINTER_STATE 1906L
#define ERROR_SPL_NO_STARTDOC 3003L
#endif

// EnumPrintersW flags.
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
// Has the same value as PRINTER_ENUM_CONNECTIONS, so a callee can't tell which of the two names
// the caller used.
#define PRINTER_ENUM_FAVORITE 0x00000004
#define PRINTER_ENUM_NAME 0x00000008
#define PRINTER_ENUM_REMOTE 0x00000010
#define PRINTER_ENUM_SHARED 0x00000020
#define PRINTER_ENUM_NETWORK 0x00000040

// Printer attributes and status.
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_STATUS_PAUSED 0x00000001
#define PRINTER_STATUS_PENDING_DELETION 0x00000004

// SetPrinterW commands (level 0).
#define PRINTER_CONTROL_PAUSE 1
// These commands are consecutive numbers, not bits, and must not be or-ed: PAUSE | RESUME would be
// 3, which is PURGE.
#define PRINTER_CONTROL_RESUME 2
#define PRINTER_CONTROL_PURGE 3
#define PRINTER_CONTROL_SET_STATUS 4

// Jobs.
#define JOB_CONTROL_PAUSE 1
#define JOB_CONTROL_RESUME 2
// The job commands share 1 and 2 with the printer commands but part at 3, which cancels one job
// here and purges the printer there. Both are plain DWORDs, so the compiler doesn't notice a
// mix-up.
#define JOB_CONTROL_CANCEL 3
#define JOB_CONTROL_RESTART 4
#define JOB_CONTROL_DELETE 5
#define JOB_STATUS_PAUSED 0x00000001
#define JOB_STATUS_ERROR 0x00000002
#define JOB_STATUS_DELETING 0x00000004
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_PRINTING 0x00000010
#define JOB_STATUS_DELETED 0x00000100
// Status values are bits and several can be set at once, so test them with & and not with ==. The
// list is not in numeric order: 0x80 follows 0x100.
#define JOB_STATUS_PRINTED 0x00000080
#define JOB_STATUS_COMPLETE 0x00001000

// Forms.
#define FORM_USER 0x00000000
// FORM_USER is zero and can't be found with a bit test; a user form is one whose Flags equal
// FORM_USER.
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// Ports.
#define PORT_TYPE_WRITE 0x0001
#define PORT_TYPE_READ 0x0002
#define PORT_TYPE_REDIRECTED 0x0004
#define PORT_TYPE_NET_ATTACHED 0x0008

// Both limits count 16-bit units, not bytes: 32 units take 64 bytes in DEVMODEW.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// The fixed public part of a device mode, which a driver's private data may follow directly. A
// full copy therefore takes dmSize + dmDriverExtra bytes, for example 220 + 100 = 320; copying
// sizeof(DEVMODEW) would drop the private 100.
typedef struct _devicemodeW {
    char16_t dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    // A bit set telling which of the other members hold meaningful values; a member whose bit is
    // clear should not be relied on.
    DWORD dmFields;
    // Printer and display settings share these 16 bytes: eight shorts on one side, a POINTL and
    // two DWORDs on the other. Writing dmPosition overwrites dmOrientation through dmPaperWidth,
    // so only one side is valid at a time.
    union {
        struct {
            short dmOrientation;
            short dmPaperSize;
            short dmPaperLength;
            short dmPaperWidth;
            short dmScale;
            short dmCopies;
            short dmDefaultSource;
            short dmPrintQuality;
        };
        struct {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char16_t dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    union {
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEW, *PDEVMODEW, *LPDEVMODEW;

typedef struct _PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    LPDEVMODEW pDevMode;
    ACCESS_MASK DesiredAccess;
} PRINTER_DEFAULTSW, *PPRINTER_DEFAULTSW, *LPPRINTER_DEFAULTSW;

typedef struct _PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
} PRINTER_INFO_1W, *PPRINTER_INFO_1W, *LPPRINTER_INFO_1W;

typedef struct _PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    LPDEVMODEW pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    PSECURITY_DESCRIPTOR pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
} PRINTER_INFO_2W, *PPRINTER_INFO_2W, *LPPRINTER_INFO_2W;

// The printer name comes before the server name, the reverse of PRINTER_INFO_2W. Both are LPWSTR,
// so a positional initialiser copied from the other record would compile with the names swapped.
typedef struct _PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;
    DWORD Attributes;
} PRINTER_INFO_4W, *PPRINTER_INFO_4W, *LPPRINTER_INFO_4W;

typedef struct _PRINTER_INFO_5W {
    LPWSTR pPrinterName;
    LPWSTR pPortName;
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
} PRINTER_INFO_5W, *PPRINTER_INFO_5W, *LPPRINTER_INFO_5W;

typedef struct _PRINTER_INFO_8W {
    LPDEVMODEW pDevMode;
} PRINTER_INFO_8W, *PPRINTER_INFO_8W, *LPPRINTER_INFO_8W;

// Has the same layout as PRINTER_INFO_8W; only the level passed with the buffer separates the
// per-user defaults (9) from the printer's global defaults (8).
typedef struct _PRINTER_INFO_9W {
    LPDEVMODEW pDevMode;
} PRINTER_INFO_9W, *PPRINTER_INFO_9W, *LPPRINTER_INFO_9W;

typedef struct _DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
} DRIVER_INFO_2W, *PDRIVER_INFO_2W, *LPDRIVER_INFO_2W;

// Begins with exactly the members of DRIVER_INFO_2W, and DRIVER_INFO_6W in turn begins with these.
// The common members can be read alike at all three levels, but arrays must be stepped by the
// right record size: 48 bytes at level 2, 80 at level 3 and 136 at level 6.
typedef struct _DRIVER_INFO_3W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    // A list of strings, each with its own terminator and an extra one at the end, so reading it
    // as a single string gives only the first file.
    LPWSTR pDependentFiles;
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
} DRIVER_INFO_3W, *PDRIVER_INFO_3W, *LPDRIVER_INFO_3W;

typedef struct _DRIVER_INFO_6W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles;
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
    LPWSTR pszzPreviousNames;
    FILETIME ftDriverDate;
    DWORDLONG dwlDriverVersion;
    LPWSTR pszMfgName;
    LPWSTR pszOEMUrl;
    LPWSTR pszHardwareID;
    LPWSTR pszProvider;
} DRIVER_INFO_6W, *PDRIVER_INFO_6W, *LPDRIVER_INFO_6W;

typedef struct _FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;
    RECTL ImageableArea;
} FORM_INFO_1W, *PFORM_INFO_1W, *LPFORM_INFO_1W;

typedef struct _PORT_INFO_1W {
    LPWSTR pName;
} PORT_INFO_1W, *PPORT_INFO_1W, *LPPORT_INFO_1W;

typedef struct _PORT_INFO_2W {
    LPWSTR pPortName;
    LPWSTR pMonitorName;
    LPWSTR pDescription;
    DWORD fPortType;
    DWORD Reserved;
} PORT_INFO_2W, *PPORT_INFO_2W, *LPPORT_INFO_2W;

typedef struct _JOB_INFO_1W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pDatatype;
    LPWSTR pStatus;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
    SYSTEMTIME Submitted;
} JOB_INFO_1W, *PJOB_INFO_1W, *LPJOB_INFO_1W;

typedef struct _JOB_INFO_2W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pNotifyName;
    LPWSTR pDatatype;
    LPWSTR pPrintProcessor;
    LPWSTR pParameters;
    LPWSTR pDriverName;
    LPDEVMODEW pDevMode;
    LPWSTR pStatus;
    PSECURITY_DESCRIPTOR pSecurityDescriptor;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD TotalPages;
    DWORD Size;
    SYSTEMTIME Submitted;
    DWORD Time;
    DWORD PagesPrinted;
} JOB_INFO_2W, *PJOB_INFO_2W, *LPJOB_INFO_2W;

// Put in a job record's Position when SetJobW should leave the job's place in the queue alone;
// real positions count from 1.
#define JOB_POSITION_UNSPECIFIED 0

typedef struct _DOC_INFO_1W {
    LPWSTR pDocName;
    LPWSTR pOutputFile;
    LPWSTR pDatatype;
} DOC_INFO_1W, *PDOC_INFO_1W, *LPDOC_INFO_1W;

// One value of EnumPrinterDataExW. cbValueName counts the bytes of the WCHAR name with its
// terminator as they lie in the buffer.
typedef struct _PRINTER_ENUM_VALUESW {
    LPWSTR pValueName;
    DWORD cbValueName;
    DWORD dwType;
    LPBYTE pData;
    DWORD cbData;
} PRINTER_ENUM_VALUESW, *PPRINTER_ENUM_VALUESW, *LPPRINTER_ENUM_VALUESW;

// The sum behind it: 64 bytes of device name, four WORDs to 72, dmFields to 76, the union to 92,
// five shorts to 102, 64 bytes of form name to 166, dmLogPixels to 168, then 13 DWORDs to 220.
// Using WCHAR for the two arrays would break this wherever WCHAR is not two bytes wide.
static_assert(sizeof(DEVMODEW) == 220, "DEVMODEW layout");
static_assert(offsetof(DEVMODEW, dmSize) == 68 && offsetof(DEVMODEW, dmDriverExtra) == 70, "DEVMODEW sizes");
static_assert(offsetof(DEVMODEW, dmFields) == 72 && offsetof(DEVMODEW, dmColor) == 92, "DEVMODEW fields");
static_assert(offsetof(DEVMODEW, dmFormName) == 102 && offsetof(DEVMODEW, dmLogPixels) == 166,
              "DEVMODEW form");
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168 && offsetof(DEVMODEW, dmPanningHeight) == 216,
              "DEVMODEW tail");
static_assert(sizeof(PRINTER_DEFAULTSW) == 24, "PRINTER_DEFAULTSW layout");
static_assert(sizeof(PRINTER_INFO_2W) == 136, "PRINTER_INFO_2W layout");
static_assert(sizeof(PRINTER_INFO_4W) == 24, "PRINTER_INFO_4W layout");
static_assert(sizeof(PRINTER_INFO_5W) == 32, "PRINTER_INFO_5W layout");
// cVersion and its padding take 8 bytes, ten pointers reach 88 and the FILETIME reaches 96, where
// the 64-bit version is naturally aligned. Four more pointers end the record at 136.
static_assert(sizeof(DRIVER_INFO_6W) == 136 && offsetof(DRIVER_INFO_6W, dwlDriverVersion) == 96,
              "DRIVER_INFO_6W");
static_assert(sizeof(FORM_INFO_1W) == 40, "FORM_INFO_1W layout");
static_assert(sizeof(PORT_INFO_2W) == 32, "PORT_INFO_2W layout");
static_assert(sizeof(JOB_INFO_1W) == 96, "JOB_INFO_1W layout");
// pDevMode falls at 80 because JobId is padded to 8 and nine pointers follow it. The last DWORD
// ends at 156, and four bytes of tail padding bring the record to 160, keeping the pointers
// aligned in an array of jobs.
static_assert(sizeof(JOB_INFO_2W) == 160 && offsetof(JOB_INFO_2W, pParameters) == 64 &&
                  offsetof(JOB_INFO_2W, pDevMode) == 80 && offsetof(JOB_INFO_2W, Position) == 112,
              "JOB_INFO_2W layout");
static_assert(sizeof(DOC_INFO_1W) == 24, "DOC_INFO_1W layout");
static_assert(sizeof(PRINTER_ENUM_VALUESW) == 32, "PRINTER_ENUM_VALUESW layout");

// Where the spooler client runs the caller, and for which application: GetPrintExecutionData,
// which callers find by name in the loaded "winspool.drv".
typedef enum _PRINT_EXECUTION_CONTEXT {
    PRINT_EXECUTION_CONTEXT_APPLICATION = 0,
    PRINT_EXECUTION_CONTEXT_SPOOLER_SERVICE = 1,
    PRINT_EXECUTION_CONTEXT_SPOOLER_ISOLATION_HOST = 2,
    PRINT_EXECUTION_CONTEXT_FILTER_PIPELINE = 3,
    PRINT_EXECUTION_CONTEXT_WOW64 = 4,
} PRINT_EXECUTION_CONTEXT;

typedef struct _PRINT_EXECUTION_DATA {
    PRINT_EXECUTION_CONTEXT context;
    DWORD clientAppPID;
} PRINT_EXECUTION_DATA;
// The size of an enum is the compiler's choice, so this also checks that the context occupies 32
// bits.
static_assert(sizeof(PRINT_EXECUTION_DATA) == 8, "two 32-bit fields");

// The type to cast the looked-up address to; it must keep WINAPI and the parameter in step with
// the function found.
typedef BOOL(WINAPI* PFN_GETPRINTEXECUTIONDATA)(PRINT_EXECUTION_DATA* data);

#ifdef __cplusplus
extern "C" {
#endif

// Entry points of "winspool.drv". The framework reaches them through its spooler wrapper,
// which looks each one up by name; only the two extended printer-data calls are also linked
// directly (bound to the library on first use).
BOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault);
BOOL WINAPI ClosePrinter(HANDLE hPrinter);
// Returns a printer handle, not a BOOL, and that handle needs ClosePrinter like one from
// OpenPrinterW.
HANDLE WINAPI AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter);
BOOL WINAPI DeletePrinter(HANDLE hPrinter);
// Follows the usual two-call pattern: ask with an empty buffer, allocate the *pcbNeeded bytes,
// then call again. The strings lie behind the records in the same buffer, so three PRINTER_INFO_4W
// need more than 3 * 24 = 72 bytes, the entry count comes from *pcReturned and not from a
// division, and the names die with the buffer.
BOOL WINAPI EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                          LPDWORD pcbNeeded, LPDWORD pcReturned);
BOOL WINAPI EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                                DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned);
BOOL WINAPI EnumPortsW(LPWSTR pName, DWORD Level, LPBYTE pPort, DWORD cbBuf, LPDWORD pcbNeeded,
                       LPDWORD pcReturned);
BOOL WINAPI GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
// Level 0 makes Command one of the PRINTER_CONTROL_ values; at other levels pPrinter carries the
// record to apply.
BOOL WINAPI SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command);
BOOL WINAPI AddPrinterDriverExW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo, DWORD dwFileCopyFlags);
BOOL WINAPI GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                              DWORD cbBuf, LPDWORD pcbNeeded);
// The printer-data calls return an error code, where 0 is success, unlike the BOOL calls around
// them; testing the result as a BOOL turns its meaning round. Sizes are in bytes: a REG_SZ value
// "A4" with its terminator is 3 units, so 6 bytes.
DWORD WINAPI GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                             LPDWORD pcbNeeded);
DWORD WINAPI GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType,
                               LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded);
DWORD WINAPI SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData);
DWORD WINAPI SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                               LPBYTE pData, DWORD cbData);
DWORD WINAPI DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName);
DWORD WINAPI DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName);
DWORD WINAPI EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues, DWORD cbEnumValues,
                                LPDWORD pcbEnumValues, LPDWORD pnEnumValues);
BOOL WINAPI EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                       LPDWORD pcReturned);
BOOL WINAPI GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                     LPDWORD pcbNeeded);
BOOL WINAPI AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm);
BOOL WINAPI SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm);
BOOL WINAPI DeleteFormW(HANDLE hPrinter, LPWSTR pFormName);
BOOL WINAPI EnumJobsW(HANDLE hPrinter, DWORD FirstJob, DWORD NoJobs, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                      LPDWORD pcbNeeded, LPDWORD pcReturned);
BOOL WINAPI GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf, LPDWORD pcbNeeded);
BOOL WINAPI SetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD Command);
// Returns the job's id, or 0 on failure. It comes before StartPagePrinter, WritePrinter and
// EndPagePrinter, and EndDocPrinter closes the job.
DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo);
BOOL WINAPI StartPagePrinter(HANDLE hPrinter);
BOOL WINAPI EndPagePrinter(HANDLE hPrinter);
BOOL WINAPI EndDocPrinter(HANDLE hPrinter);
// May be given any bytes, not only text; compare *pcWritten with cbBuf to learn whether the whole
// buffer was taken.
BOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten);
// Reports two results: the BOOL says whether the request was carried to the port monitor, and
// *pdwStatus holds the monitor's own error code. Callers have to check both.
BOOL WINAPI XcvDataW(HANDLE hXcv, LPCWSTR pszDataName, PBYTE pInputData, DWORD cbInputData, PBYTE pOutputData,
                     DWORD cbOutputData, PDWORD pcbOutputNeeded, PDWORD pdwStatus);

#ifdef __cplusplus
}
#endif
