// What long unbroken text costs the status box in the real window (offscreen platform): the
// press of Add after a word with no break point (256 KiB, 1 MiB) was pasted into the box, beside
// the press after a short pasted line. The paste itself is the "paste_ms" column. Each round
// starts from the box as the program starts it.

#include "shared/median_table.h"
#include "shell/main_window.h"
#include "vcl/application.h"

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

  vcl::Application->Finalize();
  return 0;
}
