// The program's entry: picks the backends and hands over to the application.

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("ORBO_GMouse %s\n", "1.0");
    return 0;
}
