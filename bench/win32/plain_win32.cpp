// The same window as xlist, written directly against Win32 with no class library and no form
// description: the yardstick for the program's start-up time and memory.

#include <cstdio>
#include <windows.h>

namespace {

constexpr int AddId = 1;
constexpr int RemoveId = 2;
HWND Memo = nullptr;
HBRUSH Fuchsia = nullptr;
int Count = 0;

void AppendLine(const wchar_t* line) {
  const int end = GetWindowTextLengthW(Memo);
  SendMessageW(Memo, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(Memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
  SendMessageW(Memo, EM_SCROLLCARET, 0, 0);
}

HFONT Font(int height, BYTE charset) {
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND:
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == AddId || LOWORD(wParam) == RemoveId)) {
      Count += LOWORD(wParam) == AddId ? 1 : (Count > 0 ? -1 : 0);
      wchar_t line[48];
      swprintf(line, 48,
               LOWORD(wParam) == AddId ? L"There are %d items\r\n" : L"There are now %d items\r\n",
               Count);
      AppendLine(line);
      return 0;
    }
    break;
  case WM_CTLCOLOREDIT:
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
    SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 255));
    return reinterpret_cast<LRESULT>(Fuchsia);
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"PlainForm";
  RegisterClassExW(&windowClass);
  Fuchsia = CreateSolidBrush(RGB(255, 0, 255));

  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"PlainForm", L"Form1", WS_OVERLAPPEDWINDOW,
                                258, 202, 435, 300, nullptr, nullptr, instance, nullptr);
  HFONT buttonFont = Font(-11, DEFAULT_CHARSET);
  HFONT memoFont = Font(-19, ANSI_CHARSET);
  struct Control {
    const wchar_t* Class;
    const wchar_t* Text;
    DWORD Style;
    DWORD ExStyle;
    int Left, Top, Width, Height, Id;
    HFONT Font;
  };
  const Control controls[] = {
      {L"BUTTON", L"Add", BS_PUSHBUTTON, 0, 56, 56, 73, 33, AddId, buttonFont},
      {L"BUTTON", L"Remove", BS_PUSHBUTTON, 0, 56, 136, 73, 33, RemoveId, buttonFont},
      {L"EDIT", L"\r\n", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE, 208, 32,
       201, 193, 3, memoFont}};
  for (const Control& c : controls) {
    HWND control =
        CreateWindowExW(c.ExStyle, c.Class, c.Text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.Style,
                        c.Left, c.Top, c.Width, c.Height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.Id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(c.Font), FALSE);
    if (c.Id == 3) {
      Memo = control;
      SendMessageW(Memo, EM_SETLIMITTEXT, 0, 0);
    }
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}
