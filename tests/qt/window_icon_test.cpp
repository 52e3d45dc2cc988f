// What only the Qt window shows of the main window: its icon, in every size the icon file
// holds. (The main window's behaviour is the suite's, in tests/shell.)

#include "shared/qt/main_window_fixture.h"

namespace xlist_test {
namespace {

TEST_F(MainWindowTest, WindowCarriesTheIconInEverySize) {
  const QIcon icon = Window->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) {
    EXPECT_TRUE(sizes.contains(size)) << size.width() << " px missing";
  }
}

} // namespace
} // namespace xlist_test
