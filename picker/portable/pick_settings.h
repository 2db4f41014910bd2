// The values a ucPickBox keeps, without its window: the stored properties
// with their rules, the run-time defaults, the defaults of a newly placed
// control, and how the values are saved with and loaded from the window that
// holds the control.
//
// Property writes go through the Set... functions: each stores by the
// property's rule and returns the key the write marks changed, for the
// control to tell its host. The window side adds the effects on its parts.
// Loading, `Reset` and the pickers store into the fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picker/portable/pick_text.h"
#include "picker/portable/property_store.h"

namespace tolvane::picker {

inline constexpr std::wstring_view kPickBoxVersion = L"2.0.200";

// DialogType values.
enum PickType : int32_t {
    kPickColor = 0,
    kPickFolder = 1,
    kPickFont = 2,
    kPickOpen = 3,
    kPickSave = 4,
    kPickPrinter = 5,
};

// The file choosers' flags that go with a dialog type: &H382004 for the
// file-open chooser, &H280006 otherwise.
int32_t FileFlagsFor(int32_t dialogType);

struct PickSettings {
    // Stored values, in the order they are saved.
    int32_t Appearance = 0;
    bool UseAutoForeColor = false;
    int32_t BackColor = 0;
    int32_t Color = 0;
    int32_t ColorFlags = 0;
    std::wstring DefaultExt;
    std::array<std::wstring, 6> DialogMsg;  // caption of each dialog type
    int32_t DialogType = kPickColor;
    bool Enabled = false;
    int32_t FileFlags = 0;
    std::wstring Filters;
    int32_t FolderFlags = 0;
    std::optional<StoredFont> Font;
    int32_t FontFlags = 0;
    int32_t ForeColor = 0;
    bool MultiSelect = false;
    std::wstring Path;  // as assigned; the Path property reads QualifiedPath()
    std::wstring PrinterText;
    int32_t PrinterFlags = 0;
    std::array<std::wstring, 2> PrintStatusMsg;  // 0 cancelled, 1 done
    int32_t Theme = 0;
    std::array<std::wstring, 6> ToolTipTexts;  // tooltip of each dialog type
    bool UseDialogColor = false;
    bool UseDialogText = false;

    // Run-time state, never saved.
    bool PrintStatus = false;
    int32_t FileCount = 0;
    std::vector<std::wstring> Filenames;  // Filename(1) is Filenames[0]
    int32_t FontColor = 0;
    std::wstring SavedColorText;

    // A control just created: every value empty, then `Reset`.
    PickSettings();

    // The run-time defaults: captions, tooltips, filters, flags, an empty
    // path and file list, "False" as printer text... Color, DefaultExt,
    // Enabled, FolderFlags, MultiSelect, Theme and UseAutoForeColor stay.
    // Appearance 1, BackColor &HFFFFFF and ForeColor 0 are property writes:
    // their keys come back in that order, and the window applies them.
    std::array<std::wstring_view, 3> Reset();

    // A control placed anew, with nothing stored for it yet (after `Reset`):
    // Appearance 1, BackColor &HFFFFFF when it is 0, the English filters,
    // FileFlags by type, default flags, ForeColor 0, Theme 0,
    // UseAutoForeColor False; nothing is marked.
    void InitNewInstance();

    // Loads every stored value, a missing one taking its loading default
    // ("Font" before "FolderFlags"; FileFlags by the type just read). Nothing
    // is marked changed and Enabled is only recorded. A value of the wrong
    // kind counts as missing; a stored dialog type outside 0 to 5 is brought
    // into range as the property does.
    void ReadProperties(const PropertyStore& store);

    // Saves every value that differs from its saving default
    // ("FolderFlags" before "Font"). "PrintStatusMsg" and "ToolTipText1" get
    // two entries, so that loading gives both status messages the first one
    // and the font tooltip the folder's.
    void WriteProperties(PropertyStore& store) const;

    // Property reads with their index rules. DialogMsg and ToolTipTexts are
    // empty for an index outside 0 to 5 (an error for the caller);
    // PrintStatusMsg brings the index into 0 to 1; Filename counts from 1 and
    // is empty outside the list.
    std::optional<std::wstring> DialogMsgAt(int32_t index) const;
    std::optional<std::wstring> ToolTipTextAt(int32_t index) const;
    const std::wstring& PrintStatusMsgAt(int32_t index) const;
    std::optional<std::wstring> FilenameAt(int32_t index) const;
    std::wstring QualifiedPath(const FileExistsFunction& fileExists) const;

    // Property writes; each returns the key it marks changed.
    std::wstring_view SetAppearance(int32_t value);
    std::wstring_view SetBackColor(int32_t value);
    std::wstring_view SetColorFlags(int32_t value);
    std::wstring_view SetDefaultExt(std::wstring_view value);  // "." put in front unless there
    std::wstring_view SetDialogMsg(int32_t index, std::wstring_view value);  // index into 0..5
    std::wstring_view SetDialogType(int32_t value);                          // into 0..5
    std::wstring_view SetEnabled(bool value);
    std::wstring_view SetFileFlags(int32_t value);
    std::wstring_view SetFilters(std::wstring_view value);
    std::wstring_view SetFolderFlags(int32_t value);
    std::wstring_view SetFontFlags(int32_t value);
    std::wstring_view SetForeColor(int32_t value);
    std::wstring_view SetMultiSelect(bool value);
    // Stores QualifyPath of the new path. The window then shows it shortened
    // as the current type's caption (SetDialogMsg, its own mark) before it
    // marks "Path".
    std::wstring_view SetPath(std::wstring_view value, const FileExistsFunction& fileExists);
    std::wstring_view SetPrinterFlags(int32_t value);
    std::wstring_view SetPrintStatus(bool value);  // marked, but never saved
    std::wstring_view SetPrintStatusMsg(int32_t index, std::wstring_view value);  // index into 0..1
    std::wstring_view SetTheme(int32_t value);  // any number
    // Empty (nothing stored) for an index outside 0 to 5; index 5 marks
    // "ToolTipText5", a key that is never saved.
    std::optional<std::wstring_view> SetToolTipText(int32_t index, std::wstring_view value);
    std::wstring_view SetUseAutoForeColor(bool value);
    std::wstring_view SetUseDialogColor(bool value);
    std::wstring_view SetUseDialogText(bool value);
};

// The settings text a dialog of this program keeps for its picker, as a form
// declares it beside its control table: `dialogType` 1 for the save dialog's
// folder picker, 0 (not listed then) for the font and colour dialog's two
// colour pickers. Each key appears once; Enabled is False, which loading only
// records.
std::wstring DialogPickerSettings(int32_t dialogType);

}  // namespace tolvane::picker
