// The print system's execution data of the calling process, as the test control set it.
#include "CallLog.h"

#include "winbase.h"
#include "winerror.h"

extern "C" BOOL WINAPI GetPrintExecutionData(PRINT_EXECUTION_DATA* pData) {
    QvSpool::CallScope call("GetPrintExecutionData", L"", nullptr);
    if (!pData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return call.result(FALSE);
    }
    const std::optional<PRINT_EXECUTION_DATA> data = QvPlatform::Spooler::executionData();
    if (!data) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return call.result(FALSE);
    }
    *pData = *data;
    return call.result(TRUE);
}
