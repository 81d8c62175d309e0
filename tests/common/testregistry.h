#pragma once

#include <QObject>

// Test classes register themselves so that one executable per area runs them all.
namespace TestRegistry {
using Factory = QObject* (*)();
int add(const char* className, Factory factory);
}

#define QUILLON_TEST(Class)                                                                     \
    static const int s_quillonTest##Class = TestRegistry::add(#Class, []() -> QObject* { return new Class; });
