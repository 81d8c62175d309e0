#pragma once

#include <QString>

// Where the tests find the checkout and the build tree. The folders are answered at run
// time by one generated file, so that every other test object is the same in every
// clone and a compiler cache shared between clones serves them all.
namespace TestSupport {

// <checkout>/<relative>
QString sourcePath(const char* relative);
// <checkout>/tests/data/<relative>, e.g. testData("config/presetfile/").
QString testData(const char* relative);
// <build tree>/<relative>
QString buildPath(const char* relative);
// The staged folder the meter application runs in, so that its relative paths lead
// to the shipped pictures as in the product.
inline QString productWorkingFolder()
{
    return buildPath("Resources/vantrelfs/instruments");
}

} // namespace TestSupport
