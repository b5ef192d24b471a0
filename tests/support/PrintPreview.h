// A print preview driven as a person does: its Print pressed. The print
// dialog that asks for the printer then is the interaction seam's, answered
// by the test.
#pragma once

#include <QAction>
#include <QDialog>

namespace qv::test {

inline void PrintFromPreview(QDialog* preview)
{
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == QLatin1String("Print")) {
            action->trigger();
            break;
        }
}

} // namespace qv::test
