#include "picker/portable/pick_text.h"

#include <cmath>
#include <vector>

namespace tolvane::picker {

std::wstring HexColorText(int32_t value) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    uint32_t bits = static_cast<uint32_t>(value);
    std::wstring digits;
    do {
        digits.insert(digits.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return L"&H" + digits;
}

std::wstring ExtractPath(std::wstring_view filename) {
    const size_t slash = filename.rfind(L'\\');
    if (slash == std::wstring_view::npos) return {};
    return std::wstring(filename.substr(0, slash));
}

std::wstring ExtractFilename(std::wstring_view filename) {
    const size_t slash = filename.rfind(L'\\');
    if (slash == std::wstring_view::npos) return {};
    return std::wstring(filename.substr(slash + 1));
}

std::wstring QualifyPath(std::wstring_view path, const FileExistsFunction& fileExists) {
    std::wstring qualified(path);
    if (fileExists(qualified)) return qualified;
    if (qualified.empty() || qualified.back() != L'\\') qualified += L'\\';
    return qualified;
}

std::wstring TrimPathByLen(std::wstring_view input, int16_t textWidth, std::wstring_view replace,
                           const TextMeasure& measure) {
    if (textWidth < 200) return {};
    const int available = textWidth - 400;
    if (available >= std::nearbyint(static_cast<double>(measure(input)))) return std::wstring(input);

    std::wstring text(input);
    wchar_t separator;
    if (text.find(L'\\') != std::wstring::npos) {
        separator = L'\\';
    } else if (text.find(L'/') != std::wstring::npos) {
        separator = L'/';
        // A web address: its query is not worth showing.
        if (text.find(L':') != std::wstring::npos) {
            const size_t query = text.find(L'?');
            if (query != std::wstring::npos) text.erase(query);
        }
    } else {
        return {};
    }
    if (text.empty() || text.back() != separator) text += separator;

    // The parts between separators; the last one is the empty part after the
    // closing separator, so there are always at least two.
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        if (end == std::wstring::npos) {
            parts.emplace_back(text, start);
            break;
        }
        parts.emplace_back(text, start, end - start);
        start = end + 1;
    }
    const size_t last = parts.size() - 2;  // the last part with a name in it

    std::wstring head = parts[0] + separator + parts[1] + separator;
    std::wstring tail = separator + parts[last];
    const float replaceWidth = measure(replace);
    const auto fits = [&] {
        const float width = replaceWidth + measure(head) + measure(tail);
        return width <= static_cast<float>(available);
    };
    const std::wstring marker(replace);

    if (!fits()) {
        head = parts[0] + separator;
        if (!fits()) return marker + tail;
        return head + marker + tail;
    }
    // Grow the tail from the end while it still fits.
    for (size_t j = last; j-- > 1;) {
        std::wstring shorter = std::move(tail);
        tail = separator + parts[j] + shorter;
        if (!fits()) return head + marker + shorter;
    }
    // Every part went into the tail and it all still fits: the measure was
    // not additive; nothing sensible to show.
    return {};
}

std::optional<int16_t> RoundTextWidth(double twips) {
    const double rounded = std::nearbyint(twips);
    if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return std::nullopt;
    return static_cast<int16_t>(rounded);
}

}  // namespace tolvane::picker
