// The window base: steps run later on a window's thread, in turn with its
// posted messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "test_form.h"

using namespace testing_support;

namespace {

// A program's own private message, which the toolkit leaves to it.
constexpr UINT kNote = WM_APP + 1;

// An empty form that notes the kNote messages it handles.
class Plain : public TestForm {
public:
    std::vector<std::string> log;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kNote) {
            log.push_back("message " + std::to_string(wParam));
            return 0;
        }
        return TestForm::HandleMessage(msg, wParam, lParam);
    }
};

using Log = std::vector<std::string>;

TEST(ToolkitWindow, AStepRunLaterTakesItsTurnWithThePostedMessages) {
    Plain form;
    ASSERT_TRUE(form.Create());
    ::PostMessageW(form.hwnd(), kNote, 1, 0);
    form.RunLater([&] {
        form.log.push_back("step A");
        // A step asked for by a step runs after what is queued meanwhile.
        form.RunLater([&] { form.log.push_back("step C"); });
        ::PostMessageW(form.hwnd(), kNote, 3, 0);
    });
    ::PostMessageW(form.hwnd(), kNote, 2, 0);
    form.RunLater([&] { form.log.push_back("step B"); });
    EXPECT_TRUE(form.log.empty());  // nothing runs at once
    EXPECT_TRUE(PumpUntil([&] { return form.log.size() == 6; }));
    EXPECT_EQ(form.log, (Log{"message 1", "step A", "message 2", "step B", "step C", "message 3"}));
}

TEST(ToolkitWindow, AStepOfAWindowDestroyedFirstNeverRuns) {
    Plain form;
    ASSERT_TRUE(form.Create());
    form.RunLater([&] { form.log.push_back("lost"); });
    form.Destroy();
    // The same object with a window anew: only its own steps run.
    ASSERT_TRUE(form.Create());
    form.RunLater([&] { form.log.push_back("kept"); });
    // Posted before it, the lost step's message would have come first.
    EXPECT_TRUE(PumpUntil([&] { return !form.log.empty(); }));
    EXPECT_EQ(form.log, (Log{"kept"}));
    // No window: nothing is kept.
    form.Destroy();
    form.RunLater([&] { form.log.push_back("no window"); });
    EXPECT_EQ(form.log, (Log{"kept"}));
}

}  // namespace
