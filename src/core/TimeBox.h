// The masked time-of-day box with its AM/PM list, as the note dialog and the
// weigh-in window show a calendar row's start and end: filled from the
// stored form, read back into it, and the message for a box that holds no
// time of day.
#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

namespace qv {

// Fills the AM/PM list beside a time box: a blank entry, "AM" and "PM",
// none chosen; no change signal goes out.
void FillAmPmList(QComboBox* ampm);

// The input mask of a time box: two digits, a colon, two digits ("__:__").
QString TimeBoxMask();

// Shows a stored time ("09:00 AM", or any form ParseStoredTime reads) as the
// box's "09:00" and selects "AM" in the list; a text that is no time goes
// into the box as it is, and without a blank in it the list keeps its choice.
void FillTimeBox(QLineEdit* box, QComboBox* ampm, const QString& stored);

// Every "_" of the box becomes "0" ("7_:__" -> "70:00"), as when it loses the
// focus; a box without a digit stays empty.
void FillTimeBoxBlanks(QLineEdit* box);

// The stored form of the box and its list: the time of day now for a box
// without a digit; none for a box that holds no time of day ("90:30",
// "00:00" with PM).
std::optional<QString> StoredTimeOfBox(const QLineEdit* box, const QComboBox* ampm);

// The stored form of an end box that follows the start `start` (a stored
// time): as StoredTimeOfBox, but a box without a digit never gives a time
// before the start (an older day's entry saved in the small hours keeps its
// start as its end).
std::optional<QString> StoredEndTimeOfBox(const QLineEdit* box, const QComboBox* ampm, const QString& start);

// The message for a time box that holds no time of day; `which` is "start"
// or "end".
QString InvalidTimeMessage(const QString& which);

} // namespace qv
