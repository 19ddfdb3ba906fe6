#pragma once
// The game's output kept to a size for the game's whole life: the game writes into a pipe, and
// a small process of our own (this program again, started with a hidden argument) copies it
// into the output file, keeping the newest bytes. It lives until the game and whatever it
// started have closed their output, whether or not the launcher still runs, and it never stops
// reading, so the game is never blocked for good nor killed by a broken pipe.

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vel {

// Reads `in` to its end, keeping in the regular file `out` the newest bytes read: at most
// `most`; once more came, between half of `most` and `most` of the newest while reading, and
// the newest `most` exactly at the end. A failing write never stops the reading.
void PumpOutput(int in, int out, std::int64_t most);

// Every program that starts the game calls this first with its own arguments: when they ask
// for the pump, it runs it (standard input into standard output) and gives the exit status.
std::optional<int> RunOutputPumpIfAsked(int argc, char** argv);

struct OutputPump {
    pid_t pid = -1;
    int gameOutput = -1; // the pipe's end the game writes into (close-on-exec)
};

// Starts the pump writing into the open file `file`; on failure, nothing is left running.
std::optional<OutputPump> StartOutputPump(int file, std::int64_t most);

} // namespace vel
