// Shell links: a shortcut to a program, made through COM and saved with IPersistFile.
#pragma once
#include "objbase.h"
#include "objidl.h"

struct IShellLinkW : IUnknown {
    virtual HRESULT SetPath(LPCWSTR file) = 0;
    virtual HRESULT SetDescription(LPCWSTR name) = 0;
    virtual HRESULT SetArguments(LPCWSTR arguments) = 0;
    virtual HRESULT SetWorkingDirectory(LPCWSTR folder) = 0;
    virtual HRESULT SetIconLocation(LPCWSTR iconPath, int index) = 0;

protected:
    ~IShellLinkW() = default;
};

#ifdef __cplusplus
extern "C" {
#endif
extern const CLSID CLSID_ShellLink;
extern const IID IID_IShellLinkW;
#ifdef __cplusplus
}
#endif
