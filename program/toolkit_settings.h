// What the program hands the toolkit before its first window: the font of its
// windows (宋体 9 pt, GB2312), the input box's captions, the prefix of the
// toolkit's window classes ("TolvanePage"...), its hand pointer. WinMain calls
// it, and so does every test or tour program that shows the program's
// windows, so that they look and are named as in the program.
#pragma once

namespace tolvane {

void ConfigureToolkit();

}  // namespace tolvane
