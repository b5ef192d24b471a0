// The entry point of test binaries that need the platform layer only: a
// QApplication (offscreen), without the web engine's application set-up.
// The tests run under the supervisor (TestSupervisor.h).
#include "TestSupervisor.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const auto code = qv::test::SuperviseTests(argc, argv)) return *code;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    qv::test::ReportTestsToSupervisor();
    return RUN_ALL_TESTS();
}
