// Runs the loopback leaderboard server for one command: writes a settings file that names
// the server and its request key, runs the command, and stops when the command ends, with the
// command's exit status. Host tests start the game host through it.
//
//   rank-test-server --settings FILE [--players N] [--week W] [--fault list|none] -- COMMAND ...
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "servers/RankTestServer.h"

namespace {

// Lets a command run against a leaderboard server that is already filled and listening. main reads
// options up to "--", gives the server its key, week, time and both lists, and only then writes
// the settings file and forks. The same key goes into the server and into that file, because
// requests with a different key are refused. The parent keeps the server alive while it waits for
// the child, and stops it before counting the requests.
const char* const kKey = "hostrunkey424242";

int usage() {
    std::fprintf(stderr, "usage: rank-test-server --settings FILE [--players N] [--week W] -- COMMAND ...\n");
    return 2;
}

// Scores fall by 10 a row from just under `top`: players(5, 1000) gives 990 down to 950, and the
// S+ count falls from 4 to 0. Long lists run into negative scores.
std::vector<servers::RankEntry> players(int count, long long top) {
    std::vector<servers::RankEntry> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(servers::RankEntry{"host-player-" + std::to_string(i), "Player " + std::to_string(i),
                                          top - 10LL * i, std::to_string(count - i) + "_1_2", "14_4"});
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settings;
    int count = 5;
    int week = 1;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // Each option takes a value, so an option standing last is a usage error.
        if (i + 1 >= argc) return usage();
        if (arg == "--settings") {
            settings = argv[++i];
        } else if (arg == "--players") {
            count = std::atoi(argv[++i]);
        } else if (arg == "--week") {
            week = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }
    if (settings.empty() || i >= argc || count < 0 || count > 10000) return usage();

    servers::RankTestServer server;
    if (!server.start()) {
        std::fprintf(stderr, "rank-test-server: no loopback socket\n");
        return 1;
    }
    server.setKey(kKey);
    server.setWeekIndex(week);
    server.setTime(1772625600);
    server.setRows(1, players(count, 1000));
    server.setRows(2, players(count, 300));

    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path(), ignored);
    {
        std::ofstream out(settings, std::ios::trunc);
        out << "{\"rankServer\":\"" << server.address() << "\",\"rankRequestKey\":\"" << kKey << "\"}\n";
        if (!out) {
            std::fprintf(stderr, "rank-test-server: cannot write %s\n", settings.c_str());
            return 1;
        }
    }

    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(argv[i], argv + i);
        std::perror("rank-test-server: exec");
        // _exit skips the exit handlers and buffered output copied from the parent.
        _exit(127);
    }
    int status = 0;
    pid_t waited;
    // A signal can interrupt the wait while the command still runs, so only that error is retried.
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    server.stop();
    std::printf("rank-test-server: %zu requests answered\n", server.requests().size());
    // A command ended by a signal has no exit status and counts as 1.
    return waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
