#include "webpage/PageLoader.h"

#include <wininet.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "portable/decimal_conversion.h"
#include "webpage/portable/charset.h"
#include "webpage/portable/page_text.h"
#include "win/background.h"
#include "win/handles.h"
#include "win/text.h"

namespace tolvane {
namespace {

constexpr wchar_t kUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; TolvaneIP)";
constexpr DWORD kReadChunk = 16 * 1024;
// The name the loads go by among the background jobs.
constexpr wchar_t kJobName[] = L"page load";

std::string Narrow(const std::wstring& text) {
    std::string ascii;
    for (wchar_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

std::optional<std::wstring> QueryHeader(HINTERNET request, DWORD what) {
    DWORD size = 0;
    ::HttpQueryInfoW(request, what, nullptr, &size, nullptr);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (!::HttpQueryInfoW(request, what, value.data(), &size, nullptr)) return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    return value;
}

// The page's bytes as text, in the charset they declare, else the ANSI code page.
std::wstring Decode(std::string_view bytes, const std::string& contentType) {
    unsigned codePage = SniffCodePage(contentType, bytes);
    if (codePage == 0 || (codePage != codepage::kUtf16LE && codePage != codepage::kUtf16BE &&
                          !::IsValidCodePage(codePage))) {
        codePage = ::GetACP();
    }
    bytes.remove_prefix(ByteOrderMarkLength(bytes, codePage));
    if (codePage == codepage::kUtf16LE || codePage == codepage::kUtf16BE) {
        std::wstring text(bytes.size() / 2, L'\0');
        for (size_t k = 0; k < text.size(); ++k) {
            const auto first = static_cast<unsigned char>(bytes[2 * k]);
            const auto second = static_cast<unsigned char>(bytes[2 * k + 1]);
            text[k] = static_cast<wchar_t>(codePage == codepage::kUtf16LE ? first | second << 8 : second | first << 8);
        }
        return text;
    }
    return win::FromCodePage(bytes, codePage);
}

}  // namespace

// One load, shared by the loader and its worker thread. Only the worker
// touches the load's WinINet handles. The loader cancels it by setting an
// event the worker waits on beside WinINet's own reports, so a load
// replaced or abandoned ends at once.
struct PageLoader::Job {
    std::uint64_t id = 0;
    std::wstring url;
    LoadLimits limits;
    win::UniqueHandle cancel{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    void Cancel() const { ::SetEvent(cancel.get()); }
    bool Cancelled() const { return ::WaitForSingleObject(cancel.get(), 0) == WAIT_OBJECT_0; }

    // Written by the worker; read by the loader once the job is done. A load
    // that failed (out of memory while reading, say) is not ok.
    bool ok = false;
    std::wstring text;
    std::wstring finalUrl;
};

namespace {

using Job = PageLoader::Job;

struct InternetTraits {
    using Handle = HINTERNET;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::InternetCloseHandle(h); }
};
using InternetHandle = win::Unique<InternetTraits>;

// --- WinINet, asynchronously ----------------------------------------------
//
// The session runs WinINet asynchronously: a call that has to wait for the
// server returns at once (ERROR_IO_PENDING) and reports through the
// session's callback when it is done. The worker waits for that report only
// while the page's time lasts and the load is wanted, so neither a server
// that trickles its answer a byte at a time nor one that stalls holds a load
// past its limit: a blocking call would wait as long as each byte came
// within the receive timeout. A call given up is ended by closing its
// request handle, on the worker, the only thread that ever uses it.
//
// What a call reports goes into the request's RequestState, which WinINet
// knows by number (the request handle's context). WinINet may still write
// into it and report after the worker has given up, until it tells that the
// handle is closing: only then does the state go.

struct RequestState {
    win::UniqueHandle done{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    BOOL succeeded = FALSE;  // of the call that completed
    DWORD available = 0;     // where InternetQueryDataAvailable writes
    DWORD read = 0;          // where InternetReadFile writes
};

// The states of the requests WinINet may still report on, by context number.
// Never freed: WinINet may report while the program ends.
class RequestStates {
public:
    std::pair<DWORD_PTR, std::shared_ptr<RequestState>> Add() {
        auto state = std::make_shared<RequestState>();
        const Lock lock(lock_);
        const DWORD_PTR context = ++last_;
        states_.emplace(context, state);
        return {context, std::move(state)};
    }
    std::shared_ptr<RequestState> Find(DWORD_PTR context) {
        const Lock lock(lock_);
        const auto found = states_.find(context);
        return found == states_.end() ? nullptr : found->second;
    }
    void Remove(DWORD_PTR context) {
        const Lock lock(lock_);
        states_.erase(context);
    }

private:
    class Lock {
    public:
        explicit Lock(SRWLOCK& lock) : lock_(lock) { ::AcquireSRWLockExclusive(&lock_); }
        ~Lock() { ::ReleaseSRWLockExclusive(&lock_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SRWLOCK& lock_;
    };
    SRWLOCK lock_ = SRWLOCK_INIT;
    DWORD_PTR last_ = 0;
    std::map<DWORD_PTR, std::shared_ptr<RequestState>> states_;
};

RequestStates& States() {
    static RequestStates* states = new RequestStates;
    return *states;
}

// Called by WinINet on threads of its own.
void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD) {
    if (status == INTERNET_STATUS_HANDLE_CLOSING) {
        States().Remove(context);
    } else if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
        if (const std::shared_ptr<RequestState> state = States().Find(context)) {
            state->succeeded = static_cast<const INTERNET_ASYNC_RESULT*>(information)->dwResult != 0;
            ::SetEvent(state->done.get());
        }
    }
}

class Clock {
public:
    explicit Clock(DWORD limitMs) : end_(::GetTickCount64() + limitMs) {}
    // Milliseconds left, at most `cap`; 0 when the time is up.
    DWORD Left(DWORD cap) const {
        const ULONGLONG now = ::GetTickCount64();
        return now >= end_ ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(end_ - now, cap));
    }

private:
    ULONGLONG end_;
};

// One request's handle and where its calls report; the handle is closed
// before the state is let go.
struct Request {
    std::pair<DWORD_PTR, std::shared_ptr<RequestState>> context = States().Add();
    InternetHandle handle;

    RequestState& state() const { return *context.second; }
    ~Request() {
        // Without a handle WinINet never tells of its closing.
        if (!handle) States().Remove(context.first);
    }
};

// Ends a WinINet call that returned `started`: it finished at once, or
// WinINet reports it later. False when it failed, the page's time ran out
// or the load was cancelled first.
bool Finish(BOOL started, const Request& request, const Job& job, const Clock& clock) {
    if (started) return true;
    if (::GetLastError() != ERROR_IO_PENDING) return false;
    const HANDLE wake[] = {request.state().done.get(), job.cancel.get()};
    const DWORD woke = ::WaitForMultipleObjects(2, wake, FALSE, clock.Left(job.limits.pageTimeoutMs));
    return woke == WAIT_OBJECT_0 && request.state().succeeded;
}

// Timeouts set on every handle: WinINet on Windows passes them down from the
// session, Wine only honours them where they are set.
void SetTimeouts(HINTERNET handle, DWORD connect, DWORD receive) {
    ::InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    ::InternetSetOptionW(handle, INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
    ::InternetSetOptionW(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

struct Response {
    std::string bytes;
    std::string contentType;
};

enum class Step { Done, Redirect, Failed };

bool IsWebAddress(const URL_COMPONENTSW& parts) {
    return parts.nScheme == INTERNET_SCHEME_HTTP || parts.nScheme == INTERNET_SCHEME_HTTPS;
}

// Reads the body as it arrives, up to the cap. False when the connection
// broke, the body grew past the cap or the load ended first.
bool ReadBody(const Request& request, const Job& job, const Clock& clock, std::string& body) {
    RequestState& state = request.state();
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        // Only what has arrived is read: a read of a whole chunk would wait
        // for all of it.
        const BOOL asked = ::InternetQueryDataAvailable(request.handle.get(), &state.available, 0, 0);
        if (!Finish(asked, request, job, clock)) return false;
        if (!asked) continue;  // data has come: asked again, it is counted at once
        if (state.available == 0) return true;  // the end of the body
        const DWORD wanted = std::min(state.available, kReadChunk);
        if (!Finish(::InternetReadFile(request.handle.get(), chunk.data(), wanted, &state.read), request, job,
                    clock)) {
            return false;
        }
        if (state.read == 0) return true;
        if (body.size() + state.read > job.limits.maxBodyBytes) return false;
        body.append(chunk.data(), state.read);
    }
}

// One request of the load: fills `response`, or gives the next address of a redirect.
Step Fetch(const Job& job, HINTERNET session, const std::wstring& url, const Clock& clock, Response& response,
           std::wstring& next) {
    wchar_t host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = L"";
    URL_COMPONENTSW parts{sizeof parts};
    parts.lpszHostName = host;
    parts.dwHostNameLength = static_cast<DWORD>(std::size(host));
    parts.dwUrlPathLength = 1;  // located in `url`, not copied
    parts.dwExtraInfoLength = 1;
    if (!::InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) || !IsWebAddress(parts)) {
        return Step::Failed;
    }
    std::wstring object(parts.lpszUrlPath ? std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) : L"");
    if (parts.lpszExtraInfo) {
        // The fragment stays with the browser; the query goes to the server.
        std::wstring extra(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        object += extra.substr(0, extra.find(L'#'));
    }
    if (object.empty() || object.front() != L'/') object.insert(0, 1, L'/');

    const DWORD connectMs = clock.Left(job.limits.connectTimeoutMs);
    const DWORD receiveMs = clock.Left(job.limits.receiveTimeoutMs);
    if (connectMs == 0 || receiveMs == 0) return Step::Failed;

    // No context for the connection: WinINet reports nothing of it.
    const InternetHandle connection(
        ::InternetConnectW(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection || job.Cancelled()) return Step::Failed;
    SetTimeouts(connection.get(), connectMs, receiveMs);

    const wchar_t* accept[] = {L"text/html", L"*/*", nullptr};
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                  INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_UI;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    Request request;
    request.handle.reset(::HttpOpenRequestW(connection.get(), L"GET", object.c_str(), nullptr, nullptr, accept,
                                            flags, request.context.first));
    if (!request.handle || job.Cancelled()) return Step::Failed;
    HINTERNET handle = request.handle.get();
    SetTimeouts(handle, connectMs, receiveMs);
    BOOL decode = TRUE;  // gzip and deflate bodies come out decoded
    ::InternetSetOptionW(handle, INTERNET_OPTION_HTTP_DECODING, &decode, sizeof decode);

    static const wchar_t kHeaders[] = L"Accept-Encoding: gzip, deflate\r\n";
    if (!Finish(::HttpSendRequestW(handle, kHeaders, static_cast<DWORD>(-1), nullptr, 0), request, job, clock)) {
        return Step::Failed;
    }

    // WinINet reads any bytes as an HTTP/0.9 answer, a status line of its
    // own making and no header at all: that is no web server speaking.
    const std::optional<std::wstring> headers = QueryHeader(handle, HTTP_QUERY_RAW_HEADERS_CRLF);
    if (!headers || headers->find(L':') == std::wstring::npos) return Step::Failed;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::HttpQueryInfoW(handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
        return Step::Failed;
    }
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
        const std::optional<std::wstring> location = QueryHeader(handle, HTTP_QUERY_LOCATION);
        if (!location || location->empty()) return Step::Failed;
        DWORD length = INTERNET_MAX_URL_LENGTH;
        std::wstring combined(length, L'\0');
        if (!::InternetCombineUrlW(url.c_str(), location->c_str(), combined.data(), &length, ICU_NO_ENCODE)) {
            return Step::Failed;
        }
        combined.resize(length);
        next = std::move(combined);
        return Step::Redirect;
    }
    if (status < 200 || status > 299) return Step::Failed;  // an error page is no result

    const std::optional<std::wstring> lengthHeader = QueryHeader(handle, HTTP_QUERY_CONTENT_LENGTH);
    const std::optional<std::wstring> encoding = QueryHeader(handle, HTTP_QUERY_CONTENT_ENCODING);
    std::optional<unsigned long long> declared;
    if (lengthHeader) {
        // A length that cannot be read cannot vouch for the body.
        const std::optional<long long> length = WholeNumberValue(*lengthHeader);
        if (!length || *length < 0) return Step::Failed;
        declared = static_cast<unsigned long long>(*length);
        if (*declared > job.limits.maxBodyBytes && !encoding) return Step::Failed;
    }
    if (const auto type = QueryHeader(handle, HTTP_QUERY_CONTENT_TYPE)) response.contentType = Narrow(*type);

    if (!ReadBody(request, job, clock, response.bytes)) return Step::Failed;
    // A connection that ended early looks like the end of the body: the
    // length the server announced tells.
    const bool plain = !encoding || _wcsicmp(encoding->c_str(), L"identity") == 0;
    if (declared && plain && response.bytes.size() != *declared) return Step::Failed;
    return Step::Done;
}

// WinINet from the system folder, not a file of that name beside the program
// (Windows 7 without its 2011 loader update knows no such restriction: there
// it is looked for as usual). A system without it fails the loads instead of
// the program.
bool LoadWinInet() {
    return ::LoadLibraryExW(L"wininet.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) ||
           (::GetLastError() == ERROR_INVALID_PARAMETER && ::LoadLibraryW(L"wininet.dll"));
}

// One asynchronous WinINet session for every load of the program, opened by
// the first (on a worker thread: that is when WinINet itself is loaded, the
// program linking it for loading on first use) and kept for the program's
// life. Each load sets its own timeouts on its connection and request handles.
HINTERNET Session() {
    static SRWLOCK lock = SRWLOCK_INIT;
    static HINTERNET session = nullptr;
    ::AcquireSRWLockExclusive(&lock);
    if (!session && LoadWinInet()) {
        session = ::InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC);
        // Without its reports no call would ever be seen to end.
        if (session && ::InternetSetStatusCallbackW(session, &OnStatus) == INTERNET_INVALID_STATUS_CALLBACK) {
            ::InternetCloseHandle(std::exchange(session, nullptr));
        }
    }
    HINTERNET opened = session;
    ::ReleaseSRWLockExclusive(&lock);
    return opened;
}

void Load(Job& job) {
    const Clock clock(job.limits.pageTimeoutMs);
    HINTERNET session = Session();
    if (!session) return;

    std::wstring url = job.url;
    Response response;
    for (int redirects = 0;; ++redirects) {
        std::wstring next;
        const Step step = Fetch(job, session, url, clock, response, next);
        if (step == Step::Failed || job.Cancelled()) return;
        if (step == Step::Done) {
            // Each form of the page goes once the next is made: at the cap,
            // each is some megabytes, and several loads may run at once.
            std::wstring decoded = Decode(response.bytes, response.contentType);
            std::string().swap(response.bytes);
            std::wstring text = tolvane::BodyText(decoded);
            std::wstring().swap(decoded);
            job.text = WithCrLf(text);
            job.finalUrl = url;
            job.ok = true;
            return;
        }
        if (redirects >= job.limits.maxRedirects) return;
        url = std::move(next);
    }
}

void Work(Job& job) {
    Load(job);
    if (job.Cancelled()) job.ok = false;
}

}  // namespace

PageLoader::PageLoader(LoadLimits limits)
    : limits_(limits), background_(kJobName, [this](std::uint64_t id) { OnLoaded(id); }) {}

PageLoader::~PageLoader() {
    // Loads under way are cancelled and left to end by themselves, at their
    // next step or timeout: each job is shared with its thread, and the
    // window it would report to goes with the loader. Nobody waits for them,
    // so closing the program is never held up by a slow server.
    for (const std::shared_ptr<Job>& job : jobs_) job->Cancel();
}

void PageLoader::Navigate(const std::wstring& url) {
    address_ = url;
    Start(url, false);
}

void PageLoader::Refresh() {
    // A navigation under way brings the page anew anyway.
    if (address_.empty() || (current_ != 0 && navigating_)) return;
    Start(address_, true);
}

void PageLoader::CancelCurrent() {
    for (const std::shared_ptr<Job>& job : jobs_) {
        if (job->id == current_) job->Cancel();
    }
}

void PageLoader::Start(const std::wstring& url, bool refresh) {
    CancelCurrent();
    auto job = std::make_shared<Job>();
    job->id = win::BackgroundJobs::NewJobId();
    job->url = url;
    job->limits = limits_;
    current_ = job->id;
    navigating_ = !refresh;
    jobs_.push_back(job);
    // A load that cannot run fails at once, and still completes.
    background_.Start(job->id, [job] { Work(*job); });
}

int PageLoader::LoadsOut() { return win::BackgroundJobs::Unposted(kJobName); }

void PageLoader::OnLoaded(std::uint64_t id) {
    // The worker has reported: its last step with the job.
    const auto found =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const std::shared_ptr<Job>& j) { return j->id == id; });
    std::shared_ptr<Job> job;
    if (found != jobs_.end()) {
        job = std::move(*found);
        jobs_.erase(found);
    }
    if (id != current_) return;  // replaced meanwhile
    current_ = 0;
    const bool navigation = navigating_;
    navigating_ = false;
    if (job && job->ok) {
        document_ = std::move(job->text);
        location_ = std::move(job->finalUrl);
        address_ = location_;
    } else {
        document_.clear();
        location_ = job ? job->url : address_;
    }
    if (navigation && onNavigateComplete_) onNavigateComplete_();
}

}  // namespace tolvane
