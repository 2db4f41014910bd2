/*
 * Answers WM_GETOBJECT for a window's client area by wrapping the platform's standard accessible
 * object in an overlay that changes a few answers and passes every other call through.
 * AnswerGetObject makes the platform object, hands its only reference to the overlay, and returns
 * the LRESULT the platform builds from the overlay; from then on the overlay lives as long as its
 * reference count. The overlay changes the name and role only for the object itself (CHILDID_SELF)
 * and only when the traits set them. It rewrites a page tab's state from the control's check
 * state. NameFromLabel turns a label's text into such a name.
 */
#include "win/accessible.h"

#include <memory>
#include <utility>

namespace win {
namespace {

// The blanks a label may carry around its text: space, tab, CR, LF and the ideographic space
// U+3000.
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\x3000'; }

// Gives up one reference to a COM object.
struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
// Holds one COM reference and gives it up with Release when destroyed, so the platform's object is
// released when the overlay goes.
template <class T>
using ComOwner = std::unique_ptr<T, ComRelease>;

// True only when the VARIANT names the object itself; any other type or child id counts as a child
// and keeps the platform's answers.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The platform's object for a window's client area, with some answers of
// its own. Everything it does not change is the platform's object's answer,
// also for the children (a list's items).
class AccessibleOverlay final : public IAccessible {
public:
    // Takes over the one reference in `platform`; the overlay's own count starts at 1, owned by
    // whoever made it.
    AccessibleOverlay(HWND hwnd, ComOwner<IAccessible> platform, AccessibleTraits traits)
        : hwnd_(hwnd), platform_(std::move(platform)), traits_(std::move(traits)) {}
    AccessibleOverlay(const AccessibleOverlay&) = delete;
    AccessibleOverlay& operator=(const AccessibleOverlay&) = delete;

    // --- IUnknown --------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // IUnknown, IDispatch and IAccessible are answered with the overlay itself, so a client
        // that asks again keeps getting the changed answers; anything else comes from the
        // platform's object and holds a reference to that object, not to the overlay.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // What else the platform's object offers (walking its children, its window).
        return platform_->QueryInterface(iid, object);
    }
    // Interlocked, so the count stays right when references are taken and dropped on more than one
    // thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = ::InterlockedDecrement(&references_);
        // The last reference deletes the overlay, and its ComOwner member then releases the
        // platform's object.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // --- IDispatch ----------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return platform_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return platform_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return platform_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return platform_->Invoke(id, iid, locale, flags, params, result, exception, argumentError);
    }

    // --- IAccessible: what changes -------------------------------------------------
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A child's name (a list item), or an empty name in the traits, comes from the platform;
        // the BSTR is allocated by length, so the whole name is copied, and the caller frees it.
        if (!IsSelf(child) || traits_.name.empty()) return platform_->get_accName(child, name);
        if (!name) return E_POINTER;
        *name = ::SysAllocStringLen(traits_.name.data(), static_cast<UINT>(traits_.name.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Role 0 means no change; a set role is handed back as a VT_I4 value, the way the platform
        // gives ROLE_SYSTEM_* constants.
        if (!IsSelf(child) || traits_.role == 0) return platform_->get_accRole(child, role);
        if (!role) return E_POINTER;
        ::VariantInit(role);
        role->vt = VT_I4;
        role->lVal = traits_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        // The platform's state is asked first and then edited, so a failure, a null pointer or a
        // state that is not a VT_I4 passes through unchanged.
        const HRESULT result = platform_->get_accState(child, state);
        if (!IsSelf(child) || !traits_.pageTab || FAILED(result) || !state || state->vt != VT_I4) return result;
        // A tab is selected, not checked or pressed.
        LONG flags = state->lVal & ~(STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED | STATE_SYSTEM_MIXED);
        flags |= STATE_SYSTEM_SELECTABLE;
        // BM_GETCHECK is read at each query, so the answer follows the tab without the overlay
        // being told; e.g. a checked tab reporting CHECKED|FOCUSED ends as
        // FOCUSED|SELECTABLE|SELECTED.
        if (::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED) flags |= STATE_SYSTEM_SELECTED;
        state->lVal = flags;
        return result;
    }

    // --- IAccessible: the platform's answers ------------------------------------------
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return platform_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return platform_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return platform_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return platform_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return platform_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return platform_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return platform_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return platform_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return platform_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return platform_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return platform_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return platform_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return platform_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return platform_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return platform_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return platform_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return platform_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return platform_->put_accValue(child, value);
    }

private:
    // Private, so the overlay can neither live on the stack nor be deleted except by Release.
    ~AccessibleOverlay() = default;  // through Release only

    // The creator's reference, taken over by a ComOwner in AnswerGetObject.
    LONG references_ = 1;
    // The control whose check state a page tab reports.
    const HWND hwnd_;
    const ComOwner<IAccessible> platform_;
    const AccessibleTraits traits_;
};

}  // namespace

// Walks the text once: "&&" gives one '&' and a lone '&' is dropped, one at the very end included.
// Then a run of blanks and colons in any mix is cut from the end, and blanks from the start; e.g.
// "&Name: " gives "Name", and "A && B" gives "A & B".
std::wstring NameFromLabel(std::wstring_view text) {
    std::wstring name;
    name.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            // "&&" is an ampersand; a single one marks the mnemonic.
            if (i + 1 < text.size() && text[i + 1] == L'&') {
                name += L'&';
                ++i;
            }
            continue;
        }
        name += text[i];
    }
    // Colons inside the text stay; only those at the end go, e.g. "Time: 12:" gives "Time: 12".
    while (!name.empty() && (IsSpace(name.back()) || name.back() == L':' || name.back() == L'\xFF1A')) {
        name.pop_back();
    }
    size_t first = 0;
    while (first < name.size() && IsSpace(name[first])) ++first;
    return name.substr(first);
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleTraits traits) {
    // Any other object id gets 0, so the window's own procedure answers. lParam is compared as a
    // LONG because OBJID_CLIENT is a negative 32-bit id.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    IAccessible* made = nullptr;
    if (FAILED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&made))) ||
        !made) {
        return 0;
    }
    // From here the platform's reference is owned, so if new or the constructor throws, the
    // platform's object is still released.
    ComOwner<IAccessible> platform(made);
    ComOwner<IAccessible> overlay(new AccessibleOverlay(hwnd, std::move(platform), std::move(traits)));
    // The answer holds a reference of its own; ours goes with `overlay`.
    const LRESULT answer = ::LresultFromObject(kIidAccessible, wParam, overlay.get());
    // LresultFromObject adds its own reference for the client. A failure is a negative HRESULT; it
    // becomes 0, and when `overlay` goes, its release of the last reference frees the overlay and
    // the platform's object.
    return answer < 0 ? 0 : answer;
}

}  // namespace win
