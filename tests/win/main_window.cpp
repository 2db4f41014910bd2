#include "main_window.h"

namespace testing_support {

bool ListingShown(const tolvane::Form1& form, int timeoutMs) {
    return PumpUntil([&] { return !form.ListingUnderWay() && !form.ListingViewBehind(); }, timeoutMs);
}

bool AllJobsReported(int timeoutMs) {
    const bool reported = PumpUntil(
        [] { return tolvane::PageLoader::LoadsOut() == 0 && tolvane::AdapterQueryInBackground::QueriesOut() == 0; },
        timeoutMs);
    // A report is posted before it counts as made: it is in the queue now.
    PumpQueued();
    return reported;
}

void MainWindowTest::SetUp() {
    ASSERT_TRUE(form.Create()) << "error " << ::GetLastError();
    form.Show();
    // In front, as a user finds it, with what showing it posted handled.
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == form.hwnd(); }));
    PumpQueued();
}

void MainWindowTest::TearDown() {
    if (form.hwnd()) ::DestroyWindow(form.hwnd());
    TakeQuit();
}

}  // namespace testing_support
