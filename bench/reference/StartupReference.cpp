// The start-up benchmark's reference: a bare Qt Widgets MDI window that opens
// the given user database, counts its calendar rows and shows the count in a
// maximised child window. It links Qt Widgets and Qt Sql only, so its start
// is what any Qt program of this kind pays on this machine.
//
// Usage: startup_reference <user database file>
#include "platform/IdleExit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_reference <user database>\n");
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM calendar")) || !q.next()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    const qlonglong rows = q.value(0).toLongLong();

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Reference"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* label = new QLabel(QStringLiteral("%1 calendar rows").arg(rows));
    QMdiSubWindow* child = area->addSubWindow(label);
    child->setWindowTitle(QStringLiteral("Calendar"));
    main.resize(1200, 800);
    child->showMaximized();
    main.show();
    qv::ExitWhenIdleIfAsked(&main);
    return app.exec();
}
