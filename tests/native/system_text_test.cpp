#include "registry/portable/system_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::string_literals;

TEST(OsLine, IsBuiltAsTheBoxKeepsItsText) {
    struct Case {
        std::wstring product, version, build, line;
    };
    const Case cases[] = {
        // Registry texts carry their NUL: each one cuts what was appended with it.
        {L"Microsoft Windows XP\0"s, L"5.1\0"s, L"2600\0"s, L"Microsoft Windows XP[5.1.2600]"},
        {L"", L"", L"", L"[[.]"},
        {L"Windows 7\0"s, L"", L"7601\0"s, L"Windows 7[.7601]"},
        // Values stored without a NUL keep the first "[".
        {L"Windows 7", L"6.1", L"7601", L"Windows 7[[6.1.7601]"},
        // Text after a NUL inside a value is lost, as in the box.
        {L"Windows\0junk"s, L"6.1\0"s, L"7601\0"s, L"Windows[6.1.7601]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ComposeOsLine(c.product, c.version, c.build), c.line);
}

TEST(ComputerName, IsCheckedBeforeAnythingIsWritten) {
    const std::pair<std::wstring, NameProblem> cases[] = {
        {L"PC01", NameProblem::None},
        {L"web-server-01", NameProblem::None},
        {L"财务部电脑", NameProblem::None},
        {L"ABCDEFGHIJKLMNO", NameProblem::None},  // 15
        {L"", NameProblem::Empty},
        {L"ABCDEFGHIJKLMNOP", NameProblem::TooLong},  // 16
        {L"MY PC", NameProblem::BadCharacter},
        {L"PC_01", NameProblem::BadCharacter},
        {L"pc.local", NameProblem::BadCharacter},
        {L"a&b", NameProblem::BadCharacter},
        {L"tab\there", NameProblem::BadCharacter},
        {L"12345", NameProblem::OnlyDigits},
    };
    for (const auto& [name, problem] : cases) EXPECT_EQ(CheckComputerName(name), problem) << name.size();
    for (NameProblem problem : {NameProblem::Empty, NameProblem::TooLong, NameProblem::BadCharacter,
                                NameProblem::OnlyDigits}) {
        EXPECT_FALSE(ExplainNameProblem(problem).empty());
    }
}

}  // namespace
}  // namespace tolvane
