/*
 * Checks PickSettings, the stored state of a picker control for colour, folder, font, file and
 * printer dialogs. WriteProperties leaves values equal to the defaults it saves against out of a
 * PropertyStore, and ToText and FromText turn the store into key = value lines and back.
 * ReadProperties fills absent keys from its own loading defaults, which are not the same as the
 * saving ones. Some keys are written twice under one name, two PrintStatusMsg lines and
 * ToolTipText1 for two tips; reading takes the first, so paired slots come back equal. The rest
 * checks setter ranges and returned key names, Reset, InitNewInstance and the text
 * DialogPickerSettings gives.
 */
#include "picker/portable/pick_settings.h"

#include <tuple>

#include <gtest/gtest.h>

namespace tolvane::picker {
namespace {

// Every value that is saved, for comparing two controls.
auto Saved(const PickSettings& s) {
    // Ties references to every saved field, so two controls compare field by field; Filenames and
    // SavedColorText are left out.
    return std::tie(s.Appearance, s.UseAutoForeColor, s.BackColor, s.Color, s.ColorFlags, s.DefaultExt, s.DialogMsg,
                    s.DialogType, s.Enabled, s.FileFlags, s.Filters, s.FolderFlags, s.Font, s.FontFlags, s.ForeColor,
                    s.MultiSelect, s.Path, s.PrinterText, s.PrinterFlags, s.PrintStatusMsg, s.Theme, s.ToolTipTexts,
                    s.UseDialogColor, s.UseDialogText);
}

// Saves, turns the store into text and parses it back into a fresh PickSettings, expecting
// FromText to skip nothing; text, when given, receives the saved lines.
PickSettings Reloaded(const PickSettings& settings, std::wstring* text = nullptr) {
    PropertyStore store;
    settings.WriteProperties(store);
    const std::wstring saved = store.ToText();
    if (text) *text = saved;
    std::vector<size_t> skipped;
    PickSettings loaded;
    loaded.ReadProperties(PropertyStore::FromText(saved, &skipped));
    EXPECT_TRUE(skipped.empty());
    return loaded;
}

// An existence check that finds no path, so path results do not depend on the disk.
const FileExistsFunction kNothingExists = [](const std::wstring&) { return false; };

TEST(PickSettings, ANewInstanceSavedWithoutChangesStoresWhatDiffersFromTheDefaults) {
    PickSettings settings;
    settings.InitNewInstance();
    std::wstring text;
    const PickSettings loaded = Reloaded(settings, &text);
    // Only values that differ from the saving defaults get a line: Color 0, an empty DefaultExt
    // and Enabled False are written, while Appearance and BackColor have none and load as 1 and
    // 0xFFFFFF.
    EXPECT_EQ(text,
              L"UseAutoForeColor = False\r\n"
              L"Color = 0\r\n"
              L"DefaultExt = \"\"\r\n"
              L"DialogMsg0 = \"颜色...\"\r\n"
              L"DialogMsg1 = \"文件夹...\"\r\n"
              L"DialogMsg2 = \"字体...\"\r\n"
              L"DialogMsg3 = \"文件位置...\"\r\n"
              L"DialogMsg4 = \"文件位置...\"\r\n"
              L"DialogMsg5 = \"打印机...\"\r\n"
              L"Enabled = False\r\n"
              L"Filters = \"Supported files|*.*|All Files (*.*)\"\r\n"
              L"FolderFlags = 0\r\n"
              L"Printer = \"False\"\r\n"
              L"PrintStatusMsg = \"打印已取消...\"\r\n"
              L"PrintStatusMsg = \"打印已完成...\"\r\n"
              L"ToolTipText0 = \"单击此处选择颜色.\"\r\n"
              L"ToolTipText1 = \"单击此处选择文件夹.\"\r\n"
              L"ToolTipText1 = \"单击此处选择字体.\"\r\n"
              L"ToolTipText2 = \"单击此处选择文件.\"\r\n"
              L"ToolTipText3 = \"单击此处选择文件.\"\r\n"
              L"ToolTipText4 = \"单击此处选择打印机.\"\r\n");

    // Loaded again, the duplicated keys give their first entries.
    EXPECT_EQ(loaded.PrintStatusMsg[0], L"打印已取消...");
    EXPECT_EQ(loaded.PrintStatusMsg[1], L"打印已取消...");
    // Tips 2 to 5 are written one key lower. So tip 2 reads the first ToolTipText1 entry, the
    // folder tip, and the font tip written after it is lost; tip 5 comes from ToolTipText4.
    EXPECT_EQ(loaded.ToolTipTextAt(2), L"单击此处选择文件夹.");
    EXPECT_EQ(loaded.ToolTipTextAt(3), L"单击此处选择文件.");
    EXPECT_EQ(loaded.ToolTipTextAt(5), L"单击此处选择打印机.");
    EXPECT_FALSE(loaded.Enabled);
    EXPECT_EQ(loaded.Appearance, 1);
    EXPECT_EQ(loaded.BackColor, 0xFFFFFF);
    EXPECT_EQ(loaded.Color, 0);
    // 0x280006 is also the loading default, so FileFlags needs no line.
    EXPECT_EQ(loaded.FileFlags, 0x280006);
    // Printer was stored as the text False, so PrinterText is that text, not the 0 it loads as
    // when absent.
    EXPECT_EQ(loaded.PrinterText, L"False");
    EXPECT_FALSE(loaded.Font.has_value());
}

// Every field is set away from its defaults, with quotes, a line feed and non-ASCII text among the
// strings, and must come back unchanged.
TEST(PickSettings, RoundTripsEveryValue) {
    PickSettings settings;
    settings.Appearance = 0;
    settings.UseAutoForeColor = false;
    settings.BackColor = static_cast<int32_t>(0x8000000F);
    settings.Color = 0x123456;
    settings.ColorFlags = 1;
    settings.DefaultExt = L".log";
    settings.DialogMsg = {L"a", L"b", L"c\"引号\"", L"d", L"e", L"f"};
    settings.DialogType = kPickOpen;
    settings.Enabled = false;
    settings.FileFlags = 7;
    settings.Filters = L"Text|*.txt\nAll|*.*";
    settings.FolderFlags = 1;
    settings.Font = StoredFont{L"宋体", 10.5, 700, 134, true, true, false};
    settings.FontFlags = 2;
    settings.ForeColor = 0xFF;
    settings.MultiSelect = true;
    settings.Path = L"C:\\Temp";
    settings.PrinterText = L"HP LaserJet";
    settings.PrinterFlags = 3;
    settings.PrintStatusMsg = {L"取消了", L"取消了"};  // one key carries both
    settings.Theme = 9;
    settings.ToolTipTexts = {L"t0", L"t1", L"t1", L"t3", L"t4", L"t5"};  // as are these two
    settings.UseDialogColor = true;
    settings.UseDialogText = false;
    const PickSettings loaded = Reloaded(settings);
    EXPECT_EQ(Saved(loaded), Saved(settings));
}

TEST(PickSettings, TheSharedKeysGiveTheirFirstStoredEntry) {
    PickSettings settings;
    settings.SetPrintStatusMsg(0, L"打印取消...");  // the saving default: not stored
    settings.SetPrintStatusMsg(1, L"完成了");
    PickSettings loaded = Reloaded(settings);
    // With slot 0 left out, the one PrintStatusMsg line is slot 1's, and both slots load it.
    EXPECT_EQ(loaded.PrintStatusMsgAt(0), L"完成了");
    EXPECT_EQ(loaded.PrintStatusMsgAt(1), L"完成了");

    settings.SetPrintStatusMsg(0, L"已取消");
    settings.SetPrintStatusMsg(1, L"打印完成...");  // not stored
    loaded = Reloaded(settings);
    EXPECT_EQ(loaded.PrintStatusMsgAt(0), L"已取消");
    EXPECT_EQ(loaded.PrintStatusMsgAt(1), L"已取消");

    settings.SetPrintStatusMsg(0, L"打印取消...");
    loaded = Reloaded(settings);
    // Both slots at their saving defaults write nothing, so loading fills in the different loading
    // defaults.
    EXPECT_EQ(loaded.PrintStatusMsgAt(0), L"打印已取消...");
    EXPECT_EQ(loaded.PrintStatusMsgAt(1), L"打印已完毕...");

    ASSERT_TRUE(settings.SetToolTipText(1, L"单击选择文件夹."));  // not stored
    ASSERT_TRUE(settings.SetToolTipText(2, L"选字体"));
    loaded = Reloaded(settings);
    // Tip 1's saving default is not written, so the ToolTipText1 line holds tip 2's text and both
    // tips load it.
    EXPECT_EQ(loaded.ToolTipTextAt(1), L"选字体");
    EXPECT_EQ(loaded.ToolTipTextAt(2), L"选字体");
}

TEST(PickSettings, LoadingDefaultsFillWhatIsMissing) {
    PickSettings loaded;
    loaded.ReadProperties(PropertyStore());
    EXPECT_EQ(loaded.Appearance, 1);
    EXPECT_TRUE(loaded.UseAutoForeColor);
    EXPECT_EQ(loaded.Color, 0xFFFFFF);
    EXPECT_EQ(loaded.ColorFlags, 259);
    EXPECT_EQ(loaded.DefaultExt, L".txt");
    EXPECT_EQ(loaded.DialogMsg[0], L"颜色选择...");
    EXPECT_EQ(loaded.DialogMsg[5], L"打印机选择...");
    EXPECT_TRUE(loaded.Enabled);
    EXPECT_EQ(loaded.FileFlags, 0x280006);
    EXPECT_EQ(loaded.Filters, L"");
    EXPECT_EQ(loaded.FolderFlags, 4160);
    EXPECT_EQ(loaded.FontFlags, 74051);
    EXPECT_EQ(loaded.PrinterText, L"0");  // the number 0 as text
    EXPECT_EQ(loaded.PrinterFlags, 0x200001);
    EXPECT_EQ(loaded.PrintStatusMsg[0], L"打印已取消...");
    EXPECT_EQ(loaded.PrintStatusMsg[1], L"打印已完毕...");
    EXPECT_EQ(loaded.ToolTipTexts[2], L"单击选择字体.");
    EXPECT_TRUE(loaded.UseDialogText);

    // The file flags follow the type just read.
    loaded.ReadProperties(PropertyStore::FromText(L"DialogType = 3"));
    // Type 3 brings file flags 0x382004 in place of the 0x280006 loaded before.
    EXPECT_EQ(loaded.FileFlags, 0x382004);
}

TEST(PickSettings, SavingComparesFileFlagsWithTheCurrentType) {
    PickSettings settings;
    settings.DialogType = kPickOpen;
    settings.FileFlags = FileFlagsFor(kPickOpen);
    PropertyStore store;
    settings.WriteProperties(store);
    // FileFlags equal to FileFlagsFor the current type are left out, so the read gives back the
    // empty default passed in.
    EXPECT_EQ(store.Read(L"FileFlags", PropertyValue()), PropertyValue());

    settings.DialogType = kPickSave;
    store = PropertyStore();
    settings.WriteProperties(store);
    // Once the type changes, the same value, 0x382004, no longer matches and is written as a Long.
    EXPECT_EQ(store.Read(L"FileFlags", PropertyValue()), PropertyValue::Long(0x382004));
}

TEST(PickSettings, SavingTakesFolderFlagsBeforeTheFont) {
    PickSettings settings;
    settings.FolderFlags = 0;
    settings.Font = StoredFont{L"MS Sans Serif", 8};
    settings.ForeColor = 0;  // equals its short-integer default
    PropertyStore store;
    settings.WriteProperties(store);
    std::vector<std::wstring> keys;
    for (const auto& entry : store.entries()) keys.push_back(entry.key);
    const auto at = [&](const wchar_t* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    // at gives a key's position in write order, or the key count when it is absent; Font must come
    // right after FolderFlags.
    EXPECT_EQ(at(L"Font"), at(L"FolderFlags") + 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"ForeColor"), 0);
}

TEST(PickSettings, LoadingPassesOverValuesOfTheWrongKind) {
    PickSettings loaded;
    loaded.ReadProperties(PropertyStore::FromText(L"Color = \"abc\"\n"
                                                  L"BackColor = \"&HFF\"\n"
                                                  L"Font = 5\n"
                                                  L"Enabled = Font(\"a\", 8, 400, 0, False, False, False)\n"
                                                  L"Printer = True\n"
                                                  L"DialogType = 9\n"));
    // Text that is not a number leaves Color at its loading default.
    EXPECT_EQ(loaded.Color, 0xFFFFFF);
    EXPECT_EQ(loaded.BackColor, 0xFF);  // a number in text is a number
    EXPECT_FALSE(loaded.Font.has_value());
    // Enabled given a font value keeps its loading default, true.
    EXPECT_TRUE(loaded.Enabled);
    // Printer takes the bare True as the text True.
    EXPECT_EQ(loaded.PrinterText, L"True");
    EXPECT_EQ(loaded.DialogType, kPickPrinter);  // brought into range
}

TEST(PickSettings, PropertyWritesKeepTheirRulesAndNameTheirKey) {
    PickSettings s;
    const std::pair<std::wstring, std::wstring> extensions[] = {{L"txt", L".txt"}, {L".log", L".log"}, {L"", L"."}};
    for (const auto& [typed, stored] : extensions) {
        // SetDefaultExt puts a dot before an extension that lacks one; an empty one becomes a lone
        // dot.
        EXPECT_EQ(s.SetDefaultExt(typed), L"DefaultExt");
        EXPECT_EQ(s.DefaultExt, stored);
    }

    // Dialog types are clamped to 0..5: 9 gives 5, and any negative gives 0.
    const std::pair<int32_t, int32_t> types[] = {{9, 5}, {-2, 0}, {3, 3}, {INT32_MIN, 0}, {INT32_MAX, 5}};
    for (const auto& [assigned, stored] : types) {
        EXPECT_EQ(s.SetDialogType(assigned), L"DialogType");
        EXPECT_EQ(s.DialogType, stored) << assigned;
    }

    // Out-of-range message indices are clamped too, and the returned key carries the clamped
    // index: 7 writes slot 5 under DialogMsg5.
    EXPECT_EQ(s.SetDialogMsg(7, L"x"), L"DialogMsg5");
    EXPECT_EQ(s.DialogMsgAt(5), L"x");
    EXPECT_EQ(s.SetDialogMsg(-1, L"y"), L"DialogMsg0");
    EXPECT_EQ(s.DialogMsgAt(0), L"y");
    // Reading, unlike writing, gives nullopt outside 0..5.
    EXPECT_EQ(s.DialogMsgAt(6), std::nullopt);
    EXPECT_EQ(s.DialogMsgAt(-1), std::nullopt);

    // Status message indices are clamped to the two slots: 5 writes slot 1 and -3 reads slot 0,
    // and both slots share one key name.
    EXPECT_EQ(s.SetPrintStatusMsg(5, L"done"), L"PrintStatusMsg");
    EXPECT_EQ(s.PrintStatusMsg[1], L"done");
    EXPECT_EQ(s.PrintStatusMsgAt(5), L"done");
    EXPECT_EQ(s.PrintStatusMsgAt(-3), L"打印已取消...");

    EXPECT_EQ(s.SetToolTipText(5, L"tip"), L"ToolTipText5");
    EXPECT_EQ(s.ToolTipTextAt(5), L"tip");
    const auto before = s.ToolTipTexts;
    // Tip indices outside 0..5 are refused with nullopt and leave the tips untouched.
    EXPECT_EQ(s.SetToolTipText(6, L"no"), std::nullopt);
    EXPECT_EQ(s.SetToolTipText(-1, L"no"), std::nullopt);
    EXPECT_EQ(s.ToolTipTexts, before);
    EXPECT_EQ(s.ToolTipTextAt(6), std::nullopt);

    // SetPath adds a trailing backslash; with no path found on disk, an empty Path qualifies to a
    // lone backslash.
    EXPECT_EQ(s.SetPath(L"C:\\Temp", kNothingExists), L"Path");
    EXPECT_EQ(s.Path, L"C:\\Temp\\");
    s.Path.clear();
    EXPECT_EQ(s.QualifiedPath(kNothingExists), L"\\");

    EXPECT_EQ(s.SetTheme(42), L"Theme");
    EXPECT_EQ(s.Theme, 42);
    // The other setters likewise return their property's name.
    EXPECT_EQ(s.SetPrintStatus(true), L"PrintStatus");
    EXPECT_EQ(s.SetEnabled(false), L"Enabled");
    EXPECT_EQ(s.SetForeColor(5), L"ForeColor");
    EXPECT_EQ(s.SetUseDialogText(false), L"UseDialogText");
    EXPECT_EQ(kPickBoxVersion, L"2.0.200");
}

TEST(PickSettings, ResetRestoresTheRunTimeDefaultsAndLeavesTheRest) {
    PickSettings s;
    s.InitNewInstance();
    s.Color = 0x123456;
    s.DefaultExt = L".log";
    s.Enabled = true;
    s.FolderFlags = 5;
    s.MultiSelect = true;
    s.Theme = 3;
    s.UseAutoForeColor = true;
    s.Appearance = 0;
    s.BackColor = 0;
    s.ForeColor = 0xFF;
    s.DialogType = kPickOpen;
    s.Filenames = {L"a", L"b"};
    s.Path = L"C:\\x\\";
    s.Font = StoredFont{};
    s.SavedColorText = L"&HFF";
    s.SetDialogMsg(0, L"m");
    s.SetToolTipText(0, L"t");

    // Reset returns the names of the properties it marks, starting with Appearance, BackColor and
    // ForeColor.
    const auto marks = s.Reset();
    EXPECT_EQ(marks[0], L"Appearance");
    EXPECT_EQ(marks[1], L"BackColor");
    EXPECT_EQ(marks[2], L"ForeColor");
    EXPECT_EQ(s.Appearance, 1);
    EXPECT_EQ(s.BackColor, 0xFFFFFF);
    EXPECT_EQ(s.ForeColor, 0);
    EXPECT_EQ(s.ColorFlags, 259);
    // Messages and tips go back to the texts InitNewInstance writes, but Filters takes a different
    // default from InitNewInstance's.
    EXPECT_EQ(s.DialogMsgAt(0), L"颜色...");
    EXPECT_EQ(s.DialogMsgAt(4), L"文件位置...");
    EXPECT_EQ(s.DialogType, kPickColor);
    EXPECT_EQ(s.Filters, L"支持文件|*.*|全部文件 (*.*)");
    EXPECT_EQ(s.FileFlags, 0x280006);
    EXPECT_FALSE(s.Font.has_value());
    EXPECT_EQ(s.FontFlags, 74051);
    // Filenames becomes one empty name, read through FilenameAt from index 1; 0, 2 and INT32_MIN
    // give nullopt.
    EXPECT_EQ(s.Filenames, std::vector<std::wstring>{L""});
    EXPECT_EQ(s.FilenameAt(1), L"");
    EXPECT_EQ(s.FilenameAt(2), std::nullopt);
    EXPECT_EQ(s.FilenameAt(0), std::nullopt);
    EXPECT_EQ(s.FilenameAt(INT32_MIN), std::nullopt);
    EXPECT_EQ(s.Path, L"");
    EXPECT_EQ(s.PrinterText, L"False");
    EXPECT_EQ(s.PrinterFlags, 0x200001);
    EXPECT_EQ(s.PrintStatusMsg[1], L"打印已完成...");
    EXPECT_EQ(s.ToolTipTextAt(0), L"单击此处选择颜色.");
    EXPECT_EQ(s.ToolTipTextAt(5), L"单击此处选择打印机.");
    EXPECT_FALSE(s.UseDialogColor);
    EXPECT_TRUE(s.UseDialogText);
    EXPECT_EQ(s.SavedColorText, L"");
    // Left as they were.
    EXPECT_EQ(s.Color, 0x123456);
    EXPECT_EQ(s.DefaultExt, L".log");
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.FolderFlags, 5);
    EXPECT_TRUE(s.MultiSelect);
    EXPECT_EQ(s.Theme, 3);
    EXPECT_TRUE(s.UseAutoForeColor);
}

TEST(PickSettings, ANewInstanceKeepsABackColourItWasGiven) {
    PickSettings s;
    s.BackColor = 0x00FF00;
    s.DialogType = kPickOpen;
    s.InitNewInstance();
    // A BackColor set before InitNewInstance survives it, and the file flags follow the type
    // already set: kPickOpen gives 0x382004.
    EXPECT_EQ(s.BackColor, 0x00FF00);
    EXPECT_EQ(s.FileFlags, 0x382004);
    EXPECT_FALSE(s.UseAutoForeColor);
    EXPECT_EQ(s.Filters, L"Supported files|*.*|All Files (*.*)");
}

TEST(PickSettings, TheDialogsPickerSettingsLoadAsTheirTablesSay) {
    std::vector<size_t> skipped;
    PickSettings folder;
    // The folder dialog's table must parse without a skipped line.
    folder.ReadProperties(PropertyStore::FromText(DialogPickerSettings(kPickFolder), &skipped));
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(folder.DialogType, kPickFolder);
    EXPECT_FALSE(folder.Enabled);  // recorded only
    EXPECT_FALSE(folder.UseAutoForeColor);
    EXPECT_EQ(folder.Color, 0);
    EXPECT_EQ(folder.DefaultExt, L"");
    EXPECT_EQ(folder.DialogMsgAt(1), L"文件夹...");
    EXPECT_EQ(folder.ToolTipTextAt(1), L"单击此处选择文件夹.");
    EXPECT_EQ(folder.ToolTipTextAt(2), L"单击此处选择文件夹.");  // the stored "ToolTipText1"
    EXPECT_EQ(folder.ToolTipTextAt(3), L"单击此处选择文件.");
    EXPECT_EQ(folder.ToolTipTextAt(5), L"单击此处选择打印机.");
    EXPECT_EQ(folder.Filters, L"Supported files|*.*|All Files (*.*)");
    EXPECT_EQ(folder.FolderFlags, 0);
    EXPECT_EQ(folder.FileFlags, 0x280006);
    EXPECT_EQ(folder.PrinterText, L"False");
    EXPECT_EQ(folder.PrintStatusMsgAt(0), L"打印已取消...");
    EXPECT_EQ(folder.PrintStatusMsgAt(1), L"打印已取消...");
    EXPECT_EQ(folder.Path, L"");
    EXPECT_EQ(folder.QualifiedPath(kNothingExists), L"\\");
    // What the table leaves out keeps its loading default.
    EXPECT_EQ(folder.BackColor, 0xFFFFFF);
    EXPECT_EQ(folder.Appearance, 1);
    EXPECT_TRUE(folder.UseDialogText);

    PickSettings colour;
    colour.ReadProperties(PropertyStore::FromText(DialogPickerSettings(kPickColor), &skipped));
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(colour.DialogType, kPickColor);
    // The colour table stores Color 0 and Enabled False too, in place of the loading defaults
    // 0xFFFFFF and true.
    EXPECT_EQ(colour.Color, 0);
    EXPECT_FALSE(colour.Enabled);
}

}  // namespace
}  // namespace tolvane::picker
