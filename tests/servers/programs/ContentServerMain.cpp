// content-server: serves a folder on loopback as the game's content server while a command
// runs, for the host program and its tests.
//
//   content-server --root DIR --settings-out FILE [--fail PATH] [--stall PATH] -- COMMAND...
//
// Writes a settings file whose "configServer" is this server, runs COMMAND (which may name
// FILE with --settings), stops when it ends and exits with its status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "servers/ContentTestServer.h"

int main(int argc, char** argv) {
    std::string root, settingsOut;
    std::vector<std::string> fail, stall;
    int commandAt = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            commandAt = i + 1;
            break;
        }
        if (i + 1 >= argc) break;
        if (arg == "--root") root = argv[++i];
        else if (arg == "--settings-out") settingsOut = argv[++i];
        else if (arg == "--fail") fail.push_back(argv[++i]);
        else if (arg == "--stall") stall.push_back(argv[++i]);
    }
    if (root.empty() || settingsOut.empty() || commandAt < 0 || commandAt >= argc) {
        std::fprintf(stderr, "usage: content-server --root DIR --settings-out FILE [--fail PATH] [--stall PATH] -- COMMAND...\n");
        return 2;
    }
    servers::ContentTestServer server;
    if (!server.start() || !server.serveFolder(root)) {
        std::fprintf(stderr, "content-server: cannot serve %s\n", root.c_str());
        return 1;
    }
    for (const auto& path : fail) server.failFile(path, 500);
    for (const auto& path : stall) server.stallFile(path, 60);
    {
        std::ofstream out(settingsOut);
        out << "{\"configServer\": \"" << server.baseAddress() << "\"}\n";
    }
    std::printf("content-server: serving %s\n", root.c_str());
    std::fflush(stdout);

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[commandAt], argv + commandAt);
        std::perror("content-server: exec");
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    server.stop();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
