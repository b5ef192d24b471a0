/*
 * Builds a fixed-size dialog that one read-only, word-wrapping text box fills to its edges, with
 * the text from TermsOfUseText.
 */
#include "mainwindow/frmTerms.h"

#include "mainwindow/frmMain.h"
#include "platform/MultiLineBox.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qv {

// Without a parent given, the main window becomes the parent.
frmTerms::frmTerms(QWidget* parent) : Form(parent ? parent : frmMain::instance())
{
    setObjectName(QStringLiteral("frmTerms"));
    setWindowTitle(QStringLiteral("Terms of Use"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The size is given in twips, 1440 to the inch: 8400 by 6600 is about 5.8 by 4.6 inches.
    setFixedSize(TwipsToPixelsX(8400), TwipsToPixelsY(6600));

    Text1 = new MultiLineBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    Text1->setFont(font);
    Text1->setPlainText(TermsOfUseText());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);
}

} // namespace qv
