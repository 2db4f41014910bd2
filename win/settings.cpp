#include "win/settings.h"

#include <set>

namespace win {
namespace {

// Written at start-up, before any window; read on the windows' thread.
Settings& Current() {
    static Settings settings;
    return settings;
}

}  // namespace

void Configure(Settings settings) { Current() = std::move(settings); }

const Settings& Configured() { return Current(); }

const FontSpec& DefaultFont() { return Current().defaultFont; }

const wchar_t* ClassName(std::wstring_view name) {
    // Kept in a set, whose texts never move: one copy of each name.
    static std::set<std::wstring, std::less<>> names;
    std::wstring full = Current().classPrefix;
    full += name;
    return names.insert(std::move(full)).first->c_str();
}

}  // namespace win
