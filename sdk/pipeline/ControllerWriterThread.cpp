#include "pipeline/ControllerWriterThread.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/Exceptions.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include "qvplatform/Threads.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace Qvist {
namespace {

// A batch this large is written with the queue held.
constexpr size_t kBacklogPages = 10;
// How long a writer may go without progress: the time-out of its stream lock.
constexpr uint32_t kStuckWriterMs = 30000;

} // namespace

ControllerWriterThread::ControllerWriterThread() : ControllerWriterThread(nullptr) {}

ControllerWriterThread::ControllerWriterThread(Controller* controller)
    : Util::Thread(true), wakeUp(-1, 0, L""), controller(controller),
      ended(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

ControllerWriterThread::~ControllerWriterThread() {
    try {
        shutdown();
    } catch (...) {
        // Raised to the pipeline thread already, or nobody is left to hear it.
    }
    if (running.load())
        progress.stop();
    finish(); // a writer that never returns keeps this object (and its thread) waiting
    if (ended)
        CloseHandle(ended);
}

void ControllerWriterThread::setController(Controller* newController) {
    shutdown();
    controller = newController;
}

void ControllerWriterThread::doWork(PageList& pages) {
    std::lock_guard<Mutex> work(workLock);
    PageList written;
    {
        std::lock_guard<Mutex> lock(queueMutex);
        written.swap(finished);
        if (std::exception_ptr error = stuck ? stuck : failure) {
            pages.clear();
            std::rethrow_exception(error);
        }
        if (!pages.empty()) {
            queued += pages.size();
            queue.emplace_back();
            queue.back().splice(queue.back().end(), pages);
        }
        writers = controller->getWriterFilters();
        stopRequested = false;
    }
    if (!running.load()) {
        join(INFINITE); // a thread that ended by itself is let go, so start makes a new one
        progress.reset();
        ResetEvent(ended);
        running = true;
        start();
        if (getThreadId() == 0) {
            running = false;
            SetEvent(ended);
            throw Exception("ControllerWriterThread", "the page writer thread could not be started");
        }
    }
    wakeUp.signal();
}

void ControllerWriterThread::shutdown() {
    std::lock_guard<Mutex> work(workLock);
    if (running.load() && !stopRequested) {
        if (controller)
            controller->unlockWriters();
        {
            std::lock_guard<Mutex> lock(queueMutex);
            stopRequested = true;
        }
        wakeUp.signal();
    }
    if (running.load())
        waitWhileProgressing();
    else
        join(INFINITE);
    PageList written;
    std::exception_ptr error;
    {
        std::lock_guard<Mutex> lock(queueMutex);
        written.swap(finished);
        stuck = nullptr;
        error = std::exchange(failure, nullptr);
        // Pages the thread no longer wrote after a failure are released here.
        queue.clear();
        queued = 0;
        batch.clear();
        // The writers hold the controller, which holds this thread.
        writers.clear();
    }
    if (error)
        std::rethrow_exception(error);
}

void ControllerWriterThread::waitWhileProgressing() {
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::milliseconds(QvPlatform::scaledTimeout(kStuckWriterMs));
    const DWORD slice = std::max<DWORD>(1, static_cast<DWORD>(limit.count() / 20));
    uint64_t steps = progress.steps();
    auto quietSince = Clock::now();
    while (WaitForSingleObject(ended, slice) != WAIT_OBJECT_0) {
        if (progress.steps() != steps) {
            steps = progress.steps();
            quietSince = Clock::now();
        } else if (Clock::now() - quietSince >= limit) {
            progress.stop();
            const SubfilterCore* writer = progress.current();
            Exception error("ControllerWriterThread",
                            "the writer filter " +
                                (writer ? "\"" + writer->getName() + "\"" : std::string("?")) +
                                " made no progress for 30 s; writing was stopped");
            std::lock_guard<Mutex> lock(queueMutex);
            stuck = std::make_exception_ptr(error);
            throw error;
        }
    }
    join(INFINITE);
}

void ControllerWriterThread::keepFailure(std::exception_ptr error) {
    std::lock_guard<Mutex> lock(queueMutex);
    if (!failure)
        failure = std::move(error);
    for (PageList& pages : batch)
        finished.splice(finished.end(), pages);
    batch.clear();
}

void ControllerWriterThread::writeBatch(const std::vector<SmartPtr<SubfilterCore>>& batchWriters) {
    PageList done;
    try {
        while (!batch.empty()) {
            controller->writeHandedOver(batch.front(), batchWriters, progress, done);
            batch.pop_front();
        }
    } catch (...) {
        std::lock_guard<Mutex> lock(queueMutex);
        finished.splice(finished.end(), done);
        throw;
    }
    std::lock_guard<Mutex> lock(queueMutex);
    finished.splice(finished.end(), done);
}

bool ControllerWriterThread::run() {
    // However the body ends, the thread counts as ended.
    struct EndMark {
        ControllerWriterThread& thread;
        ~EndMark() {
            thread.running = false;
            SetEvent(thread.ended);
        }
    } endMark{*this};
    for (;;) {
        std::unique_lock<Mutex> lock(queueMutex);
        if (stopRequested && queue.empty())
            return true;
        lock.unlock();
        try {
            if (!wakeUp.wait(INFINITE))
                return true;
        } catch (const InterruptedException&) {
            return true;
        }
        lock.lock();
        if (progress.stopped())
            return true;
        for (PageList& pages : queue)
            batch.push_back(std::move(pages));
        queue.clear();
        const size_t pages = std::exchange(queued, 0);
        if (failure) {
            // Writing has stopped; the kept error reports what is dropped.
            for (PageList& dropped : batch)
                finished.splice(finished.end(), dropped);
            batch.clear();
            continue;
        }
        const std::vector<SmartPtr<SubfilterCore>> batchWriters = writers;
        if (!BackingStore::isLowResource() && pages < kBacklogPages)
            lock.unlock();
        try {
            writeBatch(batchWriters);
        } catch (const WriterProgress::Stopped&) {
            return true;
        } catch (...) {
            keepFailure(std::current_exception());
        }
    }
}

} // namespace Qvist
