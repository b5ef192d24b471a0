// Every test binary starts a QApplication (offscreen) before running its
// tests, under the supervisor (TestSupervisor.h).
#include "TestSupervisor.h"

#include "core/Program.h"
#include "platform/ProgramStyle.h"

#include "platform/ProgramApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const auto code = qv::test::SuperviseTests(argc, argv)) return *code;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::PrepareApplication();
    qv::ProgramApplication app(argc, argv);
    qv::NameApplication();
    qv::InstallProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    qv::test::ReportTestsToSupervisor();
    return RUN_ALL_TESTS();
}
