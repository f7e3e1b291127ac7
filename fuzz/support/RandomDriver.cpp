// A driver for the fuzz targets where libFuzzer is not at hand (the tree builds with g++): it
// feeds LLVMFuzzerTestOneInput with random mutations of a few seed inputs until the time given by
// -max_total_time=N (seconds, default 60) is up. Inputs are at most -max_len=N bytes. Folders
// named on the command line give the seed inputs (every file in them) in place of the built-in
// date texts, as libFuzzer's corpus folders do.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

long optionValue(int argc, char** argv, const char* name, long fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return std::strtol(argv[i] + length, nullptr, 10);
    return fallback;
}

void mutate(std::string& input, std::mt19937& random, std::size_t maxLength)
{
    static const char pieces[] = "0123456789 /-.,?<>()[]@#ABCDEFJMNOQSTUabcdefjmnoqstu";
    switch (random() % 5) {
    case 0: // insert a character
        if (input.size() < maxLength)
            input.insert(input.begin() + (input.empty() ? 0 : random() % (input.size() + 1)),
                         pieces[random() % (sizeof pieces - 1)]);
        break;
    case 1: // drop one
        if (!input.empty())
            input.erase(input.begin() + random() % input.size());
        break;
    case 2: // any byte
        if (!input.empty())
            input[random() % input.size()] = char(random() % 256);
        break;
    case 3: // repeat a run
        if (!input.empty() && input.size() * 2 <= maxLength) {
            const std::size_t from = random() % input.size();
            input += input.substr(from, random() % (input.size() - from + 1));
        }
        break;
    default: // a long run of digits
        if (input.size() + 40 <= maxLength)
            input += std::string(1 + random() % 40, char('0' + random() % 10));
        break;
    }
}

// Every file in the folders named among the arguments (those not starting with "-").
std::vector<std::string> seedFiles(int argc, char** argv, std::size_t maxLength)
{
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' || !std::filesystem::is_directory(argv[i]))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            seeds.push_back(bytes.substr(0, maxLength));
        }
    }
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    const long seconds = optionValue(argc, argv, "-max_total_time=", 60);
    const std::size_t maxLength = std::size_t(optionValue(argc, argv, "-max_len=", 4096));
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> seeds = seedFiles(argc, argv, maxLength);
    if (seeds.empty())
        seeds = {"",
                 "12 MAR 1850",
                 "ABT 1850",
                 "BET 1850 AND 1860",
                 "FROM 1 JAN 1850 TO 31 DEC 1860",
                 "1850/51",
                 "44 B.C.",
                 "3/15/1850",
                 "Q2 1850",
                 "INT 1850 (about then)",
                 "WFT EST 1850",
                 "@#DHEBREW@ 15 NSN 5600",
                 "@#DJULIAN@ 1 JAN 1700",
                 "(unknown)",
                 "1850-1860"};
    std::mt19937 random(20121 + unsigned(seconds));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long runs = 0;
    std::string input;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 1000; ++i, ++runs) {
            if (i % 50 == 0)
                input = seeds[random() % seeds.size()];
            mutate(input, random, maxLength);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        }
    }
    std::printf("%s: %ld inputs in %ld s, no failure\n", argv[0], runs, seconds);
    return 0;
}
