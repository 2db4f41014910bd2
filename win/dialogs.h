// The platform's common dialogs (W forms) behind seams: the default is the
// real dialog; a test replaces one only for a case it cannot drive for real
// (a printer confirmed on a machine without one). Each takes the dialog's
// own structure, filled as for the platform, and answers as the platform does.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include "win/seam.h"

namespace win {

extern Seam<BOOL(CHOOSECOLORW&)> ChooseColorDialog;
extern Seam<BOOL(CHOOSEFONTW&)> ChooseFontDialog;
extern Seam<BOOL(OPENFILENAMEW&)> OpenFileDialog;
extern Seam<BOOL(OPENFILENAMEW&)> SaveFileDialog;
extern Seam<BOOL(PRINTDLGW&)> PrintDialog;
// The shell's folder browser: an item ID list the caller frees, or null.
extern Seam<LPITEMIDLIST(BROWSEINFOW&)> BrowseForFolderDialog;

}  // namespace win
