// The ipconfig viewer: shows what `ipconfig /all` prints. At load it starts
// the command hidden, its output redirected into the capture file in the
// temporary folder, and reads that file as soon as the command ends; Timer1
// reloads it until Text1 holds text.
// Text1 is the wrapped view and holds the text; Text2, the unwrapped view,
// gets a copy when word wrap is switched off.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win/form.h"
#include "win/handle_wait.h"
#include "win/handles.h"
#include "win/menu.h"
#include "win/timer.h"

namespace tolvane {

class Form2 : public win::Form {
public:
    ~Form2() override { Destroy(); }

    // Creates the viewer owned by the main window `owner` and runs its load
    // steps (the capture starts); the window stays hidden until Show().
    bool Create(HWND owner);

    win::Control Text1, Text2;
    win::Timer Timer1;
    // Hears, on the window's thread, that the command writing the capture has ended.
    win::HandleWait CaptureCommand{[this] { CaptureCommand_Ended(); }};
    // 文件(&F) and 格式(&O), with their items.
    win::MenuItem AKF, asdasd, Bcwj, fdsf, dsadf, fdfas, df;
    win::MenuItem dfe, sdasde, dfsdf;

    // The temporary folder as the system reported it at load, with its
    // trailing backslash; empty if it reported none.
    std::wstring TempFolder;
    // Where the capture is written and read.
    std::wstring CaptureFile() const;

    void RunIpconfigCapture();
    void LoadCaptureFile();

    // The command of this opening that writes the capture; empty if it could not start.
    const win::UniqueHandle& CaptureProcess() const { return capture_; }

private:
    void Form_Load(HWND mainWindow);
    void Form_Resize();
    void Timer1_Timer();
    void CaptureCommand_Ended();
    void asdasd_Click();
    void Bcwj_Click();
    void dsadf_Click();
    void df_Click();
    void sdasde_Click();
    void dfsdf_Click();

    void OnResize() override;
    void OnTimer(UINT_PTR id) override;
    void OnMenu(WORD id) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A file's last-write time and size: what tells a capture this opening
    // wrote from one an earlier opening left.
    struct FileStamp {
        ULONGLONG written = 0, size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::wstring& path);

    win::UniqueHandle capture_;
    // 刷新信息 was chosen while the command still ran: the capture is read when it ends.
    bool refreshWhenEnded_ = false;
    // The capture file as it was just before the command started; nothing if there was none.
    std::optional<FileStamp> earlier_;
};

}  // namespace tolvane
