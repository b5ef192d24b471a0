// Another program holding a database's write lock (a second connection in
// BEGIN IMMEDIATE on the same file, as a sqlite3 shell does).
#pragma once

#include "support/WaitBoxWatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace qv::test {

class OtherWriter {
public:
    explicit OtherWriter(const QString& file)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other writer"));
        db_.setDatabaseName(file);
        db_.open();
    }
    ~OtherWriter()
    {
        release();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other writer"));
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool hold()
    {
        held_ = QSqlQuery(db_).exec(QStringLiteral("BEGIN IMMEDIATE"));
        return held_;
    }
    void release()
    {
        if (held_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        held_ = false;
    }

    // What a person does once the wait box shows: Cancel, or (`cancel`
    // false) this program lets the lock go.
    std::function<void(QMessageBox*)> answer(bool cancel)
    {
        return [this, cancel](QMessageBox* box) {
            if (cancel)
                WaitBoxWatch::cancel(box);
            else
                release();
        };
    }

private:
    QSqlDatabase db_;
    bool held_ = false;
};

} // namespace qv::test
