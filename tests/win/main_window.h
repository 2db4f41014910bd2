// The program's main window in a test: made and shown for each test, and gone
// after it.
#pragma once

#include "mainwindow/Form1.h"
#include "support.h"

namespace testing_support {

// Processes messages until every page load and adapter query of the process
// has reported from its thread, replaced and abandoned ones included, and
// their reports have been handled: nothing of them is still to come. Tests
// wait for this before they check that something did not happen.
bool AllJobsReported(int timeoutMs = 10000);

// Processes messages until the main window's adapter listing is in its boxes
// (WMI answers on another thread); false if it is not within `timeoutMs`.
bool ListingShown(const tolvane::Form1& form, int timeoutMs = 15000);

// A test with the main window created and shown, and gone after it.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() = default;
    explicit MainWindowTest(tolvane::Services services) : form(std::move(services)) {}
    void SetUp() override;
    void TearDown() override;
    tolvane::Form1 form;
};

}  // namespace testing_support
