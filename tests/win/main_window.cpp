#include "main_window.h"

namespace testing_support {

bool ListingShown(const tolvane::Form1& form, int timeoutMs) {
    return PumpUntil([&] { return !form.ListingUnderWay(); }, timeoutMs);
}

void MainWindowTest::SetUp() {
    ASSERT_TRUE(form.Create()) << "error " << ::GetLastError();
    form.Show();
    Pump(50);
}

void MainWindowTest::TearDown() {
    if (form.hwnd()) ::DestroyWindow(form.hwnd());
    TakeQuit();
}

}  // namespace testing_support
