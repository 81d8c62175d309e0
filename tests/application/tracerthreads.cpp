// Four threads open 100,000 trace scopes each while a fifth dumps the ring again
// and again. Built with ThreadSanitizer: any unsynchronised access fails the run.
#include "application/debug.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

void openScopes(int count)
{
    for (int i = 0; i < count; ++i)
        FunctionTracer tracer("application/tracerthreads.cpp", "openScopes");
}

} // namespace

int main()
{
    const int devNull = ::open("/dev/null", O_WRONLY);
    std::atomic<bool> done{false};
    std::thread dumper([&] {
        while (!done.load())
            saveFunctionTraceImpl(devNull);
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] { openScopes(100000); });
    for (std::thread& worker : workers)
        worker.join();
    done.store(true);
    dumper.join();
    ::close(devNull);
    std::printf("400000 scopes on 4 threads: clean\n");
    return 0;
}
