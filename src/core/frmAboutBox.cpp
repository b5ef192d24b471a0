/*
 * Builds the about box from a drawn banner and two version lines. The constructor places the
 * controls and leaves both version labels empty; Load then translates the form, applies the window
 * colour from the settings and fills in the labels. A left click on the banner arrives in
 * eventFilter, which starts the sound, and Unload closes the player.
 */
#include "core/frmAboutBox.h"

#include "core/Localisation.h"
#include "core/globals.h"
#include "core/Sounds.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

// A colour number as the settings file keeps it: red in the low byte, then
// green, then blue.
QColor colourFromNumber(const QString& text, const QColor& fallback)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Text that is no number, a negative number or one above 16777215 gives the fallback. Example:
    // 33023 is 0x0080FF, so red is 255, green 128 and blue 0.
    if (!ok || v < 0 || v > 0xFFFFFF) return fallback;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    l->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    SetControlKind(l, ControlKind::Label);
    return l;
}

} // namespace

QPixmap frmAboutBox::Banner()
{
    QPixmap pixmap(TwipsToPixelsX(7560), TwipsToPixelsY(1485));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, pixmap.width(), pixmap.height());
    sky.setColorAt(0, QColor(28, 86, 150));
    sky.setColorAt(1, QColor(64, 160, 120));
    p.fillRect(pixmap.rect(), sky);
    // A rising line of a log over the days.
    QPen pen(QColor(255, 255, 255, 150), 3);
    p.setPen(pen);
    const int w = pixmap.width(), h = pixmap.height();
    QPolygon line;
    // Thirteen points run from the middle to about 20 pixels before the right edge. The height
    // above the base line h - 18 is i * 3 plus the remainder of i * i by 7: 0 at i = 0, 19 at both
    // i = 5 and i = 6, and 40 at i = 12, so the line is uneven but never falls.
    for (int i = 0; i <= 12; ++i) line << QPoint(w / 2 + i * (w / 2 - 20) / 12, h - 18 - (i * i % 7 + i * 3));
    p.drawPolyline(line);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(22, 10, w - 40, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvane"));
    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.drawText(QRect(24, 58, w - 40, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Training, nutrition and health log"));
    return pixmap;
}

frmAboutBox::frmAboutBox(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral("About Quorvane"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(7800), TwipsToPixelsY(4080));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    SetBackColor(this, QColor(241, 241, 241));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(Banner());
    Picture1->move(TwipsToPixelsX(150), TwipsToPixelsY(90));
    Picture1->adjustSize();
    Picture1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the form watches the label's mouse events itself.
    Picture1->installEventFilter(this);

    Label1[3] = label(this, "Label1_3", QStringLiteral("Quorvane Version:"), 420, 2160);
    Label1[3]->adjustSize();
    lblVersion = label(this, "lblVersion", QString(), 2115, 2145);
    Label1[2] = label(this, "Label1_2", QStringLiteral("USDA Foods Database Version:"), 420, 2430);
    Label1[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[2]->adjustSize();
    lblUSDA = label(this, "lblUSDA", QString(), 2850, 2445);
}

void frmAboutBox::Load()
{
    TranslateForm(this);
    // Replaces the constructor's light grey; a setting that cannot be read as a colour gives 224,
    // 224, 224.
    SetBackColor(this, colourFromNumber(WindowColor, QColor(224, 224, 224)));
    lblVersion->setText(QLatin1String(ProgramVersion) + QLatin1Char(' ') + QLatin1String(ProgramVersionDate));
    // The label was created without text, so it must be resized after each new text or the text
    // would be cut off.
    lblVersion->adjustSize();
    lblUSDA->setText(QLatin1String(UsdaRelease));
    lblUSDA->adjustSize();
}

void frmAboutBox::Unload(bool&)
{
    CloseSoundPlayer();
}

bool frmAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button counts, and it is consumed here; other events go on to
    // the base class.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        PlaySoundFile(QStringLiteral("qv1.wav"));
        return true;
    }
    return Form::eventFilter(watched, event);
}

} // namespace qv
