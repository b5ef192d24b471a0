// The journal search "Search Journal": finds the current user's journal
// entries whose text holds the typed text and opens a chosen one in the
// journal. The text of an entry is matched without its formatting, ignoring
// letter case; every typed character is taken as it stands.
#pragma once

#include "calendar/JournalRows.h"
#include "platform/forms/Form.h"

#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class frmSearchLog : public Form {
    Q_OBJECT
public:
    frmSearchLog();

    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdGo = nullptr;
    QLabel* lblResults = nullptr;
    QListWidget* lstResults = nullptr;   // each line keeps its entry's key (Qt::UserRole)
    QPushButton* cmdShow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdGo_Click();
    void cmdShow_Click();
};

// Shows the search dialog modal; its result lines last until it closes.
void ShowJournalSearch();

} // namespace qv
