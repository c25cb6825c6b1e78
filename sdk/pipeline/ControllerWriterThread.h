// The page writer thread of a threaded controller: the pipeline thread hands over each page list
// that leaves the per-page stage, and this thread writes everything handed over since its last
// pass as one batch through the controller's writer filters, while the pipeline thread goes on
// filtering. When memory runs short or ten or more pages wait, the batch is written with the
// queue held, so the next hand-over waits: the back-pressure of the pipeline.
//
// A writer's exception stops the writing: the first one is kept and raised on the pipeline
// thread by the next hand-over and by `shutdown`, so no page reaches a writer twice and a job
// that lost pages does not end as a success. `shutdown` waits as long as the writers make
// progress; a writer that makes none for the stream lock's time-out is asked to stop and
// `shutdown` raises an error naming it. The thread is never killed.
#pragma once
#include "core/Mutex.h"
#include "core/RefCount.h"
#include "core/Semaphore.h"
#include "core/SmartPtr.h"
#include "core/Thread.h"
#include "pipeline/PageProcessBuffer.h"
#include "pipeline/WriterProgress.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <list>
#include <vector>

namespace Qvist {

class Controller;
class SubfilterCore;

class ControllerWriterThread : public Util::Thread, public virtual RefCount {
public:
    ControllerWriterThread();
    explicit ControllerWriterThread(Controller* controller);
    // Shuts the thread down (without raising) and releases the pages still queued.
    ~ControllerWriterThread() override;

    // Shuts the thread down, then writes for `controller` from now on.
    void setController(Controller* controller);
    // Queues the pages for writing (the list is empty afterwards) with the controller's writer
    // filters as they are now; starts the thread when none runs. Raises a writer's kept error,
    // or the error of a writer that did not stop, instead of queuing.
    void doWork(PageList& pages);
    // Lets the thread write everything queued and waits until it has ended; nothing when it is
    // idle. Raises the kept error of a writer (once), or an error naming a writer that made no
    // progress for the stream lock's time-out (the thread is then asked to stop and ends once
    // that writer returns).
    void shutdown();
    bool isRunning() const { return running.load(); }

protected:
    bool run() override;

private:
    // Waits for the system thread to end while the writers make progress.
    void waitWhileProgressing();
    void keepFailure(std::exception_ptr error);
    std::exception_ptr takeFailure();
    // Writes the lists taken for this pass, each as the controller writes one hand-over.
    void writeBatch(const std::vector<SmartPtr<SubfilterCore>>& writers);

    Mutex workLock;   // serialises doWork and shutdown; taken before queueMutex
    Mutex queueMutex; // guards queue, batch, writers, queued, failure and stopRequested
    Semaphore wakeUp; // one unit per doWork and per shutdown
    std::list<PageList> queue;
    std::list<PageList> batch;
    // Pages written or dropped by the thread, released by the pipeline thread at its next
    // hand-over or shutdown: a cache's release touches the job and document nodes it holds.
    PageList finished;
    size_t queued = 0; // caches in queue
    std::vector<SmartPtr<SubfilterCore>> writers;
    Controller* controller;
    bool stopRequested = false;
    std::atomic<bool> running{false};
    // Set when run returns, however it returns.
    HANDLE ended;
    WriterProgress progress;
    std::exception_ptr failure;
    // Set when a writer was asked to stop for want of progress; cleared once the thread ended.
    std::exception_ptr stuck;
};

} // namespace Qvist
