/*
 * Helpers for form tests: a plain test form, the captions of the input box's buttons read from
 * inside its modal loop, and a CBT hook that stops windows of one class from being made on this
 * thread while a RefusedWindows lives.
 */
#include "test_form.h"

#include <gtest/gtest.h>

#include "support.h"
#include "win/input_box.h"

namespace testing_support {

bool TestForm::Create(std::vector<win::ControlDef> table, const wchar_t* className, DWORD style) {
    const Design design{.className = className,
                        .caption = L"Test",
                        .style = style,
                        .clientWidth = 4800,
                        .clientHeight = 3600};
    return CreateForm(design, std::move(table), nullptr);
}

std::vector<std::wstring> InputBoxButtons(HWND owner) {
    std::vector<std::wstring> captions;
    // Runs from the ModalSteps timer inside InputBox's own modal loop, collecting button captions
    // in child order before posting the close that ends it.
    ModalSteps look({{win::InputBoxClass(), [&](HWND box) {
                          for (HWND button = ::FindWindowExW(box, nullptr, L"Button", nullptr); button;
                               button = ::FindWindowExW(box, button, L"Button", nullptr)) {
                              captions.push_back(TextOf(button));
                          }
                          ::PostMessageW(box, WM_CLOSE, 0, 0);
                          return true;
                      }}});
    EXPECT_EQ(win::InputBox(owner, L"?", L"Test", {600, 600}), std::nullopt);
    EXPECT_TRUE(look.finished());
    return captions;
}

namespace {
// The one live RefusedWindows that the static Hook reads, as a hook procedure gets no object; the
// destructor clears it.
RefusedWindows* refusing = nullptr;
}  // namespace

RefusedWindows::RefusedWindows(std::wstring className) : className_(std::move(className)) {
    EXPECT_EQ(refusing, nullptr) << "one at a time";
    refusing = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
}

RefusedWindows::~RefusedWindows() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    refusing = nullptr;
}

LRESULT CALLBACK RefusedWindows::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && refusing) {
        wchar_t name[256] = L"";
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 256);
        // Class names compare without case; returning 1 for HCBT_CREATEWND makes the creation
        // fail, and each refusal is counted.
        if (::lstrcmpiW(name, refusing->className_.c_str()) == 0) {
            ++refusing->refused_;
            return 1;  // not made
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace testing_support
