// Reading any text as a mobile number: the text written back is a plain
// number, and reading it again gives the same text.
#include <cstdlib>

#include "queries/portable/mobile_number.h"
#include "wide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = WideText(data, size);
    const std::optional<std::wstring> number = tolvane::NormaliseMobileNumber(text);
    if (!number) return 0;
    if (number->empty() || number->find_first_not_of(L"0123456789.E+-") != std::wstring::npos) std::abort();
    if (tolvane::NormaliseMobileNumber(*number) != number) std::abort();
    return 0;
}
