// The rule of every one-line box: it holds one line of whole characters. A
// tab, CR or LF that is typed or pasted becomes a blank, and a length cap
// never keeps half of a character of two UTF-16 units (an emoji). The rule is
// a validator put in front of the one the box has, which keeps its say, and
// a paste (by key, middle button or context menu) goes in by the rule as one
// step that Undo takes back, as in a plain box. What is pasted or dropped is
// taken whole or refused whole, as platform/TextIntake.h says: one that the
// box's limit (its maxLength) cannot hold beside the text it keeps is
// refused with the box's message, a drag in its own events so that its
// source keeps the text, and a drop from another program is a copy.
// A click that leaves a masked box's caret after its last place selects the
// whole box, so that a time typed next replaces what it holds.
#pragma once

#include <QString>

class QLineEdit;

namespace qv {

// The text with each tab, CR and LF turned into a blank: one line, as a name
// or a cell is kept.
QString OneLine(QString text);

// Gives the box the rule now, in front of the validator it has; a box that
// has it keeps it as it is. A box with a length cap needs it at once, so that
// the cut never keeps half of a character (the window kit's CapLength, the
// grid's cell editor). A validator set on the box later replaces the rule
// until the box is first shown (InstallOneLineBoxes), so set it first.
void KeepOneLine(QLineEdit* box);

// Gives every QLineEdit of the application the rule as it is polished, before
// it first shows: the program's boxes, the combo boxes' and the grids' cell
// editors alike (a spin box's or date picker's own editor keeps its rules).
// Each box but a cell editor also shows a text the program gives it from its
// start while the person is not typing there (a long figure's first digits,
// not its tail). Once per application.
void InstallOneLineBoxes();

} // namespace qv
