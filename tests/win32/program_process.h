#pragma once

// The shipped program, started as its own process for one test and ended with it.

#include "shared/win32/native_window.h"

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
  // A program still running at the end of the test is ended.
  ~ProgramProcess() {
    if (Info_.hProcess) {
      if (WaitForSingleObject(Info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Info_.hProcess, 99);
        WaitForSingleObject(Info_.hProcess, 10000);
      }
      CloseHandle(Info_.hProcess);
      CloseHandle(Info_.hThread);
    }
  }

  bool Started() const { return Info_.hProcess != nullptr; }

  // A visible top-level window of the process of this class, waiting up to 30 s for it; null
  // if it never comes or the program ends first. Other programs' windows of the same class and
  // title may be up at the same time.
  HWND WaitForWindow(const wchar_t* windowClass) const {
    for (int attempt = 0; Info_.hProcess && attempt < 300; ++attempt) {
      if (HWND window = FindWindowOfClass(windowClass)) {
        return window;
      }
      if (WaitForSingleObject(Info_.hProcess, 100) == WAIT_OBJECT_0) {
        return nullptr;
      }
    }
    return nullptr;
  }

  // Its main window (a form's) once shown.
  HWND WaitForMainWindow() const { return WaitForWindow(L"VclForm"); }

  // A visible top-level window of the process of this class, now; null if there is none.
  HWND FindWindowOfClass(const wchar_t* windowClass) const {
    Search search{Info_.dwProcessId, windowClass, nullptr};
    EnumWindows(TakeMatch, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }

  // The exit status, waiting up to 30 s for the end; -1 while it still runs.
  long ExitCode() const {
    if (WaitForSingleObject(Info_.hProcess, 30000) != WAIT_OBJECT_0) {
      return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(Info_.hProcess, &code);
    return static_cast<long>(code);
  }

private:
  struct Search {
    DWORD ProcessId;
    const wchar_t* Class;
    HWND Found;
  };

  static BOOL CALLBACK TakeMatch(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (owner == search->ProcessId && std::wstring(className) == search->Class &&
        IsWindowVisible(window)) {
      search->Found = window;
      return FALSE;
    }
    return TRUE;
  }

  PROCESS_INFORMATION Info_{};
};

} // namespace xlist_test
