/*
 * Holds the pure text logic behind the main window's system boxes. ComposeOsLine repeats the box's
 * fill step by step, cutting at each NUL with CutAtNul. CheckComputerName gives the first problem
 * a new computer name has, and ExplainNameProblem turns that problem into the message shown.
 */
#include "registry/portable/system_text.h"

#include <algorithm>

#include "portable/ascii.h"

namespace tolvane {

// Without a NUL, find gives npos and the whole text is kept.
std::wstring CutAtNul(std::wstring_view text) { return std::wstring(text.substr(0, text.find(L'\0'))); }

std::wstring ComposeOsLine(std::wstring_view product, std::wstring_view version, std::wstring_view build) {
    // Step one sets the box to the product name and "["; the others append.
    std::wstring box = CutAtNul(std::wstring(product) + L"[");
    for (std::wstring_view piece : {std::wstring_view(L"["), version, std::wstring_view(L"."), build,
                                    std::wstring_view(L"]")}) {
        box = CutAtNul(box + std::wstring(piece));
    }
    return box;
}

NameProblem CheckComputerName(std::wstring_view name) {
    if (name.empty()) return NameProblem::Empty;
    // Length counts wchar_t units, so a character outside the BMP counts as two.
    if (name.size() > kMaxComputerNameLength) return NameProblem::TooLong;
    const auto allowed = [](wchar_t c) {
        if (c >= 0x80) return true;  // letters of other scripts (Windows warns, but takes them)
        return ascii::IsLetterOrDigit(c) || c == L'-';
    };
    if (!std::all_of(name.begin(), name.end(), allowed)) return NameProblem::BadCharacter;
    // This test runs after the character check, so "123" is OnlyDigits while "12-3" passes.
    if (std::all_of(name.begin(), name.end(), ascii::IsDigit<wchar_t>)) {
        return NameProblem::OnlyDigits;
    }
    return NameProblem::None;
}

std::wstring ExplainNameProblem(NameProblem problem) {
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::Empty:
        return L"计算机名不能为空，请先输入新的计算机名。";
    case NameProblem::TooLong:
        return L"计算机名最多只能有15个字符，请改短一些。";
    case NameProblem::BadCharacter:
        return L"计算机名只能包含字母、数字和减号（-），不能有空格或 ` ~ ! @ # $ % ^ & * ( ) = + _ [ ] { } \\ | ; : . ' \" , < > / ? 等符号。";
    case NameProblem::OnlyDigits:
        return L"计算机名不能全部是数字，请加上字母。";
    }
    // Reached only for a value outside the enumerators, which gives no message.
    return {};
}

}  // namespace tolvane
