/*
 * Hands the toolkit the program's settings in one call, before any window is made: the window
 * font, the input box's captions, the prefix of its window classes and its hand pointer.
 */
#include "program/toolkit_settings.h"

#include "resources/resource.h"
#include "win/settings.h"
#include "win/window.h"

namespace tolvane {

void ConfigureToolkit() {
    // The hand pointer is loaded from this program's own resources by its identifier.
    win::Configure({
        .defaultFont = {.face = L"宋体", .points = 9, .charset = GB2312_CHARSET},
        .okCaption = L"确定",
        .cancelCaption = L"取消",
        .classPrefix = L"Tolvane",
        .handPointer = ::LoadCursorW(win::Instance(), MAKEINTRESOURCEW(IDC_HAND_POINTER)),
    });
}

}  // namespace tolvane
