// CMenu: the window menu of a dialog, to which a program appends its own items
// (the About item). Items carry a command identifier that reaches the window's
// OnSysCommand.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_SEPARATOR = 0x800;

class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT id = 0;
        std::string text;
    };

    BOOL AppendMenu(UINT nFlags, uintptr_t nIDNewItem = 0, const char* text = nullptr);
    int GetMenuItemCount() const { return (int)m_items.size(); }
    UINT GetMenuItemID(int pos) const;
    int GetMenuString(UINT id, std::string& text) const;
    const std::vector<Item>& Items() const { return m_items; }
    bool HasCommand(UINT id) const;

private:
    std::vector<Item> m_items;
};
