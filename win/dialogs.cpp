/*
 * Binds each common-dialog seam to a plain function that passes the caller's structure to the
 * matching wide-character platform call and returns its answer unchanged.
 */
#include "win/dialogs.h"

namespace win {
namespace {

// These wrappers have the seams' exact signatures: the platform calls take pointers, and the seams
// take references.
BOOL RealChooseColor(CHOOSECOLORW& block) { return ::ChooseColorW(&block); }
BOOL RealChooseFont(CHOOSEFONTW& block) { return ::ChooseFontW(&block); }
BOOL RealOpenFile(OPENFILENAMEW& block) { return ::GetOpenFileNameW(&block); }
BOOL RealSaveFile(OPENFILENAMEW& block) { return ::GetSaveFileNameW(&block); }
BOOL RealPrint(PRINTDLGW& block) { return ::PrintDlgW(&block); }
LPITEMIDLIST RealBrowseForFolder(BROWSEINFOW& block) { return ::SHBrowseForFolderW(&block); }

}  // namespace

Seam<BOOL(CHOOSECOLORW&)> ChooseColorDialog{&RealChooseColor};
Seam<BOOL(CHOOSEFONTW&)> ChooseFontDialog{&RealChooseFont};
Seam<BOOL(OPENFILENAMEW&)> OpenFileDialog{&RealOpenFile};
Seam<BOOL(OPENFILENAMEW&)> SaveFileDialog{&RealSaveFile};
Seam<BOOL(PRINTDLGW&)> PrintDialog{&RealPrint};
Seam<LPITEMIDLIST(BROWSEINFOW&)> BrowseForFolderDialog{&RealBrowseForFolder};

}  // namespace win
