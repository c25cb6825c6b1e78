// The namespaces of print tickets and capabilities as the print system declares them: the print
// schema's framework (prefix "psf") and keywords ("psk"), XML Schema's instance ("xsi") and
// types ("xsd"). The driver's own is in PrivateNamespace.h.
#pragma once

namespace Qvist {

inline constexpr const wchar_t* kFrameworkNamespaceUri =
    L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr const wchar_t* kKeywordsNamespaceUri =
    L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr const wchar_t* kSchemaInstanceNamespaceUri = L"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const wchar_t* kSchemaNamespaceUri = L"http://www.w3.org/2001/XMLSchema";

} // namespace Qvist
