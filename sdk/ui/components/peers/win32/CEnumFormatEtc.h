// An enumerator over a data object's formats (shallow copies: a target-device pointer is copied
// as it is).
#pragma once
#include "ui/components/peers/win32/ComObject.h"

#include <vector>

namespace Qvist::XUL {

class CEnumFormatEtc : public ComObject<IEnumFORMATETC> {
public:
    explicit CEnumFormatEtc(std::vector<FORMATETC> formats, size_t current = 0);
    explicit CEnumFormatEtc(const std::vector<FORMATETC*>& formats);

    HRESULT Next(ULONG count, FORMATETC* out, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** out) override;

private:
    std::vector<FORMATETC> formats;
    size_t current = 0;
};

} // namespace Qvist::XUL
