#include "core/Localisation.h"

#include <QObject>
#include <QVariant>

namespace qv {

void SetControlKind(QObject* control, ControlKind kind)
{
    control->setProperty("qvKind", int(kind));
}

ControlKind GetControlKind(const QObject* control)
{
    const QVariant v = control->property("qvKind");
    return v.isValid() ? ControlKind(v.toInt()) : ControlKind::Other;
}

// Interim bodies until the translations table is wired in: windows keep
// their design texts.
void TranslateForm(QWidget*) {}
QString TranslateText(const QString& text) { return text; }
short FindLanguageColumn(const QString&) { return 0; }

} // namespace qv
