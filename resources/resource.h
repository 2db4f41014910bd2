// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDI_APP 1
#define IDC_HAND_POINTER 2

// Picker button pictures: one 24-bit strip per look and scale, eight cells side by side
// (cells 0-3 the "..." button Normal, Hot, Pressed, Disabled; cells 4-7 the drop arrow in
// the same states). Add the scale to the look: +0 96 DPI (17 x 19 cells), +1 120 DPI
// (21 x 24), +2 144 DPI (26 x 29), +3 192 DPI (34 x 38).
#define IDB_PICKER_BLUE 100
#define IDB_PICKER_HOMESTEAD 110
#define IDB_PICKER_METALLIC 120
