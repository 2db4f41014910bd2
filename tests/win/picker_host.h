// A small window of the tests' own holding a ucPickBox, and recorders of the
// control's events and of the failures reported.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "picker/ucPickBox.h"
#include "win/form.h"

namespace testing_support {

class PickerHost : public win::Form {
public:
    // `settings`: the control's stored settings text (empty: placed anew).
    explicit PickerHost(std::wstring settings = {}) : ucPickBox1(std::move(settings)) {}
    ~PickerHost() override { Destroy(); }

    // The picker at 120, 120 with the size given, and a text box below it.
    bool Create(int width = 2400, int height = 315);

    tolvane::ucPickBox ucPickBox1;
    win::Control Text1;
};

// Takes the failures reported so far, each as "where | what".
std::vector<std::wstring> TakeReportedLines();

// Each event as a line: its name and arguments ("KeyPress 97", "Click").
class EventLog {
public:
    explicit EventLog(tolvane::ucPickBox& picker);
    std::vector<std::string> lines;
    int Count(const std::string& name) const;
    // What a KeyPress handler does with the key: 0 keeps it.
    int replaceKey = 0;
};

}  // namespace testing_support
