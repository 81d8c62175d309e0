// Runs a fuzzing harness without libFuzzer, in the sanitizer build of the tests:
//
//     replay_<parser> [--mutations N] INPUT...
//
// Each INPUT file (a folder: each file in it, by name) is given to the harness, then N
// inputs made from them by a fixed sequence of small changes, the same on every run.
// The name of each input goes to stderr before it runs, so the last one named is the
// input a sanitizer report ends on; a changed input is written to
// "<program>-last-input" in the working directory first, to be kept as a regression case.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

struct Input
{
    std::string name;
    Bytes bytes;
};

[[noreturn]] void usage(const char* message)
{
    std::fprintf(stderr, "replay: %s\nusage: replay [--mutations N] INPUT...\n", message);
    std::exit(2);
}

Bytes readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        usage(("cannot read " + path.string()).c_str());
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The files named, folders expanded to their files in name order; absolute, since the
// harness's set-up changes the working directory.
std::vector<Input> readInputs(const std::vector<std::string>& names)
{
    std::vector<Input> inputs;
    for (const std::string& name : names) {
        const fs::path path = fs::absolute(name);
        std::vector<fs::path> files;
        if (fs::is_directory(path)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(path);
        }
        for (const fs::path& file : files)
            inputs.push_back({file.string(), readFile(file)});
    }
    return inputs;
}

void run(const std::string& name, const Bytes& bytes)
{
    std::fprintf(stderr, "input: %s (%zu bytes)\n", name.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

// One to four small changes: a flipped bit, a byte parsers care about, a range removed,
// a range repeated, the end cut, or the tail of another input put in place of its own.
Bytes mutate(const std::vector<Input>& inputs, std::mt19937& random)
{
    static const uint8_t Special[] = {0x00, 0xff, 0x7f, 0x80, '<', '>', '/', '"', '=', '\n', '-', '9'};
    const auto below = [&random](size_t limit) { return limit == 0 ? size_t(0) : size_t(random() % limit); };
    Bytes bytes = inputs[below(inputs.size())].bytes;
    for (size_t change = 0, changes = 1 + below(4); change < changes; ++change) {
        const size_t at = below(bytes.size() + 1);
        const size_t length = 1 + below(std::min<size_t>(64, bytes.size() - at + 1));
        switch (below(6)) {
        case 0:
            if (at < bytes.size())
                bytes[at] ^= uint8_t(1u << below(8));
            break;
        case 1:
            bytes.insert(bytes.begin() + long(at), Special[below(sizeof Special)]);
            break;
        case 2:
            bytes.erase(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + length)));
            break;
        case 3: {
            const Bytes range(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + length)));
            bytes.insert(bytes.begin() + long(at), range.begin(), range.end());
            break;
        }
        case 4:
            bytes.resize(at);
            break;
        default: {
            const Bytes& other = inputs[below(inputs.size())].bytes;
            bytes.resize(at);
            bytes.insert(bytes.end(), other.begin() + long(below(other.size())), other.end());
            break;
        }
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    long mutations = 0;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--mutations" && i + 1 < argc)
            mutations = std::strtol(argv[++i], nullptr, 10);
        else
            names.push_back(argument);
    }
    const std::vector<Input> inputs = readInputs(names);
    if (inputs.empty())
        usage("no input");
    const fs::path lastInput = fs::absolute(fs::path(argv[0]).filename().string() + "-last-input");

    // The application some harnesses make keeps these for its life, which ends after main.
    static int savedArgc = 1;
    static char* savedArgv[] = {argv[0], nullptr};
    static char** savedArgvPointer = savedArgv;
    LLVMFuzzerInitialize(&savedArgc, &savedArgvPointer);

    for (const Input& input : inputs)
        run(input.name, input.bytes);
    std::mt19937 random(1);
    for (long i = 0; i < mutations; ++i) {
        const Bytes bytes = mutate(inputs, random);
        std::ofstream(lastInput, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        run("mutation " + std::to_string(i + 1) + " (" + lastInput.string() + ")", bytes);
    }
    std::fprintf(stderr, "replayed %zu inputs and %ld mutations\n", inputs.size(), mutations);
    return 0;
}
