// Key codes as the program's key handlers compare them: the classic virtual
// key numbers (Delete 46, Return 13, letters by their capital's code, ...).
#pragma once

#include <Qt>

namespace qv {

enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyF1 = 112,
};

// Shift-state bits that accompany a key code.
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The virtual key number of a Qt key, or 0 when it has none.
int VirtualKeyCode(int qtKey);
// The shift-state bits of Qt keyboard modifiers.
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace qv
