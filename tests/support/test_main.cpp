// Every test binary starts a QApplication (offscreen) before running its tests.
#include "core/Program.h"
#include "platform/ProgramStyle.h"

#include "platform/ProgramApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::PrepareApplication();
    qv::ProgramApplication app(argc, argv);
    qv::NameApplication();
    qv::InstallProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
