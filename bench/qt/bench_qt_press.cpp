// What one press of Add costs in the real window (offscreen platform), with the status box
// already holding 0, 10^4 and 10^5 lines: a real mouse click through the window, the handler,
// the append and the repaint that follows. Appending must stay cheap as the box grows.
// And what long unbroken text costs it: the press after a word with no break point (256 KiB,
// 1 MiB) was pasted into the box, beside the press after a short pasted line. The paste itself
// is the "paste_ms" column. Each round starts from the box as the program starts it. Beside
// them, the memory budget's check before each press (the reserve, the limits read), with no
// limit set and under an address-space limit, where the process's size is read as well.

#include "shared/median_table.h"
#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/memory_budget.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "Form1") {
      return widget;
    }
  }
  return nullptr;
}

// Fills the box with this many status lines (and the stored empty line), all at once.
void FillStatusBox(int lines) {
  std::string text = "\n";
  for (int i = 1; i <= lines; ++i) {
    text += "There are " + std::to_string(i) + " items\n";
  }
  Form1->Memo1->Lines->SetText(text);
  QApplication::processEvents();
}

void AddPress(benchmark::State& state) {
  FillStatusBox(static_cast<int>(state.range(0)));
  QWidget* window = MainWindow();
  QWidget* add = window->findChild<QPushButton*>("Add");
  const QPoint centre = add->mapTo(window, add->rect().center());
  for (auto _ : state) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QApplication::processEvents(); // the repaint of the box belongs to the press
  }
  state.SetLabel(std::to_string(Form1->Memo1->Lines->Count()) + " lines at the end");
}
// A fixed number of presses per run, so each run adds the same few lines to its starting box.
BENCHMARK(AddPress)->ArgName("lines")->Arg(0)->Arg(10000)->Arg(100000)->Iterations(300)->Unit(
    benchmark::kMillisecond);

// An address-space limit far above what the process uses, set while it lives.
class FarLimit {
public:
  FarLimit() {
    getrlimit(RLIMIT_AS, &Saved_);
    const rlimit far{rlim_t{1} << 40, Saved_.rlim_max};
    setrlimit(RLIMIT_AS, &far);
  }
  FarLimit(const FarLimit&) = delete;
  FarLimit& operator=(const FarLimit&) = delete;
  ~FarLimit() { setrlimit(RLIMIT_AS, &Saved_); }

private:
  rlimit Saved_{};
};

// What the dispatch does before each press: the reserve and the headroom against the budget.
void BudgetCheck(benchmark::State& state) {
  const std::optional<FarLimit> limit =
      state.range(0) != 0 ? std::make_optional<FarLimit>() : std::nullopt;
  for (auto _ : state) {
    const vcl::TPressBudget budget = vcl::Application->BeginPress();
    benchmark::DoNotOptimize(&budget);
  }
}
BENCHMARK(BudgetCheck)
    ->ArgName("limit")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

void PressAfterPaste(benchmark::State& state) {
  const qsizetype length = state.range(0);
  const QString pasted = length == 0 ? QStringLiteral("a short line") : QString(length, u'w');
  QWidget* window = MainWindow();
  auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
  QWidget* add = window->findChild<QPushButton*>("Add");
  const QPoint centre = add->mapTo(window, add->rect().center());
  double pasteMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Form1->Memo1->Lines->SetText("\n");
    QGuiApplication::clipboard()->setText(pasted);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    pasteMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.ResumeTiming();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QApplication::processEvents(); // the repaint of the box belongs to the press
  }
  state.counters["paste_ms"] = benchmark::Counter(pasteMs, benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(Form1->Memo1->Lines->Text().Utf8().size()) + " bytes in the box");
}
BENCHMARK(PressAfterPaste)
    ->ArgName("word_bytes")
    ->Arg(0)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // In process on the offscreen platform, unless told otherwise.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::Application->Initialize();
  vcl::Application->CreateForm(&Form1);
  Form1->Show();

  xlist_bench::MedianTable table;
  if (!xlist_bench::RunBenchmarks(argc, argv, table)) {
    return 1;
  }
  const std::optional<double> empty = table.Median("AddPress/lines:0/iterations:300");
  std::printf("\n%12s %26s %18s\n", "lines in box", "ms per Add press (median)",
              "ratio to 0 lines");
  for (const char* lines : {"0", "10000", "100000"}) {
    const std::optional<double> ms =
        table.Median(std::string("AddPress/lines:") + lines + "/iterations:300");
    if (ms && empty) {
      std::printf("%12s %26.3f %18.2f\n", lines, *ms, *ms / *empty);
    }
  }
  std::printf("(target: 100000 lines within 2 x of 0 lines)\n");
  std::printf("\n%28s %10s %22s %22s\n", "memory budget's check", "us", "share of a press, 0",
              "share at 100000 lines");
  const std::optional<double> most = table.Median("AddPress/lines:100000/iterations:300");
  for (const char* limit : {"0", "1"}) {
    const std::optional<double> us =
        table.Median(std::string("BudgetCheck/limit:") + limit + "/iterations:20000");
    if (us && empty && most) {
      std::printf("%28s %10.2f %21.2f%% %21.2f%%\n",
                  *limit == '0' ? "no limit set" : "under an address-space limit", *us,
                  100 * *us / (*empty * 1000), 100 * *us / (*most * 1000));
    }
  }

  const std::string prefix = "PressAfterPaste/word_bytes:";
  const std::optional<double> shortLine = table.Median(prefix + "0/iterations:1");
  std::printf("\n%-26s %26s %18s\n", "pasted before the press", "ms per Add press (median)",
              "ratio to short");
  for (const auto& [name, bytes] :
       {std::pair{"a short line", "0"}, std::pair{"256 KiB word", "262144"},
        std::pair{"1 MiB word", "1048576"}}) {
    const std::optional<double> ms = table.Median(prefix + bytes + "/iterations:1");
    if (ms && shortLine) {
      std::printf("%-26s %26.3f %18.2f\n", name, *ms, *ms / *shortLine);
    }
  }
  std::printf("(target: a 1 MiB word adds at most 1000 ms to the press)\n");

  vcl::Application->Finalize(0);
  return 0;
}
