// Texts about this computer that the main window shows or checks: the
// operating-system line and the check of a new computer name.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The line of the "操作系统" box, built the way the box is filled: in six
// steps, each appending to what the box holds, and a text box keeps text only
// up to its first NUL. Values read from the registry end with their NUL, so
// "Microsoft Windows XP\0", "5.1\0", "2600\0" give "Microsoft Windows XP[5.1.2600]",
// and three missing values give "[[.]".
std::wstring ComposeOsLine(std::wstring_view product, std::wstring_view version, std::wstring_view build);

// A text as a text box keeps it: up to its first NUL.
std::wstring CutAtNul(std::wstring_view text);

enum class NameProblem { None, Empty, TooLong, BadCharacter, OnlyDigits };

// Windows takes at most 15 characters for a computer name: letters (of any
// script), digits and '-', not digits alone.
constexpr size_t kMaxComputerNameLength = 15;
NameProblem CheckComputerName(std::wstring_view name);

// The message the user sees for a name that cannot be used.
std::wstring ExplainNameProblem(NameProblem problem);

}  // namespace tolvane
