#include "win/window.h"

#include "win/failure.h"
#include "win/messages.h"

// The module this code is linked into, as the linker names its image: the
// program, or a DLL that holds the toolkit.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace win {
namespace {

// The object's address lives in the window's own extra bytes, so the user
// data stays free for the subclassing chain every window can carry.
constexpr int kObjectSlot = 0;

}  // namespace

HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring WindowText(HWND hwnd) {
    const int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

Window::~Window() {
    if (!hwnd_) return;
    ReportWindowNotDestroyedFirst(L"~Window", hwnd_, L"its object went");
    // Unlink first: the window must not call back into an object whose
    // derived parts are gone already.
    HWND hwnd = std::exchange(hwnd_, nullptr);
    ::SetWindowLongPtrW(hwnd, kObjectSlot, 0);
    ::DestroyWindow(hwnd);
}

void ReportWindowNotDestroyedFirst(std::wstring_view where, HWND hwnd, std::wstring_view when) noexcept {
    wchar_t name[256] = L"";
    ::GetClassNameW(hwnd, name, 256);
    try {
        std::wstring what = L"a window of the class ";
        what += name;
        what += L" was still there when ";
        what += when;
        what += L": its class's destructor must call Destroy() first";
        ReportFailure(where, what);
    } catch (...) {
        ReportFailure(where, name);  // no memory for more
    }
}

void Window::Destroy() {
    if (hwnd_) ::DestroyWindow(hwnd_);  // WM_NCDESTROY forgets the handle
}

void Window::RunLater(std::function<void()> step) {
    if (!hwnd_) return;
    later_.push_back(std::move(step));
    if (!::PostMessageW(hwnd_, message::kRunLater, 0, 0)) {
        later_.pop_back();
        ReportLastError(L"RunLater", L"the step could not be posted");
    }
}

void Window::RunNextLater() {
    if (later_.empty()) return;
    std::function<void()> step = std::move(later_.front());
    later_.pop_front();
    step();
}

Window* Window::FromHandle(HWND hwnd) {
    if (!hwnd || ::GetClassLongPtrW(hwnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&Window::Procedure)) {
        return nullptr;
    }
    return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, kObjectSlot));
}

HWND Window::Create(const ClassInfo& cls, DWORD exStyle, DWORD style, const wchar_t* caption, const RECT& rect,
                    HWND parentOrOwner, HMENU menu) {
    WNDCLASSEXW wc{sizeof wc};
    if (!::GetClassInfoExW(Instance(), cls.name, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        wc.style = cls.style;
        wc.lpfnWndProc = &Window::Procedure;
        wc.cbWndExtra = sizeof(Window*);
        wc.hInstance = Instance();
        wc.hIcon = cls.icon;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        if (!::RegisterClassExW(&wc)) {
            ReportLastError(L"window", std::wstring(L"the class ") + cls.name + L" could not be registered");
            return nullptr;
        }
    }
    HWND made = ::CreateWindowExW(exStyle, cls.name, caption, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parentOrOwner, menu, Instance(), this);
    if (!made) {
        ReportLastError(L"window", std::wstring(L"a window of the class ") + cls.name + L" could not be made");
    }
    return made;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return Default(msg, wParam, lParam); }

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, kObjectSlot));
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, kObjectSlot, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);

    // A handler that throws (out of memory, say) loses its action, not the program.
    const LRESULT result = CatchAll(
        [&] {
            if (msg != message::kRunLater) return self->HandleMessage(msg, wParam, lParam);
            self->RunNextLater();
            return LRESULT{0};
        },
        [&] { return ::DefWindowProcW(hwnd, msg, wParam, lParam); }, L"window procedure");
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, kObjectSlot, 0);
        self->hwnd_ = nullptr;
        self->later_.clear();  // their messages go nowhere now
        CatchAll([&] { self->OnDestroyed(); }, [] {}, L"window procedure");
    }
    return result;
}

}  // namespace win
