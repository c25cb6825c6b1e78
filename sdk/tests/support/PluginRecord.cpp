/*
 * Keeps one process-wide list of event texts behind a mutex, created on first use, which note()
 * appends to and take() empties.
 */
#include "sdk/tests/support/PluginRecord.h"

#include <mutex>

namespace QvPluginRecord {
namespace {

struct Record {
    std::mutex lock;
    std::vector<std::string> events;
};

// Never destroyed: libraries unloaded at exit still write here.
Record& record() {
    static Record* state = new Record();
    return *state;
}

} // namespace

void note(const std::string& event) {
    std::lock_guard<std::mutex> guard(record().lock);
    record().events.push_back(event);
}

std::vector<std::string> take() {
    std::lock_guard<std::mutex> guard(record().lock);
    std::vector<std::string> events;
    // Swapping under the lock hands each event out exactly once.
    events.swap(record().events);
    return events;
}

} // namespace QvPluginRecord
