// The driver's private print-schema namespace: the URI that the prefix "ns0000" of tickets and
// capabilities, and "kvtc" of the plug-ins' schema fragments, stand for.
#pragma once

namespace Qvist {

inline constexpr const wchar_t* kPrivateNamespaceUri = L"urn:qvist:printschema:private";

} // namespace Qvist
