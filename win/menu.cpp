/*
 * Reads and changes single menu items by their position in the menu that holds them, and builds a
 * menu bar from a flat table of levelled items. CreateMenuBar walks the table in order with a
 * stack of the menus open at each level. An item whose next entry is deeper gets a new popup, and
 * the deeper entries go into it. Each item's MenuItem receives its menu, position and id, which
 * the accessors then use in by-position calls.
 */
#include "win/menu.h"

#include <string_view>

namespace win {

std::wstring MenuItem::Caption() const {
    MENUITEMINFOW info{sizeof info};
    info.fMask = MIIM_STRING;
    if (!::GetMenuItemInfoW(menu_, position_, TRUE, &info)) return {};
    // The first call, with no buffer, gives the length without the terminator in cch. For "File"
    // cch is 4, so the buffer holds 5 and cch is raised to 5 for the second call, which then
    // reports the 4 characters it copied.
    std::wstring caption(info.cch + 1, L'\0');
    info.dwTypeData = caption.data();
    ++info.cch;
    if (!::GetMenuItemInfoW(menu_, position_, TRUE, &info)) return {};
    caption.resize(info.cch);
    return caption;
}

bool MenuItem::IsSeparator() const {
    MENUITEMINFOW info{sizeof info};
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoW(menu_, position_, TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

bool MenuItem::Checked() const {
    const UINT state = ::GetMenuState(menu_, position_, MF_BYPOSITION);
    // GetMenuState returns -1 for a position that holds no item, and that reads as unchecked.
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void MenuItem::SetChecked(bool checked) const {
    ::CheckMenuItem(menu_, position_, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

UniqueMenu CreateMenuBar(const std::vector<MenuDef>& items) {
    UniqueMenu bar(::CreateMenu());
    if (!bar) return bar;
    // The menu each level adds to: the bar, then the menu opened by the last
    // item of each level above.
    std::vector<HMENU> open{bar.get()};
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuDef& def = items[i];
        // With levels 0, 1, 2, 1 the stack is [bar, m0, m1] at the third item, and the fourth item
        // cuts it back to [bar, m0]. A level deeper than the stack only adds to the deepest open
        // menu.
        if (static_cast<size_t>(def.level) + 1 < open.size()) open.resize(static_cast<size_t>(def.level) + 1);
        HMENU menu = open.back();

        const bool separator = std::wstring_view(def.caption) == L"-";
        MENUITEMINFOW info{sizeof info};
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | (separator ? 0 : MIIM_STRING);
        info.fType = separator ? MFT_SEPARATOR : MFT_STRING;
        info.fState = def.checked ? MFS_CHECKED : MFS_UNCHECKED;
        // Ids follow the table index, separators included, so the fifth row gets kFirstMenuId + 4.
        info.wID = kFirstMenuId + static_cast<UINT>(i);
        info.dwTypeData = const_cast<wchar_t*>(def.caption);
        UniqueMenu submenu;
        if (i + 1 < items.size() && items[i + 1].level > def.level) {
            submenu.reset(::CreatePopupMenu());
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = submenu.get();
        }
        // Appending at the end makes the position the current item count.
        const UINT position = static_cast<UINT>(::GetMenuItemCount(menu));
        if (!::InsertMenuItemW(menu, position, TRUE, &info)) return {};
        def.item->menu_ = menu;
        def.item->position_ = position;
        def.item->id_ = info.wID;
        // The menu that holds it destroys it from now on.
        if (submenu) open.push_back(submenu.release());
    }
    return bar;
}

}  // namespace win
