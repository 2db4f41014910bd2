// The toolkit's own test program: the toolkit alone, on windows of the tests'
// own, under Wine. It hands the toolkit settings none of which are the
// toolkit's defaults, so that the tests see them reach their places.
#include <windows.h>

#include "support.h"
#include "win/settings.h"

int main(int argc, char** argv) {
    win::Configure({
        .defaultFont = {.face = L"宋体", .points = 9, .charset = GB2312_CHARSET},
        .okCaption = L"确定",
        .cancelCaption = L"取消",
        .classPrefix = L"WinTest",
        .handPointer = ::LoadCursorW(nullptr, IDC_CROSS),
    });
    return testing_support::RunTestProgram(argc, argv);
}
