// A small modal window that asks for one line of text: the prompt, a box for
// the answer, OK (Enter's button) and Cancel (Esc's), captioned as the
// program's settings say (win/settings.h). Behind a seam, so that
// a test can answer it without showing it; the default shows the real window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win/seam.h"

namespace win {

// Asks `prompt` (line breaks allowed) in a window captioned `title`, owned
// by `owner`, with its top-left corner at `twips` on the screen (kept on the
// screen). The text typed when the user confirms; nothing on Cancel, Esc or
// when the window is closed.
using InputBoxSignature = std::optional<std::wstring>(HWND owner, const std::wstring& prompt, const std::wstring& title,
                                                      POINT twips);
extern Seam<InputBoxSignature> InputBox;

// The window's class, for tests that find it on the screen: the program's
// class prefix (win/settings.h) and "InputBox".
const wchar_t* InputBoxClass();

}  // namespace win
