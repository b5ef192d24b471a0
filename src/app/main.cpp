/*
 * Registers the hooks and start-up work, then enters Main.
 */
#include "app/Wiring.h"
#include "mainwindow/Main.h"

int main(int argc, char** argv)
{
    qv::WireAreas();
    qv::WireStartUp();
    return qv::Main(argc, argv);
}
