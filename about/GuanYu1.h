// The About box: a borderless light-blue panel with the product heading, a
// summary of what the program does, the maker's block with three links, and
// "确定". It has no title bar, so it is moved by dragging its free surface.
#pragma once

#include <windows.h>

#include "win/form.h"

namespace tolvane {

class GuanYu1 : public win::Form {
public:
    ~GuanYu1() override { Destroy(); }

    // Creates the box owned by `owner` (hidden until Show()).
    bool Create(HWND owner);

    win::Control Label1, Label11, Label2, Label10, Text3, Label3, Label12, Text1, Text2, Label4, Label8, Label7,
        Label9;

    // Where the last left-button press on the box was, in twips from its top-left corner.
    int DragStartX = 0;
    int DragStartY = 0;

    // The page each link label opens (0 Label4, 1 Label8, 2 Label7); empty
    // for any other index.
    static const wchar_t* PageOf(int linkIndex);

private:
    void Form_Load();
    void Form_MouseDown(WPARAM buttons, POINT at);
    void Form_MouseMove(WPARAM buttons, POINT at);
    void Label3_Click();
    void OpenPage(const wchar_t* address);

    void OnPaint(HDC dc) override;
    void OnClick(win::Control& from) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace tolvane
