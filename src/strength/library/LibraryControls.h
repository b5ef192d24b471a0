// Small helpers the library's windows share: controls placed in twips (on
// top of the core's kit),
// selections made in code that run the selection handler as a person's
// choice does, key filters, and the handler guard that reports a failure.
#pragma once

#include "core/FormKit.h"
#include "core/Localisation.h"
#include "platform/Failure.h"
#include "platform/Interaction.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

namespace qv::library {

template <class F>
auto Guarded(F f)
{
    return [f] {
        try {
            f();
        } catch (const Failure& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Message"));
        }
    };
}

// A drop-down list (core's), optionally taking typed text too.
inline QComboBox* MakeCombo(QWidget* parent, int left, int top, int width, bool editable = false)
{
    QComboBox* c = MakeList(parent, left, top, width);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A one-line edit box (core's) that takes at most `maxLength` characters.
inline QLineEdit* MakeBox(QWidget* parent, int left, int top, int width, int maxLength = 32767)
{
    QLineEdit* e = MakeEdit(parent, left, top, width);
    CapLength(e, maxLength);
    return e;
}

// Refills a list box with no entry selected (a combo box selects its first
// entry by itself when it is filled; a list filled in code has none).
// Refilling is no change of the selection: no signal is sent.
inline void FillCombo(QComboBox* combo, const QStringList& entries)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
}

// Selects entry `index` (-1: none) and runs the selection handler, as a
// person's choice does.
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A key filter: the listed characters never reach the box, typed or pasted.
class DropCharacters : public QValidator {
public:
    DropCharacters(const QString& dropped, QObject* parent) : QValidator(parent), dropped_(dropped) {}
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (dropped_.contains(input.at(i))) {
                if (i < pos) --newPos;
                continue;
            }
            kept.append(input.at(i));
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }

private:
    QString dropped_;
};

} // namespace qv::library
