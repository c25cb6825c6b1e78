// Test control of the print core stand-in: a core driver of either kind that answers GetOption
// from a table the test sets, records every SetOptions call and counts its references.
#pragma once
#include "prcomoem.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace QvPlatform {

class PrintCore final : public IPrintCoreHelperPS {
public:
    struct SetOptionsCall {
        const DEVMODEW* devmode;
        DWORD size;
        BOOL resolveConflicts;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    struct GetOptionCall {
        const DEVMODEW* devmode;
        DWORD size;
        std::string feature;
    };

    // A PostScript core answers QueryInterface for IPrintCoreHelperPS; another does not. The
    // caller holds the first reference.
    explicit PrintCore(bool postScript);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    // Deletes the core when the last reference goes.
    ULONG Release() override;
    // E_FAIL for a feature the table lacks.
    HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) override;
    HRESULT SetOptions(const DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                       const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written,
                       DWORD* result) override;

    void setOption(const std::string& feature, const std::string& option);
    ULONG references() const;
    std::vector<SetOptionsCall> setOptionsCalls() const;
    std::vector<GetOptionCall> getOptionCalls() const;

private:
    ~PrintCore() = default;

    const bool postScript_;
    mutable std::mutex lock_;
    ULONG references_ = 1;
    std::map<std::string, std::string> options_;
    std::vector<SetOptionsCall> setCalls_;
    std::vector<GetOptionCall> getCalls_;
};

} // namespace QvPlatform
