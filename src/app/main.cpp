#include "app/Wiring.h"
#include "mainwindow/Main.h"

int main(int argc, char** argv)
{
    qv::WireAreas();
    return qv::Main(argc, argv);
}
