#include "SheetLife.h"

#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"

namespace Qvist::SheetLife {

void open(UIHost& host) {
    PropertyManager& config = host.getConfig();
    config["running"] = static_cast<int32_t>(configInteger(config, "running") + 1);
}

void close(const SmartPtr<QvistObj>& holder, const std::function<void()>& onLast) {
    UIHost& host = *holder->get();
    PropertyManager& config = host.getConfig();
    const long open = configInteger(config, "running");
    if (open == 1) {
        if (onLast)
            onLast();
        config["doQuit"] = "True";
        host.quit();
    }
    config["running"] = static_cast<int32_t>(open - 1);
    UIHost::relinquish(holder);
}

} // namespace Qvist::SheetLife
