/*
 * Attaches one image to the entry that CurrentCardioKey names. Load reads the stored name and
 * shows that image; command1_Click puts a chosen file into images/, stores its bare name with the
 * entry and shows it; cmdDeletePicture_Click empties the stored name. The handlers read the user
 * and the key anew through CurrentUser and EntryKey, so the window keeps no key of its own. The
 * entry has to be saved before an image can be attached.
 */
#include "cardio/frmMap.h"
#include "core/FormKit.h"

#include "cardio/CardioRows.h"
#include "core/Localisation.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Pictures.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/forms/Design.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <cstdlib>

namespace qv {

namespace {

const QString Message = QStringLiteral("Message");

// The key as a number, or 0 when it is below 1 or above 2147483647. The range test comes before
// the cast, so the int cannot overflow; a fraction is cut off, 12.7 giving 12.
int EntryKey()
{
    const double n = LenientNumberOrZero(CurrentCardioKey);
    return n >= 1 && n <= 2147483647 ? int(n) : 0;
}

} // namespace

QString PlaceRoutePicture(const QString& source)
{
    const QString folder = ProgramPath(QStringLiteral("images"));
    // Comes before PlacePicture, so that a copy has a folder to land in.
    MakePrivateFolder(folder);
    // A file that is no picture is kept too: the window shows it blank.
    return PlacePicture(source, folder, true);
}

frmMap::frmMap()
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral(" Exercise Route Image"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SizeTwips(this, 12180, 9300);
    Label1_8 = MakeLabel(QStringLiteral("Exercise Route Image"), this, 120, 120, 2400);
    txtImage = new QLineEdit(this);
    txtImage->setObjectName(QStringLiteral("txtImage"));
    CapLength(txtImage, 149);
    txtImage->setToolTip(QStringLiteral("Select an image to associate with this exercise."));
    PlaceTwips(txtImage, 2520, 90, 6000, 315);
    command1 = new QPushButton(QStringLiteral("Load Image"), this);
    command1->setObjectName(QStringLiteral("command1"));
    PlaceTwips(command1, 8640, 60, 1500, 375);
    cmdDeletePicture = new QPushButton(QStringLiteral("Delete"), this);
    cmdDeletePicture->setObjectName(QStringLiteral("cmdDeletePicture"));
    PlaceTwips(cmdDeletePicture, 10260, 60, 1500, 375);
    // Stays off until Load finds a stored name or command1_Click has stored one.
    cmdDeletePicture->setEnabled(false);
    WebBrowser1 = new QScrollArea(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    PlaceTwips(WebBrowser1, 30, 630, 12090, 8640);
    picture = new QLabel;
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of the label here, which is why the label was made without a
    // parent.
    WebBrowser1->setWidget(picture);
    WebBrowser1->setWidgetResizable(true);
    connect(command1, &QPushButton::clicked, this, &frmMap::command1_Click);
    connect(cmdDeletePicture, &QPushButton::clicked, this, &frmMap::cmdDeletePicture_Click);
}

bool frmMap::showsPicture() const { return !picture->pixmap().isNull(); }

// Sets a null pixmap, which is also what showsPicture tests for.
void frmMap::blank() { picture->setPixmap(QPixmap()); }

// An image that cannot be read blanks the view, so the picture shown before never stays under a
// new name. The method hides QWidget::show() for this class, so a plain show() on a frmMap does
// not compile.
void frmMap::show(const QString& name)
{
    const QImage image = ReadPicture(PictureFilePath(name));
    if (image.isNull()) blank();
    else picture->setPixmap(QPixmap::fromImage(image));
}

void frmMap::Load()
{
    TranslateForm(this);
    blank();
    try {
        // No value means that there is no such entry, as command1_Click also reads it; an empty
        // name means an entry without an image. Both leave the window blank with Delete off.
        const std::optional<QString> name = RouteMapName(CurrentUser().value_or(0), EntryKey());
        if (name && !name->isEmpty()) {
            show(*name);
            cmdDeletePicture->setEnabled(true);
            txtImage->setText(*name);
        }
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The route image could not be read"), Message);
    }
}

void frmMap::command1_Click()
{
    const QString path = GetOpenFileName(QStringLiteral("Load Image"), ProgramPath(QStringLiteral("images")),
                                         QStringLiteral("JPEG (*.jpg *.JPG);;GIF (*.gif *.GIF);;Bitmap (*.bmp *.BMP);;"
                                                        "PING (*.png *.PNG)"))
                             .trimmed();
    if (path.isEmpty()) return;
    const qint64 user = CurrentUser().value_or(0);
    try {
        // Asked before anything is copied, so a new entry that is not saved yet leaves no file
        // behind in images/.
        if (!RouteMapName(user, EntryKey())) {
            MsgBox(QStringLiteral("Please save this exercise to your calendar before you add a route image."),
                   vbInformation, Message);
            return;
        }
        // The file is placed first: if that throws, the entry still holds its old name. The box,
        // the view and Delete change only once the name is stored.
        const QString name = PlaceRoutePicture(path);
        SetRouteMapName(user, EntryKey(), name);
        txtImage->setText(name);
        show(name);
        cmdDeletePicture->setEnabled(true);
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The route image could not be stored"), Message);
    }
}

void frmMap::cmdDeletePicture_Click()
{
    try {
        // Only the name is emptied; the image file is left in images/. Load treats the empty name
        // as no picture.
        SetRouteMapName(CurrentUser().value_or(0), EntryKey(), QString(""));
    } catch (const Failure& failure) {
        ShowFailure(failure, QStringLiteral("The route image could not be removed"), Message);
        return;
    }
    txtImage->clear();
    blank();
    command1->setEnabled(true);
    cmdDeletePicture->setEnabled(false);
}

void frmMap::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    const int w = PixelsToTwipsX(pageSize().width());
    const int h = PixelsToTwipsY(pageSize().height());
    // The sizes are in twips: 630 is the view's top from the constructor, and 500 is kept free
    // below it. A page 9300 high gives a view of 8170. The absolute value keeps the height from
    // going negative on a very low page: 900 gives 230.
    if (w > 100) WebBrowser1->resize(TwipsToPixelsX(w - 200), WebBrowser1->height());
    if (h > 100) WebBrowser1->resize(WebBrowser1->width(), TwipsToPixelsY(std::abs(h - 630 - 500)));
}

void ShowRouteMap()
{
    // The pointer turns null if the form is deleted during the modal loop, and the test below
    // unloads the form only when that has not happened yet.
    QPointer<frmMap> f = new frmMap;
    f->ShowModal();
    if (f && !f->isUnloaded()) f->unloadForm();
}

} // namespace qv
