#include "picker/portable/pick_text.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace tolvane::picker {
namespace {

TEST(HexColorText, IsTheUpperCaseDigitsWithoutLeadingZeros) {
    const std::pair<int32_t, std::wstring> cases[] = {
        {0, L"&H0"},
        {255, L"&HFF"},
        {0xFF8000, L"&HFF8000"},
        {0xFFFFFF, L"&HFFFFFF"},
        {-1, L"&HFFFFFFFF"},
        {static_cast<int32_t>(0x8000000F), L"&H8000000F"},
        {INT32_MIN, L"&H80000000"},
        {INT32_MAX, L"&H7FFFFFFF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(HexColorText(value), text) << value;
}

TEST(PathParts, AreSplitAtTheLastBackslash) {
    struct Case {
        std::wstring name, path, file;
    };
    const Case cases[] = {
        {L"C:\\Dir\\a.txt", L"C:\\Dir", L"a.txt"},
        {L"C:\\", L"C:", L""},
        {L"C:\\Dir\\", L"C:\\Dir", L""},
        {L"file.txt", L"", L""},
        {L"", L"", L""},
        {L"\\", L"", L""},
        {L"\\\\server\\share\\文件.txt", L"\\\\server\\share", L"文件.txt"},
        {L"C:/Dir/a.txt", L"", L""},  // only a backslash separates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractPath(c.name), c.path) << c.name.size();
        EXPECT_EQ(ExtractFilename(c.name), c.file) << c.name.size();
    }
}

TEST(QualifyPath, LeavesAnExistingFileAndMakesAnythingElseAFolder) {
    const std::set<std::wstring> existing = {L"C:\\boot.ini", L"C:\\*.txt"};
    const FileExistsFunction fileExists = [&](const std::wstring& name) { return existing.count(name) > 0; };
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\Windows", L"C:\\Windows\\"},  // a plain folder does not count as existing
        {L"C:\\Temp\\", L"C:\\Temp\\"},
        {L"C:\\boot.ini", L"C:\\boot.ini"},
        {L"C:\\*.txt", L"C:\\*.txt"},
        {L"", L"\\"},
        {L"D:", L"D:\\"},
    };
    for (const auto& [path, qualified] : cases) EXPECT_EQ(QualifyPath(path, fileExists), qualified) << path.size();
}

// A proportional stand-in for the display font: a dot is narrow, everything
// else 100 twips wide.
float Measure(std::wstring_view text) {
    float width = 0;
    for (const wchar_t c : text) width += c == L'.' ? 40 : 100;
    return width;
}

TEST(TrimPathByLen, ShortensToTheWidthKeepingTheFirstTwoAndTheLastParts) {
    // Widths in Measure: the whole path 3340; "C:\Program Files\" 1700, "..."
    // 120, "\file.txt" 840, "\Data\file.txt" 1340, "\App\Data\file.txt" 1740.
    const std::wstring path = L"C:\\Program Files\\App\\Data\\file.txt";
    // The URL without its query: "http://" 700, "/page.html" 940,
    // "/docs/page.html" 1440, "/www.example.com/docs/page.html" 2920.
    const std::wstring url = L"http://www.example.com/docs/page.html?q=1&x=2";
    struct Case {
        std::wstring input;
        int16_t width;
        std::wstring shown;
    };
    const Case cases[] = {
        {path, 199, L""},
        {L"a", 199, L""},
        {path, 3740, path},  // 3340 available: fits exactly
        {path, 3739, L"C:\\Program Files\\...\\Data\\file.txt"},
        {path, 3600, L"C:\\Program Files\\...\\Data\\file.txt"},
        {path, 3560, L"C:\\Program Files\\...\\Data\\file.txt"},  // equality fits
        {path, 3559, L"C:\\Program Files\\...\\file.txt"},
        {path, 3060, L"C:\\Program Files\\...\\file.txt"},
        {path, 3059, L"C:\\...\\file.txt"},  // the first two parts are too wide
        {path, 1660, L"C:\\...\\file.txt"},
        {path, 1659, L"...\\file.txt"},
        {path, 200, L"...\\file.txt"},  // nothing fits -200 twips
        {L"abc", 700, L"abc"},          // fits: no separator needed
        {L"abc", 699, L""},             // too wide and nothing to cut at
        {L"", 200, L""},
        {L"", 400, L""},
        {L"C:\\Dir\\", 200, L"...\\Dir"},
        {url, 2700, L"http://.../docs/page.html"},
        {url, 2400, L"http://.../page.html"},
        {L"a/b?c/defghij/k", 1400, L"a/b?c/.../k"},  // no colon: not a web address, the query stays
        {L"C:\\a/b\\c", 200, L"...\\c"},             // a backslash wins over a slash
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimPathByLen(c.input, c.width, L"...", Measure), c.shown)
            << "input of length " << c.input.size() << " in " << c.width;
    }
}

TEST(TrimPathByLen, GivesNothingWhenEveryPartFitsBesideTheMarker) {
    // Without its query the address fits with room to spare, so the tail
    // takes in every part and nothing is left to leave out.
    const std::wstring url = L"http://www.example.com/docs/page.html?q=1&x=2";
    EXPECT_EQ(TrimPathByLen(url, 4400, L"...", Measure), L"");
}

TEST(TrimPathByLen, TakesTheMarkerAndTheMeasureItIsGiven) {
    const TextMeasure tenEach = [](std::wstring_view text) { return 10.0f * static_cast<float>(text.size()); };
    // 1000 twips for 100 characters; 200 available.
    const std::wstring path = L"C:\\" + std::wstring(80, L'x') + L"\\f\\g.txt";
    EXPECT_EQ(TrimPathByLen(path, 600, L"…", tenEach), L"C:\\…\\g.txt");
    // A width is rounded before it is compared: 200.4 counts as 200.
    const TextMeasure almost = [](std::wstring_view text) { return text == L"abc" ? 200.4f : 0.0f; };
    EXPECT_EQ(TrimPathByLen(L"abc", 600, L"...", almost), L"abc");
}

TEST(RoundTextWidth, RoundsHalvesToEvenAndRefusesWhatDoesNotFit16Bits) {
    EXPECT_EQ(RoundTextWidth(4695.0), 4695);
    EXPECT_EQ(RoundTextWidth(2.5), 2);
    EXPECT_EQ(RoundTextWidth(3.5), 4);
    EXPECT_EQ(RoundTextWidth(-40.0), -40);
    EXPECT_EQ(RoundTextWidth(32767.4), 32767);
    EXPECT_EQ(RoundTextWidth(32767.5), std::nullopt);
    EXPECT_EQ(RoundTextWidth(-32768.5), -32768);
    EXPECT_EQ(RoundTextWidth(-32769.0), std::nullopt);
    EXPECT_EQ(RoundTextWidth(1e12), std::nullopt);
    EXPECT_EQ(RoundTextWidth(std::nan("")), std::nullopt);
}

}  // namespace
}  // namespace tolvane::picker
