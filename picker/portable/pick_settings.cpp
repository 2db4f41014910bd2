/*
 * Keeps the picker control's property values and the three sets of defaults they meet: Reset's
 * run-time texts, the loading fallbacks in ReadProperties, and the saving defaults that
 * WriteProperties compares each value against. Loader wraps each store read so that a missing or
 * wrongly typed value becomes its fallback. The constructor runs Reset, and InitNewInstance is
 * applied afterwards for a newly placed control. Each Set function stores one value and returns
 * the key the caller marks changed, and ClampType and InRange keep indexes inside the six per-type
 * arrays.
 */
#include "picker/portable/pick_settings.h"

#include <algorithm>

#include "portable/decimal_conversion.h"

namespace tolvane::picker {
namespace {

using Value = PropertyValue;

constexpr int32_t kWhite = 0xFFFFFF;
// Reset, InitNewInstance, loading and saving share the ColorFlags, FontFlags and PrinterFlags
// defaults, so a control left at them saves none of those keys. FolderFlags is only a load and
// save default.
constexpr int32_t kColorFlags = 259;
constexpr int32_t kFolderFlags = 4160;
constexpr int32_t kFontFlags = 74051;
constexpr int32_t kPrinterFlags = 0x200001;

constexpr std::array<std::wstring_view, 6> kDialogMsgKeys = {
    L"DialogMsg0", L"DialogMsg1", L"DialogMsg2", L"DialogMsg3", L"DialogMsg4", L"DialogMsg5",
};
// Saved and loaded under these keys: the folder and font tooltips share one.
constexpr std::array<std::wstring_view, 6> kToolTipKeys = {
    L"ToolTipText0", L"ToolTipText1", L"ToolTipText1", L"ToolTipText2", L"ToolTipText3", L"ToolTipText4",
};
// Marked changed when written.
constexpr std::array<std::wstring_view, 6> kToolTipMarks = {
    L"ToolTipText0", L"ToolTipText1", L"ToolTipText2", L"ToolTipText3", L"ToolTipText4", L"ToolTipText5",
};

// What a saved control falls back to (saving and loading alike).
constexpr std::array<std::wstring_view, 6> kStoredDialogMsg = {
    L"颜色选择...", L"文件夹选择...", L"字体选择...", L"文件选择...", L"文件选择...", L"打印机选择...",
};
constexpr std::array<std::wstring_view, 6> kStoredToolTips = {
    L"单击选择颜色.", L"单击选择文件夹.", L"单击选择字体.", L"单击选择文件.", L"单击选择文件.", L"单击选择打印机.",
};
// The status messages' defaults differ between saving and loading.
constexpr std::array<std::wstring_view, 2> kSavedPrintStatusMsg = {L"打印取消...", L"打印完成..."};
// Used only by ReadProperties; when the single "PrintStatusMsg" key is missing, each message falls
// back to its own entry here.
constexpr std::array<std::wstring_view, 2> kLoadedPrintStatusMsg = {L"打印已取消...", L"打印已完毕..."};

// What Reset puts back.
constexpr std::array<std::wstring_view, 6> kResetDialogMsg = {
    L"颜色...", L"文件夹...", L"字体...", L"文件位置...", L"文件位置...", L"打印机...",
};
constexpr std::array<std::wstring_view, 6> kResetToolTips = {
    L"单击此处选择颜色.", L"单击此处选择文件夹.", L"单击此处选择字体.",
    L"单击此处选择文件.", L"单击此处选择文件.", L"单击此处选择打印机.",
};
constexpr std::array<std::wstring_view, 2> kResetPrintStatusMsg = {L"打印已取消...", L"打印已完成..."};
// Reset's filters. InitNewInstance then replaces them with kNewInstanceFilters, while loading
// falls back to "" and BuildFilterText offers kDefaultFilters for that.
constexpr std::wstring_view kResetFilters = L"支持文件|*.*|全部文件 (*.*)";
constexpr std::wstring_view kNewInstanceFilters = L"Supported files|*.*|All Files (*.*)";

Value Text(std::wstring_view text) { return Value::Text(std::wstring(text)); }

// Example: -1 becomes kPickColor and 9 becomes kPickPrinter, so the result always indexes the six
// per-type arrays.
int32_t ClampType(int32_t value) { return std::clamp(value, int32_t{kPickColor}, int32_t{kPickPrinter}); }

// The sign is tested before the cast, so -1 is out of range rather than turned into a huge size.
bool InRange(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Reads of one stored value as its property's type; a value that does not
// convert counts as missing.
class Loader {
public:
    explicit Loader(const PropertyStore& store) : store_(store) {}
    // byDefault is the fallback's own number, taken unchecked, so the fallback must read as a
    // Long. A stored value that AsLong cannot give also ends as byDefault.
    int32_t Long(std::wstring_view key, Value fallback) const {
        const int32_t byDefault = *fallback.AsLong();
        return store_.Read(key, fallback).AsLong().value_or(byDefault);
    }
    int32_t Long(std::wstring_view key, int32_t fallback) const { return Long(key, Value::Long(fallback)); }
    bool Boolean(std::wstring_view key, bool fallback) const {
        return store_.Read(key, Value::Boolean(fallback)).AsBoolean().value_or(fallback);
    }
    std::wstring Text(std::wstring_view key, Value fallback) const {
        const std::wstring byDefault = *fallback.AsText();
        return store_.Read(key, fallback).AsText().value_or(byDefault);
    }
    std::wstring Text(std::wstring_view key, std::wstring_view fallback) const {
        return Text(key, Value::Text(std::wstring(fallback)));
    }
    std::optional<StoredFont> Font(std::wstring_view key) const { return store_.Read(key, Value()).AsFont(); }

private:
    const PropertyStore& store_;
};

}  // namespace

// Only kPickOpen gets the first set; every other type, kPickColor included, gets the second.
// Loading and saving call this with the current DialogType, so the FileFlags default follows the
// type.
int32_t FileFlagsFor(int32_t dialogType) { return dialogType == kPickOpen ? 0x382004 : 0x280006; }

PickSettings::PickSettings() { Reset(); }

std::array<std::wstring_view, 3> PickSettings::Reset() {
    // These three go through their setters only to collect the keys returned at the end; every
    // other field is assigned directly and marks nothing.
    const std::wstring_view appearance = SetAppearance(1);
    const std::wstring_view backColor = SetBackColor(kWhite);
    ColorFlags = kColorFlags;
    std::copy(kResetDialogMsg.begin(), kResetDialogMsg.end(), DialogMsg.begin());
    DialogType = kPickColor;
    Filters = kResetFilters;
    FileFlags = FileFlagsFor(DialogType);
    Font.reset();
    FontFlags = kFontFlags;
    const std::wstring_view foreColor = SetForeColor(0);
    // One empty name, so FilenameAt(1) gives "" while FilenameAt(2) gives nothing.
    Filenames.assign(1, std::wstring());
    Path.clear();
    PrinterText = L"False";
    PrinterFlags = kPrinterFlags;
    std::copy(kResetPrintStatusMsg.begin(), kResetPrintStatusMsg.end(), PrintStatusMsg.begin());
    std::copy(kResetToolTips.begin(), kResetToolTips.end(), ToolTipTexts.begin());
    UseDialogColor = false;
    UseDialogText = true;
    SavedColorText.clear();
    return {appearance, backColor, foreColor};
}

// Works on values Reset has already set and returns no keys. BackColor is kept unless it is 0, and
// FileFlags follows whatever DialogType now holds.
void PickSettings::InitNewInstance() {
    Appearance = 1;
    if (BackColor == 0) BackColor = kWhite;
    ColorFlags = kColorFlags;
    Filters = kNewInstanceFilters;
    FileFlags = FileFlagsFor(DialogType);
    ForeColor = 0;
    FontFlags = kFontFlags;
    PrinterFlags = kPrinterFlags;
    Theme = 0;
    UseAutoForeColor = false;
}

void PickSettings::ReadProperties(const PropertyStore& store) {
    const Loader load(store);
    Appearance = load.Long(L"Appearance", 1);
    // The loading default true differs from the false that Reset and InitNewInstance set. Saving
    // also uses true, so false differs and is saved.
    UseAutoForeColor = load.Boolean(L"UseAutoForeColor", true);
    BackColor = load.Long(L"BackColor", kWhite);
    Color = load.Long(L"Color", kWhite);
    ColorFlags = load.Long(L"ColorFlags", kColorFlags);
    DefaultExt = load.Text(L"DefaultExt", L".txt");
    for (size_t i = 0; i < DialogMsg.size(); ++i) DialogMsg[i] = load.Text(kDialogMsgKeys[i], kStoredDialogMsg[i]);
    // A type out of range would leave the captions and tooltips without one.
    DialogType = ClampType(load.Long(L"DialogType", kPickColor));
    Enabled = load.Boolean(L"Enabled", true);
    // Must come after DialogType, whose clamped value picks the fallback: a stored type 3 with no
    // FileFlags gives FileFlagsFor(3).
    FileFlags = load.Long(L"FileFlags", FileFlagsFor(DialogType));
    Filters = load.Text(L"Filters", L"");
    Font = load.Font(L"Font");
    FolderFlags = load.Long(L"FolderFlags", kFolderFlags);
    FontFlags = load.Long(L"FontFlags", kFontFlags);
    ForeColor = load.Long(L"ForeColor", Value::Integer(0));
    MultiSelect = load.Boolean(L"MultiSelect", false);
    // Loaded as stored, without QualifyPath; QualifiedPath applies that when the property is read.
    Path = load.Text(L"Path", L"");
    PrinterText = load.Text(L"Printer", Value::Long(0));
    PrinterFlags = load.Long(L"PrinterFlags", kPrinterFlags);
    for (size_t i = 0; i < PrintStatusMsg.size(); ++i) {
        PrintStatusMsg[i] = load.Text(L"PrintStatusMsg", kLoadedPrintStatusMsg[i]);
    }
    Theme = load.Long(L"Theme", 0);
    for (size_t i = 0; i < ToolTipTexts.size(); ++i) ToolTipTexts[i] = load.Text(kToolTipKeys[i], kStoredToolTips[i]);
    UseDialogColor = load.Boolean(L"UseDialogColor", false);
    UseDialogText = load.Boolean(L"UseDialogText", true);
}

// Each Write passes the value with its saving default. FolderFlags is written before Font, the
// reverse of the load order.
void PickSettings::WriteProperties(PropertyStore& store) const {
    store.Write(L"Appearance", Value::Long(Appearance), Value::Long(1));
    store.Write(L"UseAutoForeColor", Value::Boolean(UseAutoForeColor), Value::Boolean(true));
    store.Write(L"BackColor", Value::Long(BackColor), Value::Long(kWhite));
    store.Write(L"Color", Value::Long(Color), Value::Long(kWhite));
    store.Write(L"ColorFlags", Value::Long(ColorFlags), Value::Long(kColorFlags));
    store.Write(L"DefaultExt", Text(DefaultExt), Text(L".txt"));
    for (size_t i = 0; i < DialogMsg.size(); ++i) store.Write(kDialogMsgKeys[i], Text(DialogMsg[i]), Text(kStoredDialogMsg[i]));
    store.Write(L"DialogType", Value::Long(DialogType), Value::Long(kPickColor));
    store.Write(L"Enabled", Value::Boolean(Enabled), Value::Boolean(true));
    // Uses the type being saved, as the loading fallback does, so a FileFlags at its type's
    // default needs no entry.
    store.Write(L"FileFlags", Value::Long(FileFlags), Value::Long(FileFlagsFor(DialogType)));
    store.Write(L"Filters", Text(Filters), Text(L""));
    store.Write(L"FolderFlags", Value::Long(FolderFlags), Value::Long(kFolderFlags));
    store.Write(L"Font", Value::Font(Font), Value());
    store.Write(L"FontFlags", Value::Long(FontFlags), Value::Long(kFontFlags));
    store.Write(L"ForeColor", Value::Long(ForeColor), Value::Integer(0));
    store.Write(L"MultiSelect", Value::Boolean(MultiSelect), Value::Boolean(false));
    store.Write(L"Path", Text(Path), Text(L""));
    store.Write(L"Printer", Text(PrinterText), Value::Long(0));
    store.Write(L"PrinterFlags", Value::Long(PrinterFlags), Value::Long(kPrinterFlags));
    for (size_t i = 0; i < PrintStatusMsg.size(); ++i) {
        store.Write(L"PrintStatusMsg", Text(PrintStatusMsg[i]), Text(kSavedPrintStatusMsg[i]));
    }
    store.Write(L"Theme", Value::Long(Theme), Value::Long(0));
    // The save keys shift after index 1. The open tooltip (3) is saved as "ToolTipText2" and the
    // printer one (5) as "ToolTipText4", while indexes 1 and 2 share "ToolTipText1".
    for (size_t i = 0; i < ToolTipTexts.size(); ++i) store.Write(kToolTipKeys[i], Text(ToolTipTexts[i]), Text(kStoredToolTips[i]));
    store.Write(L"UseDialogColor", Value::Boolean(UseDialogColor), Value::Boolean(false));
    store.Write(L"UseDialogText", Value::Boolean(UseDialogText), Value::Boolean(true));
}

// Returns a copy. An index outside 0 to 5 gives nullopt instead of being clamped, unlike
// SetDialogMsg.
std::optional<std::wstring> PickSettings::DialogMsgAt(int32_t index) const {
    if (!InRange(index, DialogMsg.size())) return std::nullopt;
    return DialogMsg[index];
}

std::optional<std::wstring> PickSettings::ToolTipTextAt(int32_t index) const {
    if (!InRange(index, ToolTipTexts.size())) return std::nullopt;
    return ToolTipTexts[index];
}

const std::wstring& PickSettings::PrintStatusMsgAt(int32_t index) const {
    // Clamped rather than refused: -3 reads the cancelled message and 7 the done one.
    return PrintStatusMsg[std::clamp(index, 0, 1)];
}

std::optional<std::wstring> PickSettings::FilenameAt(int32_t index) const {
    // One-based. Testing index < 1 first keeps index - 1 from overflowing at the lowest int32_t.
    // Example: with one name, 1 gives it and 2 gives nullopt.
    if (index < 1 || !InRange(index - 1, Filenames.size())) return std::nullopt;
    return Filenames[index - 1];
}

std::wstring PickSettings::QualifiedPath(const FileExistsFunction& fileExists) const {
    // QualifyPath keeps a path fileExists accepts and otherwise ends it with a backslash: a
    // missing "C:\docs" reads as "C:\docs\".
    return QualifyPath(Path, fileExists);
}

// The plain setters store without checks and return a view of a string literal, which lives for
// the whole program.
std::wstring_view PickSettings::SetAppearance(int32_t value) {
    Appearance = value;
    return L"Appearance";
}

std::wstring_view PickSettings::SetBackColor(int32_t value) {
    BackColor = value;
    return L"BackColor";
}

std::wstring_view PickSettings::SetColorFlags(int32_t value) {
    ColorFlags = value;
    return L"ColorFlags";
}

std::wstring_view PickSettings::SetDefaultExt(std::wstring_view value) {
    // Example: "txt" becomes ".txt", while an empty value becomes ".", which WithDefaultExt treats
    // as no extension.
    DefaultExt = value.starts_with(L'.') ? std::wstring(value) : L"." + std::wstring(value);
    return L"DefaultExt";
}

std::wstring_view PickSettings::SetDialogMsg(int32_t index, std::wstring_view value) {
    // Clamped, not refused: index 8 writes the printer caption and returns "DialogMsg5".
    index = ClampType(index);
    DialogMsg[index] = value;
    return kDialogMsgKeys[index];
}

std::wstring_view PickSettings::SetDialogType(int32_t value) {
    // FileFlags is not recomputed for the new type here.
    DialogType = ClampType(value);
    return L"DialogType";
}

std::wstring_view PickSettings::SetEnabled(bool value) {
    Enabled = value;
    return L"Enabled";
}

std::wstring_view PickSettings::SetFileFlags(int32_t value) {
    FileFlags = value;
    return L"FileFlags";
}

std::wstring_view PickSettings::SetFilters(std::wstring_view value) {
    Filters = value;
    return L"Filters";
}

std::wstring_view PickSettings::SetFolderFlags(int32_t value) {
    FolderFlags = value;
    return L"FolderFlags";
}

std::wstring_view PickSettings::SetFontFlags(int32_t value) {
    FontFlags = value;
    return L"FontFlags";
}

std::wstring_view PickSettings::SetForeColor(int32_t value) {
    ForeColor = value;
    return L"ForeColor";
}

std::wstring_view PickSettings::SetMultiSelect(bool value) {
    MultiSelect = value;
    return L"MultiSelect";
}

std::wstring_view PickSettings::SetPath(std::wstring_view value, const FileExistsFunction& fileExists) {
    // Qualified here as well as on read, so a value with no existing file gains its trailing
    // backslash now.
    Path = QualifyPath(value, fileExists);
    return L"Path";
}

std::wstring_view PickSettings::SetPrinterFlags(int32_t value) {
    PrinterFlags = value;
    return L"PrinterFlags";
}

std::wstring_view PickSettings::SetPrintStatus(bool value) {
    PrintStatus = value;
    return L"PrintStatus";
}

std::wstring_view PickSettings::SetPrintStatusMsg(int32_t index, std::wstring_view value) {
    // Same clamping as PrintStatusMsgAt, and the same single key for both messages.
    PrintStatusMsg[std::clamp(index, 0, 1)] = value;
    return L"PrintStatusMsg";
}

std::wstring_view PickSettings::SetTheme(int32_t value) {
    Theme = value;
    return L"Theme";
}

std::optional<std::wstring_view> PickSettings::SetToolTipText(int32_t index, std::wstring_view value) {
    if (!InRange(index, ToolTipTexts.size())) return std::nullopt;
    ToolTipTexts[index] = value;
    // The mark comes from kToolTipMarks, not the save keys: index 2 marks "ToolTipText2" though it
    // is saved under "ToolTipText1".
    return kToolTipMarks[index];
}

std::wstring_view PickSettings::SetUseAutoForeColor(bool value) {
    UseAutoForeColor = value;
    return L"UseAutoForeColor";
}

std::wstring_view PickSettings::SetUseDialogColor(bool value) {
    UseDialogColor = value;
    return L"UseDialogColor";
}

std::wstring_view PickSettings::SetUseDialogText(bool value) {
    UseDialogText = value;
    return L"UseDialogText";
}

std::wstring DialogPickerSettings(int32_t dialogType) {
    std::wstring text;
    // The type line is left out for kPickColor, the type's saving default.
    if (dialogType != kPickColor) text += L"DialogType = " + WholeNumberText(dialogType) + L"\n";
    // A fixed literal, so edits to the reset tables above do not reach it.
    text += LR"settings(UseAutoForeColor = False
Color = 0
DefaultExt = ""
DialogMsg0 = "颜色..."
DialogMsg1 = "文件夹..."
DialogMsg2 = "字体..."
DialogMsg3 = "文件位置..."
DialogMsg4 = "文件位置..."
DialogMsg5 = "打印机..."
ToolTipText0 = "单击此处选择颜色."
ToolTipText1 = "单击此处选择文件夹."
ToolTipText2 = "单击此处选择文件."
ToolTipText3 = "单击此处选择文件."
ToolTipText4 = "单击此处选择打印机."
Filters = "Supported files|*.*|All Files (*.*)"
FolderFlags = 0
Printer = "False"
PrintStatusMsg = "打印已取消..."
Enabled = False
)settings";
    return text;
}

}  // namespace tolvane::picker
