#pragma once

#include "qor-crypt/stringlist.h"

#include <iosfwd>
#include <string>

// Runs one program with arguments in a child process whose standard input,
// output and error are pipes to this object. Every operation blocks; one
// thread per object. The arguments go straight to execvp, never through a shell.
class Process
{
public:
    Process(const std::string& program, const StringList& arguments);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Closes the child's input so that it reads end of file.
    void closeIn();
    // The child's standard output up to end of file; standard error is discarded.
    std::string readAll();
    bool readAll(std::ostream* out);
    // Copies up to length bytes to the child's input in chunks of 256 bytes.
    // False when a write fails (the child no longer reads: EPIPE).
    bool write(std::istream* in, int length);
    bool writeAll(const std::string& text);
    // Like write, draining the child's output after each chunk, then closeIn
    // and readAll. False when a write or the output query fails.
    bool writeAndRead(std::istream* in, std::ostream* out, int length);
    bool writeAndReadAll(std::istream* in, std::ostream* out);
    // The exit status (0-255); -1 when no child runs, it was ended by a
    // signal or was already collected. The missing program gives 127.
    int wait();

private:
    void start(const std::string& program, const StringList& arguments);
    bool writeChunk(const char* data, size_t length);
    bool drainAvailable(std::ostream* out);
    void drainUntilExit();
    void closeOutputs();

    int m_pid = 0;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    // Output collected while waiting, handed out by the next readAll.
    std::string m_pending;
};
