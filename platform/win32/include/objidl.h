// COM byte streams.
#pragma once
#include "objbase.h"
#include "unknwn.h"

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

struct ISequentialStream : IUnknown {
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;

protected:
    ~IStream() = default;
};

// A COM object kept in a file.
struct IPersistFile : IUnknown {
    // Writes the object to `fileName` (which becomes its current file when `remember` is set).
    virtual HRESULT Save(LPCOLESTR fileName, BOOL remember) = 0;
    // The current file, in task memory (CoTaskMemFree); S_FALSE and a null name when there is none.
    virtual HRESULT GetCurFile(LPOLESTR* fileName) = 0;

protected:
    ~IPersistFile() = default;
};

#ifdef __cplusplus
extern "C" {
#endif
extern const IID IID_IPersistFile;
#ifdef __cplusplus
}
#endif
