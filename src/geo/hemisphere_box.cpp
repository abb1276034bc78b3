#include "geo/hemisphere_box.h"

#include <QLineEdit>

#include "core/text.h"
#include "geo/coord_text.h"
#include "platform/edit_helpers.h"
#include "platform/guard.h"

namespace kestrel {

void BindHemisphereToggle(QLineEdit* box, char a, char b) {
  // The double click is the switch's alone: the box does not also select the word under the
  // pointer, so that typing goes on behind the text instead of replacing part of it.
  OnDoubleClick(box, [box, a, b] {
    box->setText(L1(ToggleHemisphere(L1(box->text()), a, b)));
    box->deselect();
    box->end(false);
  });
}

}  // namespace kestrel
