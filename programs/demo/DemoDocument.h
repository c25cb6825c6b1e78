// The demo's user-interface documents: parts of its two chrome packages, "settings" (the main
// parts and their strings) and "extras" (the overlays), zips in one platform folder.
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/Forward.h"

#include <initializer_list>
#include <string>

namespace Qvist::XUL {
class GUI;
}

// The platform folder the demo keeps its chrome packages in.
inline constexpr const wchar_t* kDemoPackageFolder = L"C:\\ProgramData\\Qvist\\UI";

// Copies settings.zip and extras.zip from the host folder `samples` into the platform folder
// `folder`, replacing older copies.
void installDemoPackages(const std::string& samples, const std::wstring& folder = kDemoPackageFolder);

// Serves settings.zip and extras.zip of `folder` to the toolkit (chrome://settings/...,
// chrome://extras/...) and builds the GUI `name` of `parts`, the main part first.
Qvist::SmartPtr<Qvist::XUL::GUI> buildDemoDocument(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit,
                                                   const std::wstring& folder, const std::wstring& name,
                                                   std::initializer_list<const wchar_t*> parts);
