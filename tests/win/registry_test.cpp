// The registry routines and the bottom strip of the main window, against the
// real registry of the throwaway Wine prefix.
#include <gtest/gtest.h>

#include <optional>

#include "mainwindow/Form1.h"
#include "registry/Module1.h"
#include "support.h"

using namespace testing_support;
using tolvane::Form1;
namespace Module1 = tolvane::Module1;

namespace {

// Also the first entry of kNamePlaces; the strip tests and the rename tests touch the same value.
constexpr wchar_t kComputerName[] = L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
constexpr wchar_t kVersion[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// A scratch key the Module1 tests write freely and never restore.
constexpr wchar_t kScratch[] = L"SOFTWARE\\TolvaneTests";

// Raw data of a value as stored: type and bytes.
struct Stored {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// Asks for the size first, then reads into a buffer of that size; any stored type is accepted.
// Nothing is returned only when the first query fails, for instance because the key or value is
// missing.
std::optional<Stored> ReadRaw(const wchar_t* key, const wchar_t* name) {
    Stored stored;
    DWORD size = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY | RRF_NOEXPAND, &stored.type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    stored.bytes.resize(size);
    ::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY | RRF_NOEXPAND, &stored.type, stored.bytes.data(), &size);
    // The second call updates size to the bytes actually copied, so the buffer is trimmed to
    // match.
    stored.bytes.resize(size);
    return stored;
}

void WriteRaw(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY handle = nullptr;
    // ASSERT inside a void helper returns only from the helper; the calling test carries on after
    // a failure here.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(handle);
}

void WriteText(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    // The byte count includes the terminating NUL: "PC01" is 4 characters plus NUL, 5 wide
    // characters, 10 bytes.
    WriteRaw(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring StoredText(const wchar_t* key, const wchar_t* name) {
    const auto stored = ReadRaw(key, name);
    if (!stored || stored->type != REG_SZ) return L"<missing>";
    // Halves the byte count to get wide characters, so the stored NUL stays in the string. That is
    // why callers compare against name + L'\0'.
    return std::wstring(reinterpret_cast<const wchar_t*>(stored->bytes.data()), stored->bytes.size() / 2);
}

// Puts values back as they were when the test ends.
class SavedValues {
public:
    // Snapshots each place before the test changes it; a place that is absent is remembered as
    // nothing.
    SavedValues(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> places) {
        for (const auto& [key, name] : places) saved_.push_back({key, name, ReadRaw(key, name)});
    }
    // Puts each value back with its original type and bytes. A value that did not exist before is
    // deleted, so the test leaves no new values behind.
    ~SavedValues() {
        for (const Saved& s : saved_) {
            if (s.value) {
                WriteRaw(s.key, s.name, s.value->type, s.value->bytes.data(), static_cast<DWORD>(s.value->bytes.size()));
            } else {
                ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, s.key, s.name);
            }
        }
    }

private:
    struct Saved {
        const wchar_t* key;
        const wchar_t* name;
        std::optional<Stored> value;
    };
    std::vector<Saved> saved_;
};

// --- The routines -----------------------------------------------------------------

TEST(Module1Test, TextIsWrittenAsRegSzWithItsNulAndReadBackWithIt) {
    // One ASCII name and one non-ASCII name, to check that wide characters are stored whole.
    for (const std::wstring name : {L"PC02", L"测试机一号"}) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(Module1::WriteValueToKey(key, L"Name", REG_SZ, name), ERROR_SUCCESS);

        const auto stored = ReadRaw(kScratch, L"Name");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
        // 2 characters of "PC02" plus terminator... in general (length + 1) × 2 bytes, e.g. "PC02"
        // gives 10, so the routine writes the NUL itself.
        ASSERT_EQ(stored->bytes.size(), (name.size() + 1) * sizeof(wchar_t));
        EXPECT_EQ(StoredText(kScratch, L"Name"), name + L'\0');

        Module1::RegistryValue value;
        EXPECT_EQ(Module1::ReadValueFromKey(key, L"Name", value), ERROR_SUCCESS);
        // The read-back keeps the trailing NUL rather than stripping it.
        EXPECT_EQ(std::get<std::wstring>(value), name + L'\0');
        ::RegCloseKey(key);
    }
}

TEST(Module1Test, ReadsIntegersAndLeavesOtherTypesAndMissingValuesAlone) {
    // Stored as 0xFFFFFFFE and read as a signed 32-bit value, this comes back as -2.
    const DWORD number = 0xFFFFFFFE;
    const BYTE binary[] = {1, 2, 3};
    WriteRaw(kScratch, L"Number", REG_DWORD, &number, sizeof number);
    WriteRaw(kScratch, L"Binary", REG_BINARY, binary, sizeof binary);
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kScratch, L"Missing");

    EXPECT_EQ(std::get<std::int32_t>(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kScratch, L"Number")), -2);

    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kScratch, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    // An unsupported type and a missing value must both fail with -1 and leave the prior contents
    // of value in place.
    for (const wchar_t* name : {L"Binary", L"Missing"}) {
        Module1::RegistryValue value = std::wstring(L"kept");
        EXPECT_EQ(Module1::ReadValueFromKey(key, name, value), -1) << name;
        EXPECT_EQ(std::get<std::wstring>(value), L"kept") << name;
    }
    // A REG_DWORD stored with more than four bytes (the registry does not
    // check): read as a failure, nothing written past the number.
    const std::vector<BYTE> oversized(64, 0xAB);
    // The registry accepts 64 bytes under REG_DWORD. The read must fail with ERROR_MORE_DATA and
    // not touch value.
    WriteRaw(kScratch, L"Oversized", REG_DWORD, oversized.data(), static_cast<DWORD>(oversized.size()));
    Module1::RegistryValue value = std::wstring(L"kept");
    EXPECT_EQ(Module1::ReadValueFromKey(key, L"Oversized", value), ERROR_MORE_DATA);
    EXPECT_EQ(std::get<std::wstring>(value), L"kept");
    ::RegCloseKey(key);
    // The key-and-path form reports unreadable or absent values as monostate rather than an error
    // code.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kScratch, L"Binary")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\NoSuchKeyAnywhere", L"Name")));
}

TEST(Module1Test, WritesIntegersAndRefusesOtherTypes) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(Module1::WriteValueToKey(key, L"Count", REG_DWORD, std::int32_t{42}), ERROR_SUCCESS);
    // Text for a REG_DWORD is parsed as a number: "-7" is stored and later read as -7, while
    // "seven" is refused and never created.
    EXPECT_EQ(Module1::WriteValueToKey(key, L"FromText", REG_DWORD, std::wstring(L"-7")), ERROR_SUCCESS);
    EXPECT_NE(Module1::WriteValueToKey(key, L"Bad", REG_DWORD, std::wstring(L"seven")), ERROR_SUCCESS);
    ::RegDeleteValueW(key, L"Other");
    EXPECT_EQ(Module1::WriteValueToKey(key, L"Other", REG_BINARY, std::wstring(L"x")), 0);
    ::RegCloseKey(key);

    EXPECT_EQ(std::get<std::int32_t>(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kScratch, L"Count")), 42);
    EXPECT_EQ(std::get<std::int32_t>(Module1::ReadRegistryValue(HKEY_LOCAL_MACHINE, kScratch, L"FromText")), -7);
    EXPECT_FALSE(ReadRaw(kScratch, L"Bad"));
    EXPECT_FALSE(ReadRaw(kScratch, L"Other"));
}

TEST(Module1Test, WritingToAKeyThatCannotBeOpenedReportsIt) {
    // The key path does not exist, so the open fails and its error code is returned unchanged.
    EXPECT_EQ(Module1::WriteRegistryValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\NoSuchKeyAnywhere", L"Name",
                                          std::wstring(L"x"), REG_SZ),
              ERROR_FILE_NOT_FOUND);
}

// --- The bottom strip ------------------------------------------------------------

class StripTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The form's window is destroyed only if Create made one. TakeQuit then clears whatever
        // the destruction left for the next test.
        if (form.hwnd()) ::DestroyWindow(form.hwnd());
        TakeQuit();
    }
    Form1 form;
};

TEST_F(StripTest, ShowsTheComputerNameAndTheOsLine) {
    SavedValues saved{{kComputerName, L"ComputerName"},
                      {kVersion, L"ProductName"},
                      {kVersion, L"CurrentVersion"},
                      {kVersion, L"CurrentBuildNumber"}};
    WriteText(kComputerName, L"ComputerName", L"PC01");
    WriteText(kVersion, L"ProductName", L"Microsoft Windows XP");
    WriteText(kVersion, L"CurrentVersion", L"5.1");
    WriteText(kVersion, L"CurrentBuildNumber", L"2600");
    ASSERT_TRUE(form.Create());
    EXPECT_EQ(form.Text1.Text(), L"PC01");
    // The OS line is ProductName followed by CurrentVersion and CurrentBuildNumber in brackets,
    // joined by a dot.
    EXPECT_EQ(form.Text8.Text(), L"Microsoft Windows XP[5.1.2600]");
}

TEST_F(StripTest, MissingOsValuesLeaveOnlyTheBrackets) {
    SavedValues saved{{kVersion, L"ProductName"}, {kVersion, L"CurrentVersion"}, {kVersion, L"CurrentBuildNumber"}};
    for (const wchar_t* name : {L"ProductName", L"CurrentVersion", L"CurrentBuildNumber"}) {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kVersion, name);
    }
    ASSERT_TRUE(form.Create());
    // With all three values deleted, this exact text is what remains.
    EXPECT_EQ(form.Text8.Text(), L"[[.]");
}

// The six places, as the rename writes them.
const std::pair<const wchar_t*, const wchar_t*> kNamePlaces[] = {
    {L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", L"ComputerName"},
    {L"SYSTEM\\ControlSet001\\Control\\ComputerName\\ComputerName", L"ComputerName"},
    {L"SYSTEM\\ControlSet001\\Services\\Tcpip\\Parameters", L"NV Hostname"},
    {L"SYSTEM\\ControlSet001\\Services\\Tcpip\\Parameters", L"Hostname"},
    {L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"NV Hostname"},
    {L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"Hostname"},
};

class RenameTest : public StripTest {
protected:
    // All six places get a known old name before the form starts, so each test can check which
    // places changed.
    void SetUp() override {
        // Wine has no ControlSet001 until someone makes it; Windows always has one.
        for (const auto& [key, name] : kNamePlaces) WriteText(key, name, L"OLDNAME");
        ASSERT_TRUE(form.Create());
    }
    void TearDown() override {
        StripTest::TearDown();
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\ControlSet001");
    }
    void ExpectAllPlacesHold(const std::wstring& name) {
        for (const auto& [key, value] : kNamePlaces) EXPECT_EQ(StoredText(key, value), name + L'\0') << key << value;
    }
    // Indexes 0, 4 and 5 are the CurrentControlSet places. The others live under ControlSet001,
    // which TearDown removes entirely.
    SavedValues saved{{kNamePlaces[0].first, kNamePlaces[0].second},
                      {kNamePlaces[4].first, kNamePlaces[4].second},
                      {kNamePlaces[5].first, kNamePlaces[5].second}};
};

TEST_F(RenameTest, YesWritesTheNameToAllSixPlacesAndSaysSo) {
    MessageBoxes boxes(IDYES);
    form.Text1.SetText(L"PC02");
    // A first box asks for confirmation and IDYES answers it; a second box reports the result.
    form.Command5.Click();

    ExpectAllPlacesHold(L"PC02");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, L"是否要修改计算机名为:PC02");
    EXPECT_EQ(boxes.shown()[0].title, L"Tolvane提示！");
    EXPECT_EQ(boxes.shown()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1));
    EXPECT_EQ(boxes.shown()[1].text, L"修改成功，自己等下重启计算机就可以显示！");
    EXPECT_EQ(boxes.shown()[1].title, L"Tolvane提示");
    EXPECT_EQ(boxes.shown()[1].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The box keeps what was typed; nothing is read again.
    EXPECT_EQ(form.Text1.Text(), L"PC02");
}

TEST_F(RenameTest, ANameInChineseIsWrittenWhole) {
    MessageBoxes boxes(IDYES);
    form.Text1.SetText(L"财务部电脑");
    form.Command5.Click();
    ExpectAllPlacesHold(L"财务部电脑");
    EXPECT_EQ(boxes.shown().back().text, L"修改成功，自己等下重启计算机就可以显示！");
}

TEST_F(RenameTest, NoWritesNothing) {
    MessageBoxes boxes(IDNO);
    form.Text1.SetText(L"PC03");
    form.Command5.Click();
    // Answering no must leave all six places at OLDNAME and show only the question.
    ExpectAllPlacesHold(L"OLDNAME");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(RenameTest, PlacesThatCannotBeWrittenAreNamedAndSuccessIsNotClaimed) {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\ControlSet001");
    MessageBoxes boxes(IDYES);
    form.Text1.SetText(L"PC04");
    form.Command5.Click();

    ASSERT_EQ(boxes.shown().size(), 2u);
    const std::wstring& report = boxes.shown()[1].text;
    EXPECT_EQ(report.find(L"修改成功"), std::wstring::npos);
    EXPECT_NE(report.find(L"管理员"), std::wstring::npos);
    EXPECT_NE(report.find(L"ControlSet001\\Control\\ComputerName\\ComputerName\\ComputerName"), std::wstring::npos);
    EXPECT_NE(report.find(L"ControlSet001\\Services\\Tcpip\\Parameters\\NV Hostname"), std::wstring::npos);
    EXPECT_EQ(report.find(L"CurrentControlSet"), std::wstring::npos);
    EXPECT_EQ(boxes.shown()[1].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    // What could be written was written.
    EXPECT_EQ(StoredText(kNamePlaces[0].first, kNamePlaces[0].second), std::wstring(L"PC04") + L'\0');
}

TEST_F(RenameTest, ABadNameIsExplainedAndNothingIsAskedOrWritten) {
    const std::pair<std::wstring, const wchar_t*> cases[] = {
        {L"", L"不能为空"},
        {L"ABCDEFGHIJKLMNOP", L"15个字符"},
        {L"MY PC", L"空格"},
        {L"PC_01", L"符号"},
        {L"a&b", L"符号"},
        {L"2024", L"全部是数字"},
    };
    for (const auto& [name, reason] : cases) {
        // A fresh recorder for each case, so each name is judged by its own boxes: one explanation
        // containing the reason, no question, no write.
        MessageBoxes boxes(IDYES);
        form.Text1.SetText(name);
        form.Command5.Click();
        ASSERT_EQ(boxes.shown().size(), 1u) << name;
        EXPECT_NE(boxes.shown()[0].text.find(reason), std::wstring::npos) << name;
        EXPECT_EQ(boxes.shown()[0].title, L"Tolvane提示");
        ExpectAllPlacesHold(L"OLDNAME");
    }
}

}  // namespace
