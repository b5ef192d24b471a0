// The multi-date chooser as logging windows reach it: the main window
// registers it at start; a window that saves an item to several days asks it
// for the days. A call without a registered chooser chooses nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

// The chooser: shown modal for the item's name, it returns the chosen days as
// "YYYY-MM-DD" texts in the order they are saved, or none when the person
// closed it without choosing.
void SetDateChooser(std::function<QStringList(const QString& itemName)> choose);
bool HasDateChooser();
QStringList ChooseDays(const QString& itemName);

} // namespace qv
