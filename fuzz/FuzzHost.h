#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace crumble {

class App;

// What every fuzz target runs on: one headless app for the whole run, the
// source tree's resource folder (so the paths a file names can really load),
// a fixed clock, and a quiet log: a hostile input is expected to be refused
// with a message, and printing millions of them would only slow the search.
// Set CRUMBLE_FUZZ_LOG to see them while replaying one input.
class FuzzHost {
public:
    // Made on the first call and kept until the fuzzer exits.
    static App& Start();

    static std::string_view Text(const std::uint8_t* data, std::size_t size);
};

}  // namespace crumble
