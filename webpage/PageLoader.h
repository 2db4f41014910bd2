// The stand-in for a hidden browser control: loads a page in the background
// and yields the text of its body.
//
// - Navigate() starts loading and returns at once. It replaces whatever was
//   loading: a late result of the replaced load is dropped.
// - Each navigation completes exactly once, on the thread that made the
//   loader (through its message loop), also when loading failed: then the
//   document is empty, as a browser's error page holds none of the text the
//   handlers look for.
// - Refresh() loads the current page again, without a completion of its own.
// - Loading is bounded: connect and receive timeouts, a time limit for the
//   whole page, a cap on the body's size and on redirects. A slow, huge or
//   broken server never blocks the window.
//
// The loading runs on a background thread (win/background.h) with WinINet
// (the system's own proxy settings and cookies), in one asynchronous session
// for all the program's loads: the thread waits for WinINet's answers only
// while the page's time lasts, however slowly a server sends. Destroying the
// loader cancels its loads without waiting for them; nothing of the loader
// is touched afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/background.h"

namespace tolvane {

struct LoadLimits {
    DWORD connectTimeoutMs = 10'000;  // to reach the server
    DWORD receiveTimeoutMs = 10'000;  // the longest silence while it answers
    DWORD pageTimeoutMs = 30'000;     // the whole page, redirects included
    size_t maxBodyBytes = 2 * 1024 * 1024;
    int maxRedirects = 5;
};

class PageLoader {
public:
    explicit PageLoader(LoadLimits limits = {});
    ~PageLoader();
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    // Called once per completed navigation, on the loader's thread.
    void SetOnNavigateComplete(std::function<void()> handler) { onNavigateComplete_ = std::move(handler); }

    void Navigate(const std::wstring& url);
    void Refresh();

    // The body text of the document the loader holds now, with CR LF line
    // breaks as the system's browser gives it (empty before the first
    // completion and after a failed load).
    const std::wstring& BodyText() const { return document_; }
    // The address of that document, after redirects.
    const std::wstring& LocationURL() const { return location_; }

    // How many loads of all loaders in the process have not yet reported
    // from their threads, replaced and abandoned ones included. Tests wait
    // for none before they check that a dropped result reached nobody.
    static int LoadsOut();

    struct Job;  // one load, shared with its worker thread

private:
    void Start(const std::wstring& url, bool refresh);
    void OnLoaded(std::uint64_t id);
    void CancelCurrent();

    LoadLimits limits_;
    win::BackgroundJobs background_;
    std::vector<std::shared_ptr<Job>> jobs_;  // loads not yet reported
    std::uint64_t current_ = 0;  // the load whose result is wanted; 0 when none
    bool navigating_ = false;    // the current load is a navigation, not a refresh
    std::wstring document_;
    std::wstring location_;
    std::wstring address_;       // what Refresh() loads
    std::function<void()> onNavigateComplete_;
};

}  // namespace tolvane
