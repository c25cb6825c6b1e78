#include "FennickPackageRows.h"

#include "DevFennick.h"
#include "ShownAsGiven.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "fennick/FennickDownloader.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include <cstdio>
#include <vector>

namespace Qvist {

namespace {

using TesselCore::json;

struct Kind {
    const char* type;
    const wchar_t* kind;
    const wchar_t* generation;
};

const Kind kKinds[] = {
    {"customisation", L"$IDS_FENNICK_CUSTOMISATION;", L"$IDS_FENNICK_V3;"},
    {"plugin", L"$IDS_FENNICK_PLUGIN;", L"$IDS_FENNICK_V3;"},
    {"userdata", L"$IDS_FENNICK_UDATA;", L"$IDS_FENNICK_V3;"},
    {"RAFPlugin", L"$IDS_FENNICK_RAFPLUGIN;", L"$IDS_FENNICK_V4;"},
    {"RenderPlugin", L"$IDS_FENNICK_RENDERPLUGIN;", L"$IDS_FENNICK_V4;"},
};
const Kind kUnknownKind = {"", L"$IDS_FENNICK_UNKNOWN_TYPE;", L"$IDS_FENNICK_UNKNOWN_VERSION;"};

const json* member(const json& object, const char* key, int kind) {
    if (!object.isObject())
        return nullptr;
    const auto found = object.find(key);
    return found != object.end() && found->type() == kind ? &*found : nullptr;
}

std::wstring text(const json* value) {
    return value ? shownAsGiven(widen(value->asString())) : std::wstring();
}

bool licensed(const json& condition) {
    const json* cond = member(condition, "cond", json::kString);
    return cond && cond->asString() == "licensed";
}

const wchar_t* accessText(const json& entry) {
    if (!entry.containsKey("enable"))
        return L" ($IDS_FENNICK_NO_ACL;)";
    const json& enable = entry["enable"];
    bool anyLicensed = enable.isObject() && licensed(enable);
    if (enable.isArray())
        for (const json& condition : enable.elements())
            anyLicensed = anyLicensed || licensed(condition);
    return anyLicensed ? L" ($IDS_FENNICK_LICENSED;)" : L" ($IDS_FENNICK_ACL;)";
}

// The PDL a user-data archive is for, by its extension.
const wchar_t* userDataPdl(const json& entry) {
    const json* archive = member(entry, "Archive", json::kString);
    const std::wstring ext = archive ? File(widen(archive->asString())).ext() : std::wstring();
    if (ext == L".cfp")
        return L" (PSCRIPT)";
    if (ext == L".cfu")
        return L" (UNIDRV)";
    if (ext == L".cfv")
        return L" (XPS)";
    return L"";
}

std::wstring sizeText(const json& entry) {
    if (!entry.containsKey("size") || !entry["size"].isNumber())
        return {};
    char kilobytes[64];
    std::snprintf(kilobytes, sizeof kilobytes, "%.2f KB", entry["size"].asReal() / 1024.0);
    return widen(kilobytes);
}

XUL::DefaultListViewItem row(const json& entry, size_t position) {
    const std::string& type = entry["Type"].asString();
    const Kind* kind = &kUnknownKind;
    for (const Kind& k : kKinds)
        if (type == k.type)
            kind = &k;
    const json* metadata = member(entry, "Metadata", json::kObject);
    const json* description = metadata ? member(*metadata, "Description", json::kString) : nullptr;
    const json* version = metadata ? member(*metadata, "DeployVersion", json::kString) : nullptr;
    if (!version)
        version = member(entry, "Version", json::kString);
    std::wstring generation = kind->generation;
    if (type == "userdata")
        generation += userDataPdl(entry);
    std::vector<std::wstring> columns;
    columns.reserve(6);
    columns.emplace_back(L"Plugin_000");
    columns.push_back(text(description ? description : member(entry, "Namespace", json::kString)));
    columns.push_back(kind->kind + std::wstring(accessText(entry)));
    columns.push_back(std::move(generation));
    columns.push_back(text(version));
    columns.push_back(sizeText(entry));
    return XUL::DefaultListViewItem(L"Plugin_000" + std::to_wstring(position), nullptr, std::move(columns));
}

bool usable(const json& entry) {
    const json* valid = member(entry, "valid", json::kBoolean);
    return valid && valid->asBool() && member(entry, "Namespace", json::kString) &&
           member(entry, "Type", json::kString);
}

} // namespace

std::string packageListUrl(const std::wstring& uri) {
    return pluginsUrlOf(uri) + "packages.json";
}

void appendPackageRows(const json& answer, XUL::DefaultListViewData& list) {
    if (!answer.isArray())
        return;
    const json::Elements& entries = answer.elements();
    for (size_t i = 0; i < entries.size(); ++i)
        if (usable(entries[i]))
            list.push_back(row(entries[i], i));
}

void fillPackageList(const std::wstring& uri, SmartPtr<XUL::DefaultListViewData> list) {
    TesselSession& session = TesselManager::getInstance().session(DevFennick::kBrowseSession);
    json answer;
    try {
        answer = session.jCall("PKG.ListValidPackages", json(packageListUrl(uri)), json());
    } catch (const TesselException&) {
        return;
    }
    appendPackageRows(answer, *list);
}

} // namespace Qvist
