/*
 * Builds the tests' host window holding the picker with a text box below it, turns the failures
 * reported so far into "where | what" lines, and records each picker event as a text line.
 * EventLog assigns every event handler in its constructor, replacing any set before, and its
 * KeyPress handler can rewrite the key through its reference. Count treats a line as one of an
 * event's when it equals the name or begins with the name and a space.
 */
#include "picker_host.h"

#include <algorithm>

#include "support.h"

namespace testing_support {

bool PickerHost::Create(int width, int height) {
    const Design design{.className = L"TolvanePickerHost",
                        .caption = L"ucPickBox",
                        .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                        .clientWidth = 6000,
                        .clientHeight = 2000};
    std::vector<win::ControlDef> controls = {
        {&ucPickBox1, win::Kind::Custom, 120, 120, width, height},
        {&Text1, win::Kind::TextBox, 120, 1200, 2400, 300},
    };
    if (!CreateForm(design, std::move(controls), nullptr)) return false;
    Show();
    return true;
}

std::vector<std::wstring> TakeReportedLines() {
    std::vector<std::wstring> lines;
    for (const Reported& report : TakeReportedFailures()) lines.push_back(report.where + L" | " + report.what);
    return lines;
}

EventLog::EventLog(tolvane::ucPickBox& picker) {
    auto& e = picker.Events;
    // Every handler keeps this log's pointer, so the log must outlive any event the picker raises.
    const auto add = [this](std::string line) { lines.push_back(std::move(line)); };
    e.Click = [add] { add("Click"); };
    e.ColorChanged = [add](int32_t& colour) { add("ColorChanged " + std::to_string(colour)); };
    e.DblClick = [add] { add("DblClick"); };
    e.DropClick = [add] { add("DropClick"); };
    e.FontChanged = [add](std::wstring&) { add("FontChanged"); };
    e.KeyDown = [add](int& key, int&) { add("KeyDown " + std::to_string(key)); };
    e.KeyPress = [this, add](int& key) {
        add("KeyPress " + std::to_string(key));
        // 0 leaves the key alone; -1 sets it to 0; any other value replaces it, so replaceKey 'z'
        // turns a typed 'b' into 'z'.
        if (replaceKey) key = replaceKey == -1 ? 0 : replaceKey;
    };
    e.KeyUp = [add](int& key, int&) { add("KeyUp " + std::to_string(key)); };
    e.MouseDown = [add](int& button, int&, float&, float&) { add("MouseDown " + std::to_string(button)); };
    e.MouseMove = [add](int&, int&, float&, float&) { add("MouseMove"); };
    e.MouseUp = [add](int& button, int&, float&, float&) { add("MouseUp " + std::to_string(button)); };
    e.PathChanged = [add] { add("PathChanged"); };
    e.PrintStatus = [add](std::wstring&) { add("PrintStatus"); };
    e.MouseEnter = [add] { add("MouseEnter"); };
    e.MouseLeave = [add] { add("MouseLeave"); };
    e.Status = [add](std::wstring) { add("Status"); };
}

int EventLog::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        // rfind at 0 is a prefix test: "ColorChanged" matches "ColorChanged 255", while "Key"
        // matches no "KeyDown 65".
        return line == name || line.rfind(name + " ", 0) == 0;
    }));
}

}  // namespace testing_support
