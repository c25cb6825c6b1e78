// The stand-in of the bootstrapper application's installer window: a window on a thread of its
// own, running its message loop, that records the messages the bridge posts to it and answers a
// wanted launch action (WM_COMMAND 0x8005) by calling "<alias>.SetLaunchAction" over the bus with
// the action its script holds, from yet another thread, as the application does. It serves the
// bootstrapper's values on its session: installer:///BalTmpPath, its temporary folder (made, a
// Windows path ending with a backslash), and installer:///TitleIcon, the title icon's file name.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QvWindow {
public:
    // The window's messages of the bridge (WM_APP + 101 to 103, WM_COMMAND 0x8005).
    static constexpr UINT kBridgeMade = WM_APP + 101;
    static constexpr UINT kPlan = WM_APP + 102;
    static constexpr UINT kApply = WM_APP + 103;
    static constexpr WPARAM kLaunchActionWanted = 0x8005;
    static constexpr const char* kTitleIcon = "TitleIcon.ico";

    // A window answering on bus session `session` to the bridge served there as `alias`, with
    // `launchAction`. It is ready when the constructor returns.
    QvWindow(std::string session, std::string alias, std::string launchAction);
    // Ends the loop and waits for the window's thread and every answer it started.
    ~QvWindow();
    QvWindow(const QvWindow&) = delete;
    QvWindow& operator=(const QvWindow&) = delete;

    HWND getHWND() const { return hwnd_; }
    // The bootstrapper's temporary folder (installer:///BalTmpPath).
    const std::string& bootstrapperFolder() const { return bootstrapperFolder_; }

    struct Message {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool operator==(const Message&) const = default;
    };
    // The bridge's messages received, in order.
    std::vector<Message> messages() const;
    // Waits until `count` messages have been received.
    void waitForMessages(size_t count) const;
    // The action later answers give.
    void setLaunchAction(std::string action);
    // The answers given, each the result of its SetLaunchAction call (or the error it threw).
    std::vector<std::string> answers() const;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void run();
    void received(const Message& message);
    void answer();

    const std::string session_;
    const std::string alias_;
    std::string bootstrapperFolder_;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::string launchAction_;
    std::vector<Message> messages_;
    std::vector<std::string> answers_;
    std::vector<std::thread> answering_;
    bool ready_ = false;
    HWND hwnd_ = nullptr;
    std::thread thread_;
};
