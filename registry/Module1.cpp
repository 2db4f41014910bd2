/*
 * Writes and reads single registry values held in a RegistryValue variant. The key-level pair
 * works on an open HKEY. WriteRegistryValue and ReadRegistryValue open the sub-key through
 * OpenKey, asking only the right the operation needs, and then call that pair. Text and integer
 * data convert both ways through AsText and WholeNumberValue, so either form can be written as
 * either registry type.
 */
#include "registry/Module1.h"

#include <vector>

#include "portable/decimal_conversion.h"
#include "win/handles.h"

namespace tolvane::Module1 {
namespace {

// `*result` always gets the open's code. The handle is null whenever the open failed, so callers
// test the key alone.
win::UniqueKey OpenKey(HKEY root, const std::wstring& path, REGSAM rights, LONG* result) {
    HKEY key = nullptr;
    *result = ::RegOpenKeyExW(root, path.c_str(), 0, rights, &key);
    return win::UniqueKey(*result == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

std::wstring AsText(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::wstring>(&value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return WholeNumberText(*number);
    return {};
}

LONG WriteValueToKey(HKEY key, const std::wstring& valueName, DWORD valueType, const RegistryValue& data) {
    if (valueType == REG_SZ) {
        const std::wstring text = AsText(data);
        // REG_SZ data carries its terminating NUL.
        const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        return ::RegSetValueExW(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                bytes);
    }
    if (valueType == REG_DWORD) {
        std::int32_t number = 0;
        if (const auto* integer = std::get_if<std::int32_t>(&data)) {
            number = *integer;
        } else {
            // Text is parsed as a whole number. Text that does not parse, or a number outside the
            // 32-bit signed range, writes nothing and gives ERROR_INVALID_DATA.
            const std::optional<long long> parsed = WholeNumberValue(AsText(data));
            if (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX) return ERROR_INVALID_DATA;
            number = static_cast<std::int32_t>(*parsed);
        }
        return ::RegSetValueExW(key, valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                sizeof number);
    }
    // 0 is the value of ERROR_SUCCESS, so the caller cannot tell this case from a write.
    return 0;
}

LONG ReadValueFromKey(HKEY key, const std::wstring& valueName, RegistryValue& value) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // A failure here leaves no type: the value is missing or the key unreadable.
    ::RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);

    if (type == REG_SZ) {
        // One more zero-filled character than the stored bytes hold keeps a terminator even when
        // the data has none. 12 bytes give 7 characters.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD filled = size;
        const LONG result =
            ::RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &filled);
        if (result == ERROR_SUCCESS) {
            value = std::wstring(buffer.data(), filled / sizeof(wchar_t));  // with the stored NUL
        } else {
            // Once the type is known, a failed second read leaves `value` empty rather than as it
            // was.
            value = std::monostate{};
        }
        return result;
    }
    if (type == REG_DWORD) {
        // The buffer is the number itself, whatever size the value claims:
        // a longer one fails to read (ERROR_MORE_DATA) instead of spilling.
        DWORD number = 0;
        DWORD filled = sizeof number;
        const LONG result =
            ::RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &filled);
        // The stored DWORD is taken as signed: 0xFFFFFFFF reads as -1.
        if (result == ERROR_SUCCESS) value = static_cast<std::int32_t>(number);
        return result;
    }
    // Both a missing value and a value of another type come here, and `value` is left untouched.
    return -1;
}

LONG WriteRegistryValue(HKEY rootKey, const std::wstring& subKeyPath, const std::wstring& valueName,
                        const RegistryValue& data, DWORD valueType) {
    LONG result = ERROR_SUCCESS;
    const win::UniqueKey key = OpenKey(rootKey, subKeyPath, KEY_SET_VALUE, &result);
    // When the open fails, its code is returned and no write is tried.
    if (!key) return result;
    return WriteValueToKey(key.get(), valueName, valueType, data);
}

RegistryValue ReadRegistryValue(HKEY rootKey, const std::wstring& subKeyPath, const std::wstring& valueName) {
    LONG result = ERROR_SUCCESS;
    RegistryValue value;
    // Every failure leaves `value` empty. It starts as monostate, and a failed text read resets it
    // to monostate. The read's result code is not passed on.
    if (const win::UniqueKey key = OpenKey(rootKey, subKeyPath, KEY_QUERY_VALUE, &result)) {
        ReadValueFromKey(key.get(), valueName, value);
    }
    return value;
}

}  // namespace tolvane::Module1
