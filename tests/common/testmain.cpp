/*
 * Runs the registered test classes one after another in one process, under a single application
 * object. Registration happens in static initialisers, so the list and the application factory are
 * filled before main reads them. main takes its own -class option out of the arguments, passes the
 * rest to Qt Test and turns the summed failures into the exit status.
 */
#include "testregistry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const char*, TestRegistry::Factory>>& registry()
{
    // Built on first use, so registration works whatever order the source files are initialised
    // in.
    static std::vector<std::pair<const char*, TestRegistry::Factory>> classes;
    return classes;
}

TestRegistry::ApplicationFactory& applicationFactory()
{
    static TestRegistry::ApplicationFactory factory = nullptr;
    return factory;
}

int runClass(TestRegistry::Factory factory, const QStringList& arguments)
{
    QObject* test = factory();
    const int failures = QTest::qExec(test, arguments);
    delete test;
    return failures;
}

} // namespace

int TestRegistry::add(const char* className, Factory factory)
{
    registry().emplace_back(className, factory);
    return int(registry().size());
}

int TestRegistry::setApplicationFactory(ApplicationFactory factory)
{
    applicationFactory() = factory;
    return 1;
}

// Usage: tst_<area> [-class Name] [Qt Test arguments]
int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app(applicationFactory() ? applicationFactory()(argc, argv)
                                                                 : new QApplication(argc, argv));
    QStringList arguments = app->arguments();
    QString onlyClass;
    const int classFlag = int(arguments.indexOf(QStringLiteral("-class")));
    if (classFlag > 0 && classFlag + 1 < arguments.size()) {
        onlyClass = arguments.at(classFlag + 1);
        // Qt Test does not know this option: "tst -class Foo -v2" becomes "tst -v2".
        arguments.remove(classFlag, 2);
    }
    int failures = 0;
    bool ran = false;
    for (const auto& [name, factory] : registry()) {
        if (!onlyClass.isEmpty() && onlyClass != QLatin1String(name))
            continue;
        ran = true;
        failures += runClass(factory, arguments);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(onlyClass));
        return 1;
    }
    // An exit status keeps only eight bits, so a plain sum of 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
