// The font and colour dialog of the ipconfig viewer. It works on a sample
// box of its own: at load the sample takes the viewer's font and colours,
// every choice changes the sample at once, and "确定" gives both of the
// viewer's boxes the sample's font and colours. "取消" and the close button
// leave the viewer as it was.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "picker/portable/pick_settings.h"
#include "picker/ucPickBox.h"
#include "win/form.h"

namespace tolvane {

class Form2;

class Form4 : public win::Form {
public:
    // The dialog of `viewer`, whose Text1 it reads and whose Text1 and Text2 it sets.
    explicit Form4(Form2& viewer);
    ~Form4() override { Destroy(); }

    // Creates the dialog owned by `owner` (hidden until shown) and runs its load steps.
    bool Create(HWND owner);

    // 字形: 删除线, 加粗, 倾斜, 下划线.
    win::Control Frame1, Check2, Check3, Check1, Check4;
    win::Control Label1, Label2, Label4, Combo3, Label5, Combo1, Text1, Command1, Command2;
    // Text colour and background colour of the sample, with the settings
    // this dialog keeps for them.
    ucPickBox ucPickBox1{picker::DialogPickerSettings(picker::kPickColor)};
    ucPickBox ucPickBox2{picker::DialogPickerSettings(picker::kPickColor)};

    // The screen's font names in the platform's order, each once.
    static std::vector<std::wstring> ScreenFonts();

    // Gives `to` the font and colours of `from`, in this order: font name,
    // size, italic, bold, underline, strikethrough, text colour, background
    // colour.
    static void CopyFontAndColours(const win::Control& from, win::Control& to);

private:
    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Combo1_Change();
    void Combo1_Click();
    void Combo3_Change();
    void Combo3_Click();
    void Combo3_KeyPress(wchar_t& KeyAscii);
    void ucPickBox1_Click();
    void ucPickBox2_Click();
    void Command1_Click();
    void Command2_Click();

    void SetSampleFont(const win::FontSpec& font);
    // The sample's font with `style` on when `box` is ticked, off otherwise.
    void SetSampleStyle(bool win::FontSpec::*style, const win::Control& box);

    void OnClick(win::Control& from) override;
    void OnChange(win::Control& from) override;
    void OnKeyPress(win::Control& from, wchar_t& key) override;

    Form2& viewer_;
    // Whether the picker's chooser gave a colour since its last Click.
    bool textColourChosen_ = false;
    bool backColourChosen_ = false;
};

}  // namespace tolvane
