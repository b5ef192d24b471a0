// Pasting as a person does, and another program's clipboard whose owner serves one request for its data
// and then ends, as a paste-once clipboard tool does or a program quitting
// while it is pasted from: its formats are listed while it lives; once one
// format's data has been read, it lists none and gives nothing.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace qv::test {

class OneShotMime final : public QMimeData {
public:
    explicit OneShotMime(QString text) : text_(std::move(text)) {}
    QStringList formats() const override
    {
        return served_ ? QStringList() : QStringList{QStringLiteral("text/plain")};
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }
    bool served() const { return served_; }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (served_ || type != QLatin1StringView("text/plain")) return {};
        served_ = true;
        return text_;
    }

private:
    QString text_;
    mutable bool served_ = false;
};

// Puts `text` on the clipboard, served once.
inline void OfferOnce(const QString& text)
{
    QApplication::clipboard()->setMimeData(new OneShotMime(text));
}

// Pastes into the box by its context menu's Paste, asked for by the menu
// key. False when the box shows no menu with Paste.
inline bool PasteByContextMenu(QWidget* box)
{
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &asked);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
    if (paste) paste->trigger();
    menu->close();
    return paste;
}

} // namespace qv::test
