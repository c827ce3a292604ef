#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Runs a program to its end with its output thrown away; its exit code, or -1 when it could not start
// or died of a signal. `environment` entries ("NAME=value") are added to this process's own.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});

// The benchmark program itself, and the game program built next to it.
std::filesystem::path BenchProgram();
std::filesystem::path GameProgram();
