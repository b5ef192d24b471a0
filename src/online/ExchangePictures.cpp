#include "online/ExchangePictures.h"

#include "core/Paths.h"
#include "core/Pictures.h"
#include "core/WebSite.h"
#include "platform/Failure.h"
#include "platform/Transfer.h"

#include "platform/Interaction.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace qv {

namespace {

bool IsPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "jpeg" && format != "jpg" && format != "png" && format != "gif" && format != "bmp") return false;
    return !reader.read().isNull();
}

// Keeps a wait box in front of the window it waits for. The window manager
// does not: a click on the main window, which the modal Web Browser blocks,
// brings the browser to the front, as a click on the browser does, and the
// box with its Cancel would stay hidden behind it. Each time that window
// comes to the front, the box is put back above it and takes the input, so
// that it is the window a person meets (Escape is its Cancel).
class KeepAbove : public QObject {
public:
    KeepAbove(QWidget* window, QWidget* box) : QObject(box), box_(box)
    {
        if (window) window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && box_->isVisible()) {
            box_->raise();
            box_->activateWindow();
        }
        return false;
    }

private:
    QWidget* box_;
};

// Waits for the reply of `transfer` with every event handled, the person's
// too. A box with Cancel shows after a moment, owned by the window in front;
// Cancel, the box's close and that window's going let go: no reply then.
std::optional<TransferReply> AwaitPicture(Transfer& transfer, const QString& name)
{
    QPointer<QWidget> owner = ModalOwner();
    if (owner) owner = owner->window();
    const bool watchOwner = owner && owner->isVisible();

    std::optional<TransferReply> reply;
    QEventLoop loop;
    QObject::connect(&transfer, &Transfer::finished, &loop, [&](const TransferReply& r) {
        reply = r;
        loop.quit();
    });

    // Owned by that window, which may be deleted while the fetch waits (and
    // the box with it).
    QPointer<QDialog> box = new QDialog(owner);
    box->setObjectName(QStringLiteral("pictureFetch"));
    box->setWindowTitle(QStringLiteral("Download"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Fetching the picture %1...").arg(name), box));
    auto* busy = new QProgressBar(box);
    busy->setRange(0, 0);   // no measure of the transfer: a busy bar
    busy->setTextVisible(false);
    layout->addWidget(busy);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, box);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
    QObject::connect(box, &QDialog::rejected, &loop, &QEventLoop::quit);   // Cancel, Escape, its close box
    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, box, &QWidget::show);
    new KeepAbove(owner, box);
    showBox.start(PictureWaitBoxAfterMs);
    // The window the fetch belongs to closed (the Web Browser's close box).
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (watchOwner && (!owner || !owner->isVisible())) loop.quit();
    });
    watch.start(50);

    QApplication::setOverrideCursor(Qt::BusyCursor);   // working, and the clicks are taken
    loop.exec();
    QApplication::restoreOverrideCursor();
    delete box.data();
    return reply;
}

} // namespace

QString FetchExchangePicture(const QString& name, const QString& folder, const QString& serverPath, bool* cancelled)
{
    if (cancelled) *cancelled = false;
    if (name.isEmpty() || !PictureFilePath(name, folder).isEmpty()) return QString();

    Transfer transfer;
    transfer.setFollowRedirects(false);   // pictures come from the web site's own host only
    transfer.setMaxReplyBytes(MaxExchangePictureBytes);
    const QUrl url = WebSiteUrl(serverPath + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    if (!transfer.get(url)) return QStringLiteral("the address %1 cannot be fetched").arg(url.toDisplayString());
    const std::optional<TransferReply> waited = AwaitPicture(transfer, name);
    if (!waited) {
        if (cancelled) *cancelled = true;
        return QStringLiteral("the download was cancelled");   // the transfer is abandoned as it goes
    }
    const TransferReply& reply = *waited;

    if (!reply.ok) return reply.error;
    if (reply.status != 200) return HttpStatusInWords(reply.status);
    if (!IsPicture(reply.body)) return QStringLiteral("what the server sent is not a picture");
    const QString file = folder + QLatin1Char('/') + name;
    try {
        WriteProgramFile(file, reply.body, QStringLiteral("The picture"));
    } catch (const Failure&) {
        return QStringLiteral("the file %1 cannot be written").arg(QDir::toNativeSeparators(ProgramPath(file)));
    }
    return QString();
}

} // namespace qv
