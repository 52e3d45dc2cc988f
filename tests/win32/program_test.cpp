// The shipped program as a whole, started as its own process: how it ends, and how it reports
// a form description it cannot read.

#include "window_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

// Paths from the build, in the form Windows takes: rooted on the current drive.
std::wstring ProgramPath(const char* buildPath) {
  std::wstring path = Widen(buildPath);
  for (wchar_t& c : path) {
    if (c == L'/') {
      c = L'\\';
    }
  }
  return path;
}

class Process {
public:
  explicit Process(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &Info_)) {
      ADD_FAILURE() << "cannot start " << Narrow(path) << " (error " << GetLastError() << ")";
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    if (Info_.hProcess) {
      if (WaitForSingleObject(Info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Info_.hProcess, 99);
      }
      CloseHandle(Info_.hProcess);
      CloseHandle(Info_.hThread);
    }
  }

  bool Started() const { return Info_.hProcess != nullptr; }

  // A visible top-level window of the process of this class, waiting up to 30 s for it.
  HWND WaitForWindow(const wchar_t* windowClass) const {
    for (int attempt = 0; attempt < 300; ++attempt) {
      if (HWND window = FindWindowOfClass(windowClass)) {
        return window;
      }
      if (WaitForSingleObject(Info_.hProcess, 100) == WAIT_OBJECT_0) {
        return nullptr; // ended without one
      }
    }
    return nullptr;
  }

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

TEST(ProgramTest, ClosingTheWindowEndsTheProgramWithZero) {
  Process program(ProgramPath(XLIST_PROGRAM));
  ASSERT_TRUE(program.Started());
  HWND window = program.WaitForWindow(L"VclForm");
  ASSERT_NE(window, nullptr) << "the main window did not show";
  EXPECT_EQ(WindowText(window), "Form1");
  // What the close box does.
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(ProgramTest, DamagedFormDescriptionIsShownOnceAndEndsWithOne) {
  Process program(ProgramPath(XLIST_DAMAGED_PROGRAM));
  ASSERT_TRUE(program.Started());
  std::vector<std::string> messages;
  for (HWND box; (box = program.WaitForWindow(L"#32770")) != nullptr;) {
    messages.push_back(WindowText(GetDlgItem(box, 0xFFFF)));
    EXPECT_EQ(WindowText(box), "xlist_damaged") << "titled with the program's name";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Wait until this box is gone before looking for another one.
    for (int attempt = 0; attempt < 100 && IsWindow(box) && IsWindowVisible(box); ++attempt) {
      Sleep(50);
    }
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("line 6, object Add, property Width"), std::string::npos)
      << messages[0];
  EXPECT_EQ(program.FindWindowOfClass(L"VclForm"), nullptr) << "no main window after the failure";
  EXPECT_EQ(program.ExitCode(), 1);
}

} // namespace
} // namespace xlist_test
