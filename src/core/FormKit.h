// Controls placed at twips and marked with their kind for translation, as a
// window builds them in its constructor. New windows use these; a window moves
// to them when it is changed.
#pragma once

#include "core/Localisation.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qv {

// A label with its caption, optionally bold.
QLabel* MakeLabel(const QString& caption, QWidget* parent, int left, int top, int width, int height = 255,
                  bool bold = false);
// A one-line edit box, 315 twips high. `ControlKind::Other` leaves it
// unmarked (a box whose font stays as designed).
QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, ControlKind kind = ControlKind::TextBox);
// A one-line edit box of the height the window's design gives it.
QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, int height,
                    ControlKind kind = ControlKind::TextBox);
// Caps a one-line box at `length` UTF-16 units, the size of the column it
// fills. Typing stops at the cap and a paste or drop that would go over it is
// refused whole, with the box's message (platform/OneLineBox.h). A validator
// the box already has keeps its say; one set later replaces the cap's, so set
// it first.
void CapLength(QLineEdit* box, int length);
// Shows a stored text in a box capped at `length`: a longer one, stored
// before the cap, is shown whole (the cap grows to it), so that opening and
// saving the entry changes nothing.
void ShowStoredText(QLineEdit* box, const QString& text, int length);
// A drop-down list, 315 twips high unless the design says otherwise.
QComboBox* MakeList(QWidget* parent, int left, int top, int width, int height = 315);
// A command button with its caption.
QPushButton* MakeButton(const QString& caption, QWidget* parent, int left, int top, int width, int height = 375);
// A check box with its caption.
QCheckBox* MakeCheck(const QString& caption, QWidget* parent, int left, int top, int width, int height = 255);
// An option button with its caption.
QRadioButton* MakeOption(const QString& caption, QWidget* parent, int left, int top, int width, int height = 255);
// A frame with its caption.
QGroupBox* MakeFrame(const QString& caption, QWidget* parent, int left, int top, int width, int height);
// A date picker showing "MMM dd, yyyy" with a calendar that drops down; left
// unmarked (dates are not translated). It shows `date` when one is given
// (made with it, its text is written once), else QDateEdit's first date.
QDateEdit* MakeDatePicker(QWidget* parent, int left, int top, int width, int height = 315, const QDate& date = {});

// Gives a made control the name that tests, translations and stored forms
// look it up by: `lblName = Named(MakeLabel(...), "lblName")`.
template <class W>
W* Named(W* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace qv
