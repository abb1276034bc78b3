#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "geo/hemisphere_box.h"
#include "platform/services.h"
#include "support/latin1.h"

namespace kestrel {
namespace {

// A double-click switches the hemisphere and leaves the caret behind the text with nothing
// selected, wherever it lands: the next keys go on behind the text instead of replacing the
// marker or the minutes under the pointer.
TEST(HemisphereToggle, DoubleClickLeavesNothingSelectedAndTypingGoesOnBehind) {
  InstallServiceDoubles("/tmp");
  struct Case { char a, b; const char* before; const char* typed; const char* after; } cases[] = {
      {'N', 'S', "", "29.18", "N°29.18"},
      {'W', 'E', "", "94.47", "W°94.47"},
      {'N', 'S', "N°29.18", "5", "S°29.185"},
      {'W', 'E', "E°151.13", "", "W°151.13"},
  };
  for (const auto& c : cases) {
    for (int x : {3, 40}) {  // on the marker, on the minutes
      SCOPED_TRACE(std::string(c.before) + " at x " + std::to_string(x));
      QLineEdit box;
      box.resize(106, 21);
      BindHemisphereToggle(&box, c.a, c.b);
      box.setText(QString::fromLatin1(testing::D(c.before).c_str()));
      box.show();
      box.activateWindow();
      box.setFocus();
      QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
      EXPECT_EQ(box.selectedText(), "");
      EXPECT_EQ(box.cursorPosition(), box.text().size());
      QTest::keyClicks(&box, c.typed);
      EXPECT_EQ(box.text(), QString::fromLatin1(testing::D(c.after).c_str()));
    }
  }
}

}  // namespace
}  // namespace kestrel
