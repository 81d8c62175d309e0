#pragma once

#include <QString>

#include <cstdio>

// Opens a trace scope: records the function in a ring of the last 256 entries,
// which the crash handler writes out. Both texts must be static strings.
class FunctionTracer
{
public:
    FunctionTracer(const char* sourcePath, const char* functionName);
    ~FunctionTracer();
    FunctionTracer(const FunctionTracer&) = delete;
    FunctionTracer& operator=(const FunctionTracer&) = delete;
};

// Opens the calling function's trace scope with the names the compiler gives: the
// source path relative to the source root (the build maps the root away) and the
// function's own name.
#define TRACE_FUNCTION() const FunctionTracer functionTracer(__FILE__, __func__)

// One ring entry as the dump sorts it.
struct tagCallStack
{
    tagCallStack() = default;
    tagCallStack(const char* function, const char* file, int level, unsigned long long threadHandle,
                 unsigned long long callNumber);

    const char* function = nullptr;
    const char* file = nullptr;
    int level = 0;
    unsigned long long threadHandle = 0;
    unsigned long long callNumber = 0;
};

// The dumps use only async-signal-safe calls, so the crash handler may call them.
void saveFunctionTraceImpl(int fd);
void saveFunctionTraceImpl(FILE* stream);
void printFunctionTrace();
void saveFunctionTrace();

// Resolves the crash log's path ahead of any crash; saveFunctionTrace writes nothing until then.
void prepareCrashLog(const QString& path = QString());
QString crashLogPath();

void DebugWriteFileToDisc(const void* pixels, int width, int height, int x, int y, int w, int h,
                          int bitsPerPixel);
