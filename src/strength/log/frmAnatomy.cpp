/*
 * Shows the muscle chart on a single label in a fixed-size dialog; the label copies the form's
 * rectangle once, so the sizing comes first.
 */
#include "strength/log/frmAnatomy.h"

#include "platform/forms/Design.h"
#include "strength/log/WorkoutPictures.h"

#include <QLabel>

namespace qv {

frmAnatomy::frmAnatomy()
{
    setObjectName(QStringLiteral("frmAnatomy"));
    setWindowTitle(QStringLiteral("Muscle Chart"));
    SetFixedDialog(this, 10545, 12720);
    auto* chart = new QLabel(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setPixmap(MuscleChartPicture());
    chart->setGeometry(rect());
}

} // namespace qv
