#include "TesselLogger.h"

#include "tessel/TesselModule.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

namespace TesselBus {

using TesselCore::json;

TesselLogger::TesselLogger(const json&) {}

json TesselLogger::SetConfig(const json& config) {
    std::set<std::string> levels;
    const std::string& text = config["loglevel"].asString();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            levels.insert(text.substr(start, end - start));
        start = end + 1;
    }
    std::string filename;
    if (config.containsKey("logoutput"))
        for (const json& output : config["logoutput"].elements())
            if (output.containsKey("type") && output["type"] == json("file"))
                filename = output["params"]["filename"].asString();
    std::lock_guard<std::mutex> guard(lock_);
    levels_ = std::move(levels);
    file_.close();
    if (!filename.empty())
        file_.open(QvPlatform::Paths::toHost(QvPlatform::fromUtf8(filename)),
                   std::ios::app | std::ios::binary);
    return json(true);
}

json TesselLogger::write(const char* level, const json& text) {
    const std::string& line = text.asString();
    std::lock_guard<std::mutex> guard(lock_);
    if (file_.is_open() && levels_.count(level)) {
        file_ << "[" << level << "] " << line << "\n";
        file_.flush();
    }
    return json(true);
}

json TesselLogger::Error(const json& text) {
    return write("error", text);
}
json TesselLogger::Warning(const json& text) {
    return write("warning", text);
}
json TesselLogger::Info(const json& text) {
    return write("info", text);
}
json TesselLogger::Debug(const json& text) {
    return write("debug", text);
}

json TesselLogger::stopLogging() {
    std::lock_guard<std::mutex> guard(lock_);
    file_.close();
    return json(true);
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselLogger>()
        .method("SetConfig", &TesselLogger::SetConfig)
        .method("Error", &TesselLogger::Error)
        .method("Warning", &TesselLogger::Warning)
        .method("Info", &TesselLogger::Info)
        .method("Debug", &TesselLogger::Debug)
        .method("stopLogging", &TesselLogger::stopLogging);
}

const TesselMeta::ClassRegistration registration("TesselLogger", fill);

} // namespace

} // namespace TesselBus
