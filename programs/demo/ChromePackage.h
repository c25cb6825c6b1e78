// The demo's chrome packages: zips in a platform folder, served to a toolkit under their names.
#pragma once
#include "ui/components/Forward.h"

#include <string>

// Serves `folder`\`name`.zip to the toolkit as the chrome package `name` (chrome://name/...).
void registerChromePackage(Qvist::XUL::Toolkit& toolkit, const std::wstring& folder,
                           const std::wstring& name);
