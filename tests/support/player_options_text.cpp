// Prints a file of tests/support/player_options.h for the tests that run as CMake scripts (the
// scenarios, the check's files, the release), so that they take the options from the same
// oracle as the unit tests:
//   player_options first-start      the file a first start writes
//   player_options only [KEY...]    "HUD" and "Controls" with every key "no" but the KEYs
// Lines end in "\n"; the Windows runtime's text output makes them "\r\n" there.
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/player_options.h"

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "first-start" && argc == 2) {
        std::cout << test::FirstStartText("\n");
        return 0;
    }
    if (what == "only") {
        std::set<std::string> on;
        for (int index = 2; index < argc; ++index) {
            on.insert(argv[index]);
        }
        std::cout << test::IniText(test::OnlySections(on), false, "\n");
        return 0;
    }
    std::cerr << "usage: player_options first-start | player_options only [KEY...]\n";
    return 2;
}
