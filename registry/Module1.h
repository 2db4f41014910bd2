// The registry routines of the program: one value written to or read from a
// key, and the same with the key opened and closed around it. Keys are
// opened with the rights the operation needs: reading asks only to query, so
// a user without administrator rights still reads the computer's name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>

namespace tolvane::Module1 {

// A value read or to be written: nothing, a text (REG_SZ) or a 32-bit integer (REG_DWORD).
using RegistryValue = std::variant<std::monostate, std::wstring, std::int32_t>;

// Writes one value into an open key. REG_SZ data is written as text with its
// terminating NUL; REG_DWORD data as a 32-bit integer. Any other type writes
// nothing and gives 0. Returns the registry's result code.
LONG WriteValueToKey(HKEY key, const std::wstring& valueName, DWORD valueType, const RegistryValue& data);

// Reads one value from an open key into `value`. A text keeps the terminating
// NUL the stored data carries. A missing value or one of another type leaves
// `value` as it was and gives -1.
LONG ReadValueFromKey(HKEY key, const std::wstring& valueName, RegistryValue& value);

// Opens `subKeyPath` under `rootKey` for writing, writes, closes. Returns the
// first failing result code, ERROR_SUCCESS when the value was written.
LONG WriteRegistryValue(HKEY rootKey, const std::wstring& subKeyPath, const std::wstring& valueName,
                        const RegistryValue& data, DWORD valueType);

// Opens `subKeyPath` under `rootKey` for reading, reads, closes. Empty when
// anything failed.
RegistryValue ReadRegistryValue(HKEY rootKey, const std::wstring& subKeyPath, const std::wstring& valueName);

// The value as text: a text as it is, an integer in decimal, nothing as "".
std::wstring AsText(const RegistryValue& value);

}  // namespace tolvane::Module1
