// The process's UI hosts by printer and caller key. A host is set up outside the list lock: a
// placeholder holds its key meanwhile, and a second request for that key waits on it, so one
// printer's set-up (device calls included) never holds up requests for other hosts.
#include "core/Exception.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"

#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>

namespace Qvist {

QvistObj::QvistObj(std::unique_ptr<UIHost> host) : host_(std::move(host)) {}

QvistObj::~QvistObj() = default;

namespace {

// More entries than this at the moment a host is added make room first.
constexpr size_t kHostListLimit = 6;

struct HostEntry {
    std::wstring key;
    // Empty while the host is being set up by `builder`.
    SmartPtr<QvistObj> holder;
    std::thread::id builder;
};

// The open sheets on a host, read without creating the setting, under the host's own lock.
int runningSheets(UIHost& host) {
    host.lock();
    const long running = configInteger(host.getConfig(), "running");
    host.unlock();
    return static_cast<int>(running);
}

class HostList {
public:
    // The list lives as long as the process; emptying it at exit would destroy hosts after the
    // services they use.
    static HostList& instance() {
        static HostList* list = new HostList();
        return *list;
    }

    SmartPtr<QvistObj> acquire(Printer printer, const std::wstring& key) {
        const std::wstring fullKey = printer.getPrinterName() + key;
        // Released after the lock, so that no host is destroyed while the list is locked.
        SmartPtr<QvistObj> evicted;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            auto found = find(fullKey);
            if (found == entries_.end())
                break;
            if (found->holder)
                return found->holder;
            if (found->builder == std::this_thread::get_id())
                throw Exception("Exception", "UIHost::acquire: the host for \"" + narrow(fullKey) +
                                                 "\" is being set up by this thread");
            built_.wait(lock);
        }
        evicted = evictOldestIdle();
        auto placeholder =
            entries_.insert(entries_.end(), HostEntry{fullKey, nullptr, std::this_thread::get_id()});
        lock.unlock();

        SmartPtr<QvistObj> holder;
        try {
            holder = SmartPtr<QvistObj>(
                new QvistObj(std::make_unique<UIHost>(Services::Logger::getInstance(), false)));
            initqvist(holder->get(), printer);
        } catch (...) {
            lock.lock();
            entries_.erase(placeholder);
            built_.notify_all();
            throw;
        }
        lock.lock();
        placeholder->holder = holder;
        built_.notify_all();
        return holder;
    }

    bool relinquish(const SmartPtr<QvistObj>& holder) {
        if (!holder || runningSheets(*holder->get()) >= 1)
            return false;
        std::list<HostEntry> gone;
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->holder.get() == holder.get()) {
                gone.splice(gone.end(), entries_, it);
                return true;
            }
        }
        return false;
    }

    // Hosts being set up stay: their builders add them when done.
    void relinquishAll() {
        std::list<HostEntry> gone;
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (it->holder)
                gone.splice(gone.end(), entries_, it);
            it = next;
        }
    }

private:
    std::list<HostEntry>::iterator find(const std::wstring& fullKey) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->key == fullKey)
                return it;
        return entries_.end();
    }

    // With more than the limit held, the oldest host with no sheet open leaves the list; hosts
    // being set up and hosts with an open sheet stay.
    SmartPtr<QvistObj> evictOldestIdle() {
        if (entries_.size() <= kHostListLimit)
            return nullptr;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->holder && runningSheets(*it->holder->get()) < 1) {
                SmartPtr<QvistObj> holder = it->holder;
                entries_.erase(it);
                return holder;
            }
        }
        return nullptr;
    }

    std::mutex mutex_;
    std::condition_variable built_;
    std::list<HostEntry> entries_;
};

} // namespace

SmartPtr<QvistObj> UIHost::acquire(Printer printer, const std::wstring& key) {
    Services::PerformanceScope trace(Services::Logger::getInstance(), "UIHost::acquire");
    return HostList::instance().acquire(printer, key);
}

bool UIHost::relinquish(SmartPtr<QvistObj> holder) {
    return HostList::instance().relinquish(holder);
}

bool UIHost::relinquishAll() {
    HostList::instance().relinquishAll();
    return true;
}

} // namespace Qvist
