// A window's menu bar declared as a table, as a form designer's menu editor
// lists it: each item with its name, its level (0 on the bar, 1 in a menu
// of the bar, ...), its caption with the mnemonic ("文件(&F)", "-" for a
// separator) and whether it starts checked. Clicks reach the form's OnMenu
// with the item's id.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/handles.h"

namespace win {

struct MenuDef;

// An item of a menu, borrowed from the menu that holds it.
class MenuItem {
public:
    UINT id() const { return id_; }
    std::wstring Caption() const;
    bool IsSeparator() const;
    bool Checked() const;
    void SetChecked(bool checked) const;

private:
    friend UniqueMenu CreateMenuBar(const std::vector<MenuDef>& items);

    HMENU menu_ = nullptr;  // the menu the item is in
    UINT position_ = 0;     // its place there
    UINT id_ = 0;
};

struct MenuDef {
    MenuItem* item;
    int level;
    const wchar_t* caption;
    bool checked = false;
};

// The first id given to the items, in table order; the form's controls use ids below it.
constexpr UINT kFirstMenuId = 1000;

// Builds the menu bar; an item followed by deeper ones opens a menu of them.
// The caller owns the bar until a window takes it.
UniqueMenu CreateMenuBar(const std::vector<MenuDef>& items);

}  // namespace win
