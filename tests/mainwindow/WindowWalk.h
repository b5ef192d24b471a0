// The walk through every window of the program, shared by the tests that
// look at each: every class of src/ derived from Form (FormHeaders.inc and
// FormList.inc are generated from their declarations), made as the program
// makes it.
#pragma once

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/HeartRateHooks.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

namespace qv::test {

// A window is made as the program makes it: its default instance, or with the
// window that opens it.
template <class T>
Form* MakeWindow()
{
    if constexpr (std::is_default_constructible_v<T>)
        return DefaultInstance<T>();
    else if constexpr (std::is_constructible_v<T, frmMainCardio*>)
        return new T(DefaultInstance<frmMainCardio>());
    else if constexpr (std::is_constructible_v<T, frmMainWorkouts*>)
        return new T(DefaultInstance<frmMainWorkouts>());
    else if constexpr (std::is_constructible_v<T, const HeartRateEntry&>)
        return new T(HeartRateEntry{CurrentUserId.toLongLong(),
                                    Scalar(UserDb(), "SELECT key FROM calendar WHERE User_ID = ? AND activity = 'Exercise'",
                                           {CurrentUserId})
                                        .toLongLong()});
    else if constexpr (std::is_constructible_v<T, RecipeShareRequest>)
        return new T(RecipeShareRequest{std::nullopt, QStringLiteral("Chili con carne"), QString()});
    else
        return nullptr;
}

struct WindowEntry {
    const char* name;
    Form* (*make)();
};

inline const WindowEntry Windows[] = {
#include "FormList.inc"
};

// Opens the main window, then every window of the program inside it, one at
// a time as the program makes it, and gathers what `look` finds in each (the
// window, its name); a window the walk cannot make is a finding too.
// `beforeMaking` runs with the name of each window before it is made.
inline QStringList WalkEveryWindow(const std::function<QStringList(QWidget*, const QString&)>& look,
                                   const std::function<void(const QString&)>& beforeMaking = {})
{
    QStringList found;
    frmMain main;
    if (!main.LoadMain()) {
        ADD_FAILURE() << "the main window did not load";
        return found;
    }
    main.show();
    QApplication::processEvents();
    found << look(&main, QStringLiteral("frmMain"));
    for (const WindowEntry& entry : Windows) {
        const QString name = QLatin1String(entry.name);
        if (beforeMaking) beforeMaking(name);
        Form* f = entry.make();
        if (!f) {
            found << QStringLiteral("%1: the walk cannot make this window").arg(name);
            continue;
        }
        const QPointer<Form> window(f);
        f->Show();
        QApplication::processEvents();
        if (!window) continue;   // it closed itself as it loaded
        found << look(f, name);
        if (window) f->unloadForm(Form::vbFormCode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Form::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return found;
}

// Runs `walk` at the desktop's font and again at 1.25 times it; each run
// must find nothing (`what` names what it finds).
inline void ExpectNothingAtBothFonts(const std::function<QStringList()>& walk, const char* what)
{
    const QFont desktop = QApplication::font();
    for (const double scale : {1.0, 1.25}) {
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * scale);
        QApplication::setFont(font);
        const QStringList found = walk();
        QApplication::setFont(desktop);
        EXPECT_TRUE(found.isEmpty()) << "at " << scale << " times the desktop font, " << found.size() << " " << what
                                     << ":\n"
                                     << found.join(u'\n').toStdString();
    }
}

} // namespace qv::test
