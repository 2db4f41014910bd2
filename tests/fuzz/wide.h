// Fuzz input as text: ASCII bytes stay characters, and a byte from 0x80 on
// joins the next byte into one wide character, so that both markup and
// Chinese text come out of the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::wstring WideText(const uint8_t* data, size_t size) {
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] < 0x80 || i + 1 == size) {
            text += static_cast<wchar_t>(data[i]);
        } else {
            text += static_cast<wchar_t>((data[i] & 0x7F) << 8 | data[i + 1]);
            ++i;
        }
    }
    return text;
}
