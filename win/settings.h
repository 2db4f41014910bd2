// What a program hands the toolkit when it starts: the choices the toolkit
// cannot make for it. Its language (the input box's buttons), its look (the
// font of its windows), the names of the toolkit's own window classes (so
// that they are the program's own, and tools find its windows by class) and
// its pointer over links. Configure() once, before the first window is made;
// without it the toolkit uses the plain defaults below.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/font.h"

namespace win {

struct Settings {
    // The font of a window and its controls, unless its table names another.
    FontSpec defaultFont;
    // The input box's buttons (win/input_box.h).
    std::wstring okCaption = L"OK";
    std::wstring cancelCaption = L"Cancel";
    // Put in front of the names of the toolkit's own window classes: "Page",
    // "Picture", "ReplyWindow", "InputBox".
    std::wstring classPrefix = L"Win";
    // The pointer over a control whose look asks for the hand (a link); null
    // for the system's hand.
    HCURSOR handPointer = nullptr;
};

void Configure(Settings settings);
const Settings& Configured();

// The font of a window and its controls unless told otherwise: the one the
// program handed in.
const FontSpec& DefaultFont();

// The full name of one of the toolkit's own window classes: the program's
// prefix, then `name`. The text stays for the life of the program.
const wchar_t* ClassName(std::wstring_view name);

}  // namespace win
