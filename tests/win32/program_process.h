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

  // Its main window once shown, waiting up to 30 s; null if it never comes. Other programs'
  // windows of the same class and title may be up at the same time.
  HWND WaitForMainWindow() const {
    for (int attempt = 0; Info_.hProcess && attempt < 300; ++attempt) {
      Search search{Info_.dwProcessId, nullptr};
      EnumWindows(TakeMainWindow, reinterpret_cast<LPARAM>(&search));
      if (search.Found) {
        return search.Found;
      }
      if (WaitForSingleObject(Info_.hProcess, 100) == WAIT_OBJECT_0) {
        return nullptr;
      }
    }
    return nullptr;
  }

private:
  struct Search {
    DWORD ProcessId;
    HWND Found;
  };

  static BOOL CALLBACK TakeMainWindow(HWND window, LPARAM searchAddress) {
    auto* search = reinterpret_cast<Search*>(searchAddress);
    DWORD owner = 0;
    wchar_t className[16] = {};
    GetWindowThreadProcessId(window, &owner);
    GetClassNameW(window, className, 16);
    if (owner == search->ProcessId && std::wstring(className) == L"VclForm" &&
        IsWindowVisible(window)) {
      search->Found = window;
      return FALSE;
    }
    return TRUE;
  }

  PROCESS_INFORMATION Info_{};
};

} // namespace xlist_test
