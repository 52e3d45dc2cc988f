#pragma once

// The shipped program, started as its own process for one test and ended with it.

#include "window_driver.h"

#include <gtest/gtest.h>
#include <string>

namespace xlist_test {

class ProgramProcess {
public:
  // path: as the build gives it, with forward slashes.
  explicit ProgramProcess(const std::string& path) {
    std::wstring windowsPath = Widen(path);
    for (wchar_t& c : windowsPath) {
      c = c == L'/' ? L'\\' : c;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + windowsPath + L"\"";
    if (!CreateProcessW(windowsPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &Info_)) {
      ADD_FAILURE() << "cannot start " << path << " (error " << GetLastError() << ")";
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;
  ~ProgramProcess() {
    if (Info_.hProcess) {
      TerminateProcess(Info_.hProcess, 0);
      WaitForSingleObject(Info_.hProcess, 10000);
      CloseHandle(Info_.hProcess);
      CloseHandle(Info_.hThread);
    }
  }

  // Its main window once shown, waiting up to 30 s; null if it never comes.
  HWND WaitForMainWindow() const {
    for (int attempt = 0; Info_.hProcess && attempt < 300; ++attempt) {
      HWND window = FindWindowW(L"VclForm", L"Form1");
      DWORD owner = 0;
      if (window && GetWindowThreadProcessId(window, &owner) && owner == Info_.dwProcessId &&
          IsWindowVisible(window)) {
        return window;
      }
      if (WaitForSingleObject(Info_.hProcess, 100) == WAIT_OBJECT_0) {
        return nullptr;
      }
    }
    return nullptr;
  }

private:
  PROCESS_INFORMATION Info_{};
};

} // namespace xlist_test
