// Start-up time and memory of the program against the plain Win32 program with the same window,
// side by side: each round starts both (in alternating order), times each from the start of
// its process until its window is shown, and reads its memory once it is idle.
// Usage: bench_win32_startup <program.exe> <reference.exe> [rounds [name [reference name]]]

#include "bench/win32/clock.h"

// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
  double StartupMs;
  double WorkingSetKiB;
};

struct Search {
  DWORD ProcessId;
  HWND Found;
};

BOOL CALLBACK TakeShownWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->ProcessId && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring Widen(const char* text) {
  std::wstring wide(std::char_traits<char>::length(text), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(),
                                                      static_cast<int>(wide.size()) + 1)) -
              1);
  for (wchar_t& c : wide) {
    c = c == L'/' ? L'\\' : c;
  }
  return wide;
}

Sample Run(const std::wstring& path) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + path + L"\"";
  const double start = NowMs();
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start %ls (error %lu)\n", path.c_str(), GetLastError());
    std::exit(1);
  }
  Search search{process.dwProcessId, nullptr};
  while (!search.Found) {
    EnumWindows(TakeShownWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.Found && WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "%ls ended without showing a window\n", path.c_str());
      std::exit(1);
    }
  }
  Sample sample{NowMs() - start, 0};

  WaitForInputIdle(process.hProcess, 5000);
  Sleep(300); // let the first paint and the caret settle before reading memory
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  sample.WorkingSetKiB = static_cast<double>(memory.WorkingSetSize) / 1024.0;

  PostMessageW(search.Found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class Field>
double MedianOf(const std::vector<Sample>& samples, Field field) {
  std::vector<double> values;
  for (const Sample& sample : samples) {
    values.push_back(sample.*field);
  }
  return Median(values);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr, "usage: bench_win32_startup <program.exe> <reference.exe> [rounds [name [reference "
                "name]]]\n");
    return 2;
  }
  const std::wstring paths[2] = {Widen(argv[1]), Widen(argv[2])};
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 21;
  std::vector<Sample> samples[2];
  Run(paths[0]); // a first start of each warms the file cache and Wine's server
  Run(paths[1]);
  for (int round = 0; round < rounds; ++round) {
    const int first = round % 2;
    samples[first].push_back(Run(paths[first]));
    samples[1 - first].push_back(Run(paths[1 - first]));
  }

  const char* names[2] = {argc > 4 ? argv[4] : "xlist", argc > 5 ? argv[5] : "plain Win32"};
  std::printf("start-up to the window shown and memory once idle, medians of %d runs each\n",
              rounds);
  std::printf("%-14s %14s %18s\n", "program", "start-up ms", "working set KiB");
  double medians[2][2];
  for (int i = 0; i < 2; ++i) {
    medians[i][0] = MedianOf(samples[i], &Sample::StartupMs);
    medians[i][1] = MedianOf(samples[i], &Sample::WorkingSetKiB);
    std::printf("%-14s %14.1f %18.0f\n", names[i], medians[i][0], medians[i][1]);
  }
  std::printf("%-14s %13.2fx %17.2fx   (target <= 1.10x)\n", "ratio", medians[0][0] / medians[1][0],
              medians[0][1] / medians[1][1]);
  std::printf("%-14s %14.1f\n", "difference", medians[0][0] - medians[1][0]);
  return 0;
}
