/*
 * Condenses the outcome of a run to one line, trying the most specific source first: a sanitizer's
 * summary, other known markers in the error text, the signal, then the exit status. The first
 * match wins, so an assertion that aborts is reported by its message and not as a signal.
 */
#include "Finding.h"

#include <csignal>

namespace velantis_monkey {

// Returns the whole line around the first occurrence of part. The npos cases cover the first and
// last lines, which lack a line break on one side.
std::string Finding::lineWith(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    if (at == std::string::npos) {
        return {};
    }
    const auto begin = text.rfind('\n', at);
    const auto end = text.find('\n', at);
    const auto from = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string Finding::of(const ChildProcess::Outcome& outcome) {
    const std::string& errors = outcome.errors;
    // The summary names the kind and the first frame; the place stays while the script
    // shrinks.
    for (const char* sanitizer :
         {"SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer",
          "SUMMARY: LeakSanitizer"}) {
        if (auto line = lineWith(errors, sanitizer); !line.empty()) {
            // Drops the nine characters of "SUMMARY: ".
            return line.substr(9);
        }
    }
    for (const char* marker : {"runtime error:", "kit misuse:", "Assertion", "terminate called"}) {
        if (auto line = lineWith(errors, marker); !line.empty()) {
            return line;
        }
    }
    // Tested before the general signal case, which would otherwise report the alarm as a bare
    // number.
    if (outcome.signal == SIGALRM) {
        return "hang: a command ran " + std::to_string(HANG_SECONDS) + " s of real time";
    }
    if (outcome.signal != 0) {
        return "killed by signal " + std::to_string(outcome.signal);
    }
    if (outcome.exitCode == RECOVERY_FAILED) {
        auto line = lineWith(errors, "recovery failed: ");
        // "…: off the root: X stays in front of Y" keeps its kind, not the screens.
        const auto kind = line.find(':', line.find("recovery failed: ") + 17);
        // The 17 skips "recovery failed: " itself, so the colon found is the next one: "recovery
        // failed: off the root: X stays in front of Y" becomes "recovery failed: off the root".
        return kind == std::string::npos
                   ? line
                   : line.substr(line.find("recovery failed"), kind - line.find("recovery failed"));
    }
    if (outcome.exitCode != 0) {
        return "exit status " + std::to_string(outcome.exitCode);
    }
    return {};
}

}  // namespace velantis_monkey
