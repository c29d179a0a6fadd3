#pragma once

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace gb::test {

/// A child process spoken to line by line over its standard input and output.
class Subprocess {
public:
    /// Starts `argv[0]` with the arguments and extra environment entries ("NAME=value").
    Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in = fdopen(toChild[1], "w");
        out = fdopen(fromChild[0], "r");
    }
    ~Subprocess() {
        if (in) fclose(in);
        if (out) fclose(out);
        if (pid > 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
    }
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool Started() const { return pid > 0 && in && out; }

    /// Sends one line and returns the one line answered ("" when the child has gone).
    std::string Ask(const std::string& line) {
        std::fprintf(in, "%s\n", line.c_str());
        std::fflush(in);
        std::string answer;
        for (int c; (c = std::fgetc(out)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        return answer;
    }

    /// Sends one line without waiting for its answer.
    void Send(const std::string& line) {
        std::fprintf(in, "%s\n", line.c_str());
        std::fflush(in);
    }
    /// The next line the child wrote; nothing once it has gone and every line was read.
    std::optional<std::string> ReadLine() {
        std::string line;
        int c;
        while ((c = std::fgetc(out)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        if (c == EOF && line.empty()) return std::nullopt;
        return line;
    }
    /// Kills the child with SIGKILL and waits for it; what it wrote before stays readable.
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

    /// Closes the child's input and waits for its exit code.
    int Finish() {
        if (in) fclose(in);
        in = nullptr;
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
};

}  // namespace gb::test
