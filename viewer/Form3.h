// The save dialog of the ipconfig viewer: a folder picked with the picker,
// a file name (preset "ipconfig信息.txt"), and "保存" writes the viewer's
// Text1 into that folder under that name. Neither button answers Enter or
// Esc on its own.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "picker/portable/pick_settings.h"
#include "picker/ucPickBox.h"
#include "win/form.h"

namespace tolvane {

class Form2;

class Form3 : public win::Form {
public:
    // The dialog of `viewer`, whose Text1 it saves.
    explicit Form3(Form2& viewer) : viewer_(viewer) {}
    ~Form3() override { Destroy(); }

    // Creates the dialog owned by `owner` (hidden until shown).
    bool Create(HWND owner);

    win::Control Label1, Label2, Text1, Command1, Command2;
    // The folder picker, with the settings this dialog keeps for it.
    ucPickBox ucPickBox1{picker::DialogPickerSettings(picker::kPickFolder)};

    // The bytes the file gets for `text`: the ANSI code page when it holds
    // every character, else UTF-8 after a byte-order mark, so that nothing
    // typed is lost as "?".
    static std::string FileBytes(std::wstring_view text);
    // Writes `bytes` as the file `path` without ever leaving a part-written
    // file there: into a new file beside it, which then replaces it. An
    // existing file stays as it was when anything fails. Returns 0 or the
    // platform's error.
    static DWORD WriteWholeFile(const std::wstring& path, std::string_view bytes);

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    void OnClick(win::Control& from) override;

    Form2& viewer_;
};

}  // namespace tolvane
