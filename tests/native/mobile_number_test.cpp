/*
 * Checks NormaliseMobileNumber, which reads typed text as a number and writes it back as the query
 * sends it. The cases show that spaces, tabs and line feeds are skipped and that reading stops at
 * the first character that cannot continue the number. &H and &O read as hex and octal, D is taken
 * like E, and text with no number reads as 0. Results are written with up to 15 significant
 * digits, in E form past 15 integer digits or below 0.0001.
 */
#include "queries/portable/mobile_number.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(MobileNumber, IsReadAndWrittenBackAsTheQuerySendsIt) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"12345", L"12345"},
        {L"13800138000", L"13800138000"},
        {L"012345", L"12345"},
        {L"123 45", L"12345"},
        {L"\t1\n2 3", L"123"},
        {L"123-45", L"123"},
        {L"123abc", L"123"},
        {L"abc", L"0"},
        {L"+8612345", L"8612345"},
        {L"-5", L"-5"},
        {L"--5", L"0"},
        {L"1234567890123456", L"1.23456789012346E+15"},
        {L"123456789012345", L"123456789012345"},
        {L"999999999999999.9", L"1E+15"},
        {L"   ", L"0"},
        {L"", L"0"},
        {L"1.50", L"1.5"},
        {L".5", L"0.5"},
        {L"1.2.3", L"1.2"},
        {L"1e3", L"1000"},
        {L"1D3", L"1000"},
        {L"2d-1", L"0.2"},
        {L"1e", L"1"},
        {L"1e+", L"1"},
        {L"0.0001", L"0.0001"},
        {L"0.00001", L"1E-05"},
        {L"1e-400", L"0"},
        {L"-0", L"0"},
        {L"&H1F", L"31"},
        {L"&h 1f", L"31"},
        {L"&O17", L"15"},
        {L"&o18", L"1"},
        {L"&H", L"0"},
        {L"&Z1", L"0"},
        {L"1\r2", L"1"},               // a carriage return is not skipped
        {L"\uFF11\uFF12\uFF13", L"0"},  // full-width digits are not digits
    };
    for (const auto& [input, sent] : cases) {
        const std::optional<std::wstring> normalised = NormaliseMobileNumber(input);
        ASSERT_TRUE(normalised.has_value()) << input.size();
        EXPECT_EQ(*normalised, sent) << "for input of length " << input.size();
    }
}

TEST(MobileNumber, TooLargeForANumberIsNotRead) {
    // Values beyond the range of a double give no result; 1e308 is still inside it.
    EXPECT_FALSE(NormaliseMobileNumber(L"1e400").has_value());
    EXPECT_FALSE(NormaliseMobileNumber(std::wstring(400, L'9')).has_value());
    EXPECT_FALSE(NormaliseMobileNumber(L"&H" + std::wstring(300, L'F')).has_value());
    EXPECT_EQ(NormaliseMobileNumber(L"1e308"), L"1E+308");
}

TEST(MobileNumber, WritingBackIsStable) {
    // Reading a written-back result gives the same text again.
    for (const wchar_t* text : {L"1.23456789012346E+15", L"0.5", L"-42", L"1E-05", L"3.14159265358979"}) {
        EXPECT_EQ(NormaliseMobileNumber(text), text);
    }
}

}  // namespace
}  // namespace tolvane
