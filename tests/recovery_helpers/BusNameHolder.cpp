// Holds a well-known name on a bus for the tests, as a process of its own:
// bus_name_holder ADDRESS NAME. Prints "owned" (or "taken") once it has tried, then
// keeps the name until its standard input closes.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bus_name_holder ADDRESS NAME\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("holder"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "bus_name_holder: no bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    const bool owned = bus.registerService(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", owned ? "owned" : "taken");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
