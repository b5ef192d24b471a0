// Every window of the program, found by its declaration (FormHeaders.inc and
// FormList.inc are generated from the classes of src/ derived from Form),
// each made and shown as the program makes and shows it. Every walk checks
// the list against the classes derived from Form that the program's type
// information holds, so a window the list misses fails the walk.
#pragma once

#include "platform/forms/Form.h"
#include "support/PlatformTest.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace qv {
class frmMain;
}

namespace qv::test {

struct WindowEntry {
    const char* name;
    Form* (*make)();   // gives null for a window the walk cannot make
};

std::span<const WindowEntry> EveryWindow();

// A user with a typical day, for a walk: meals and foods, a weigh-in, a
// workout, a run. Leaves the databases closed, as the main window opens them.
void SeedTypicalDay();

// Loads and shows the main window, hands it to `visit` as "frmMain", then
// makes and shows every window in turn inside it, hands each to `visit` and
// unloads it. A window the walk cannot make or that closes itself as it loads
// fails the test, unless the walk names it with its reason; every other
// window is handed over. `atEnd`, when given, has the main window once every
// window is unloaded, before it closes; `beforeMaking`, when given, has the
// name of each window before it is made. False, with nothing visited, when the
// main window did not load.
bool WalkEveryWindow(const std::function<void(const QString& name, QWidget* window)>& visit,
                     const std::function<void(frmMain& main)>& atEnd = {},
                     const std::function<void(const QString& name)>& beforeMaking = {});

// Brings the page that holds `box` to the front, as a click on its tab does.
void ShowPageOf(QWidget* box);

} // namespace qv::test
