// A savepoint of a host's model held for one dialog visit: taken by begin, ended once by commit
// or rollback. A visit that ends neither way (the dialog destroyed mid-way, an exception) is
// rolled back when the guard goes, so the host's later commits and rollbacks, which act on the
// innermost savepoint, never meet one left open.
#pragma once
#include "model/UIHost.h"

class ModelSavepointGuard {
public:
    explicit ModelSavepointGuard(Qvist::UIHost& host) : host_(host) {}
    ~ModelSavepointGuard() {
        if (open_)
            host_.modelRollback();
    }
    ModelSavepointGuard(const ModelSavepointGuard&) = delete;
    ModelSavepointGuard& operator=(const ModelSavepointGuard&) = delete;

    void begin() {
        host_.modelSavepoint();
        open_ = true;
    }
    void commit() { end(&Qvist::UIHost::modelCommit); }
    void rollback() { end(&Qvist::UIHost::modelRollback); }
    bool isOpen() const { return open_; }

private:
    void end(void (Qvist::UIHost::*how)()) {
        if (!open_)
            return;
        open_ = false;
        (host_.*how)();
    }

    Qvist::UIHost& host_;
    bool open_ = false;
};
