// What the UI host's import and export signals carry: the path of the configuration data
// being imported or exported.
#pragma once
#include "core/RefCount.h"

#include <string>
#include <utility>

namespace Qvist {

class ImportExportEventArg : public RefCount {
public:
    explicit ImportExportEventArg(std::wstring path) : path(std::move(path)) {}
    ImportExportEventArg(const ImportExportEventArg& other) = default;
    ~ImportExportEventArg() override = default;

    std::wstring getPath() const { return path; }

private:
    std::wstring path;
};

} // namespace Qvist
