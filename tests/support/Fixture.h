// The shared test fixture: every test gets a fresh temporary program folder
// with fresh databases, a scripted responder for every interaction, a clock
// fixed at a known moment and the run-time state reset.
#pragma once

#include "support/PlatformTest.h"

#include <QSqlDatabase>
#include <QVariantList>

namespace qv::test {

class QvTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to start a test without opening the databases.
    virtual bool openDatabasesAtSetUp() const { return true; }

    // Runs a statement on a database and returns the first column of every row.
    QVariantList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    int count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
};

// Resets the program's run-time state to its start values.
void ResetGlobals();

} // namespace qv::test
