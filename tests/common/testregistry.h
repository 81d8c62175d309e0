#pragma once

#include <QObject>

class QApplication;

// Test classes register themselves so that one executable per area runs them all.
namespace TestRegistry {
using Factory = QObject* (*)();
int add(const char* className, Factory factory);
// An area whose code needs an application object of its own class registers it once;
// the others run under a plain QApplication.
using ApplicationFactory = QApplication* (*)(int& argc, char** argv);
int setApplicationFactory(ApplicationFactory factory);
} // namespace TestRegistry

#define QUILLON_TEST(Class)                                                                     \
    static const int s_quillonTest##Class = TestRegistry::add(#Class, []() -> QObject* { return new Class; });

#define QUILLON_TEST_APPLICATION(Class)                                                          \
    static const int s_quillonTestApplication = TestRegistry::setApplicationFactory(          \
        [](int& argc, char** argv) -> QApplication* { return new Class(argc, argv); });
