// A print preview driven as a person does: its Print pressed, and the print
// dialog it opens then accepted as it stands.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QTimer>

namespace qv::test {

inline void PrintFromPreview(QDialog* preview)
{
    QTimer::singleShot(200, [] {
        if (auto* again = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) again->accept();
    });
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == QLatin1String("Print")) {
            action->trigger();
            break;
        }
}

} // namespace qv::test
