// A common left-hand box that records what the tab plug-ins ask of it and plays the user of its
// print-time prompts: the job type's sub-dialog answers as the test chose, the private-print
// prompt presses OK (storing a password) or Cancel (as the prompt does at print time). Installed
// for one test by the scope.
#pragma once
#include "commonleftbox/CommonLeftBox.h"
#include "model/UIHost.h"

#include <memory>
#include <string>
#include <vector>

namespace QvTesting {

struct LeftBoxRecord {
    // The container ids of the set-ups, in order ("" at print time).
    std::vector<std::string> setups;
    int subDialogs = 0;
    int privatePrompts = 0;
    // What the job type's sub-dialog answers: true for a cancelled dialog.
    bool cancelSubDialog = false;
    // Whether the private-print prompt is left with OK (else Cancel), and the password OK stores.
    bool privatePrintOk = true;
    std::string password = "1234";
    // Every box made while the scope lives, for the restore click.
    std::vector<Qvist::CommonLeftBox*> boxes;
};

class FakeLeftBox : public Qvist::CommonLeftBox {
public:
    explicit FakeLeftBox(LeftBoxRecord& record) : record(record) { record.boxes.push_back(this); }
    ~FakeLeftBox() override { std::erase(record.boxes, this); }

    void setup(Qvist::UIHost&, Qvist::SmartPtr<Qvist::XUL::GUI>, const std::string& containerId) override {
        record.setups.push_back(containerId);
    }
    bool showCommonLeftBxSubDlgs() override {
        ++record.subDialogs;
        return record.cancelSubDialog;
    }
    void showPrivatePrint(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI>) override {
        ++record.privatePrompts;
        Qvist::PropertyManager& values = host.model()->toPropManager();
        if (record.privatePrintOk) {
            values["PrivatePrintPassword"] = record.password;
        } else {
            values["CancelJob"] = "True";
            values["PrivatePrintPassword"] = "";
        }
    }

private:
    LeftBoxRecord& record;
};

// Makes every box a fake one while it lives.
class FakeLeftBoxScope {
public:
    FakeLeftBoxScope() {
        Qvist::CommonLeftBox::setMaker([this] { return std::make_unique<FakeLeftBox>(record); });
    }
    ~FakeLeftBoxScope() { Qvist::CommonLeftBox::setMaker({}); }
    FakeLeftBoxScope(const FakeLeftBoxScope&) = delete;
    FakeLeftBoxScope& operator=(const FakeLeftBoxScope&) = delete;

    // The user clicks the restore-defaults button of every box made.
    void clickRestore() {
        for (Qvist::CommonLeftBox* box : std::vector<Qvist::CommonLeftBox*>(record.boxes))
            box->signalRestoreDefaultClick().emit(Qvist::EventArg<Qvist::XUL::Button>(nullptr));
    }

    LeftBoxRecord record;
};

} // namespace QvTesting
