// The multi-date chooser as the logging windows reach it: a window that saves
// one item to several days asks for the days here. The main window registers
// the chooser at start; with none registered no day is chosen.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

// `choose(itemName)` shows the chooser modal for the item and returns the
// chosen days as "YYYY-MM-DD" texts in the order they are saved (empty when
// the person closed it or chose none). Goes back to none with the run-time
// state.
void SetDateChooser(std::function<QStringList(const QString& itemName)> choose);
QStringList ChooseDates(const QString& itemName);

} // namespace qv
